#pragma once

#include "analysis/numeric/Errors.h"

// A quotient as the program's arithmetic defines it: a zero divisor is an
// error, never an infinity or a NaN. 0 / 0 is an invalid operation, any other
// division by zero a zero divide.
inline long double CheckedDivide(long double dividend, long double divisor) {
    if (divisor == 0) {
        if (dividend == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return dividend / divisor;
}
