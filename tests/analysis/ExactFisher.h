#pragma once

#include <cstdint>
#include <gmpxx.h>

// Fisher's exact probabilities of a 2x2 table in exact rational arithmetic,
// for checking the extended-precision routine: ties between tables are exact
// here, and nothing is rounded.
struct ExactFisher {
    mpq_class twoSided;
    mpq_class oneSided;
};

ExactFisher ExactFisherProbabilities(std::int64_t a, std::int64_t b, std::int64_t c,
                                     std::int64_t d);

// |value - exact| / exact, exactly, then converted to double for printing.
double RelativeError(long double value, const mpq_class& exact);
