#pragma once

#include <cmath>

// A sum of terms of either sign with Neumaier's compensation: the rounding
// error of every addition is carried along, so the sum keeps about twice the
// extended precision relative to the largest term.
class CompensatedSum {
public:
    void Add(long double term) {
        const long double sum = sum_ + term;
        compensation_ +=
            std::fabs(sum_) >= std::fabs(term) ? (sum_ - sum) + term : (term - sum) + sum_;
        sum_ = sum;
    }
    long double Value() const { return sum_ + compensation_; }

private:
    long double sum_ = 0;
    long double compensation_ = 0;
};
