/*
 * Lets the tests' reference formulas be written as plain arithmetic over MPFR's C functions. Each
 * arithmetic operator and named function hands its MPFR routine to Apply as a template argument,
 * and Apply rounds the result to nearest into a fresh Real, so operands stay unchanged. The
 * comparisons call MPFR's predicates directly and are false when an operand is NaN.
 */
#pragma once

#include <cstdint>
#include <mpfr.h>

// A 256-bit MPFR number with value semantics, for the reference values of
// the tests: far beyond the extended precision of the code under test.
class Real {
public:
    Real() {
        mpfr_init2(x_, 256);
        mpfr_set_zero(x_, 1);
    }
    Real(long double v) : Real() { mpfr_set_ld(x_, v, MPFR_RNDN); }
    // <cstdint> must stay included before <mpfr.h>, which declares the intmax_t functions such as
    // this one only then.
    Real(std::int64_t v) : Real() { mpfr_set_sj(x_, v, MPFR_RNDN); }
    // mpfr_t points to its digits, so a member-wise copy would share them and the destructor would
    // clear them twice. Equal precision on both sides keeps the copy exact.
    Real(const Real& other) : Real() { mpfr_set(x_, other.x_, MPFR_RNDN); }
    Real& operator=(const Real& other) {
        mpfr_set(x_, other.x_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(x_); }

    mpfr_ptr get() { return x_; }
    mpfr_srcptr get() const { return x_; }
    // The nearest extended value.
    long double Nearest() const { return mpfr_get_ld(x_, MPFR_RNDN); }
    int Sign() const { return mpfr_sgn(x_); }

private:
    mpfr_t x_;
};

template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
Real Apply(const Real& x, const Real& y) {
    Real r;
    F(r.get(), x.get(), y.get(), MPFR_RNDN);
    return r;
}
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)> Real Apply(const Real& x) {
    Real r;
    F(r.get(), x.get(), MPFR_RNDN);
    return r;
}

inline Real operator+(const Real& x, const Real& y) {
    return Apply<mpfr_add>(x, y);
}
inline Real operator-(const Real& x, const Real& y) {
    return Apply<mpfr_sub>(x, y);
}
inline Real operator*(const Real& x, const Real& y) {
    return Apply<mpfr_mul>(x, y);
}
inline Real operator/(const Real& x, const Real& y) {
    return Apply<mpfr_div>(x, y);
}
inline bool operator<(const Real& x, const Real& y) {
    return mpfr_less_p(x.get(), y.get());
}
inline bool operator<=(const Real& x, const Real& y) {
    return mpfr_lessequal_p(x.get(), y.get());
}
inline Real Sqrt(const Real& x) {
    return Apply<mpfr_sqrt>(x);
}
inline Real Exp(const Real& x) {
    return Apply<mpfr_exp>(x);
}
inline Real Log(const Real& x) {
    return Apply<mpfr_log>(x);
}
inline Real Erf(const Real& x) {
    return Apply<mpfr_erf>(x);
}
inline Real Erfc(const Real& x) {
    return Apply<mpfr_erfc>(x);
}
