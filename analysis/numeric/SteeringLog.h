#pragma once

#include <cmath>

// The natural logarithm to double precision (about 1e-16 relative), where it
// only chooses starting points and steers steps toward roots that are solved
// to the last bit by other means, where the extended one would be wasted.
// Values beyond double's range take the extended logarithm.
inline long double SteeringLog(long double x) {
    if (x > 0x1p-1000L && x < 0x1p1000L)
        return std::log(static_cast<double>(x));
    return std::log(x);
}
