/*
 * Turns four counts into margins, cell a's range and its variance, widening to 64 bits before
 * adding so that no sum overflows.
 */
#include "analysis/conditional/TableMargins.h"

TableMargins::TableMargins(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
    : row1(std::int64_t{a} + b), column1(std::int64_t{a} + c), n(row1 + c + d),
      lo(a > d ? std::int64_t{a} - d : 0), hi(b < c ? row1 : column1) {}

long double TableMargins::Variance() const {
    // With n below 2 the quotient would be 0 / 0.
    if (n < 2)
        return 0;
    const long double rows = static_cast<long double>(row1) * (n - row1);
    const long double columns = static_cast<long double>(column1) * (n - column1);
    const long double total = n;
    return rows * columns / (total * total * (total - 1));
}
