#pragma once

// e^x in extended precision, within 0.52 units in the last place for
// |x| <= 700, where the C library's exponential, by the x87's own
// instructions, errs by up to 1.1 units; beyond, the C library's.
long double ExtendedExp(long double x);
