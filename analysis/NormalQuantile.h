#pragma once

// The z with P(Z > z) = upperProbability for a standard normal Z, to the
// last bit of extended precision; 0 < upperProbability < 1.
long double NormalUpperQuantile(long double upperProbability);
