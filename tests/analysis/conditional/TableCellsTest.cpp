#include "analysis/conditional/TableCells.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Where the products are said to stay below 2^63, the largest of them, at
// the ends of the range, do: random tables of every size, many of them at
// the bound.
TEST(TableCellsTest, ProductsSaidBelow2To63AreSo) {
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    std::mt19937_64 random(20261220);
    // Counts of every magnitude, half of them close below 2^31.
    const auto count = [&random] {
        if (random() % 2)
            return static_cast<std::int32_t>(2147483647 - random() % 1000);
        return static_cast<std::int32_t>(random() % (std::uint64_t{1} << (random() % 32)));
    };
    int said = 0;
    for (int k = 0; k < 200000; ++k) {
        const std::int32_t a = count(), b = count(), c = count(), d = count();
        const TableMargins m(a, b, c, d);
        if (m.lo == m.hi || !TableCells::ProductsBelow2To63(m))
            continue;
        ++said;
        // Each is largest at an end of the range: b c and (b + 1)(c + 1) at the
        // lowest i, (i + 1)(d + 1) and i d at the highest.
        ASSERT_TRUE(TableCells(m, m.lo).NumeratorProduct<1>() < limit &&
                    TableCells(m, m.hi - 1).DenominatorProduct<1>() < limit &&
                    TableCells(m, m.hi).NumeratorProduct<-1>() < limit &&
                    TableCells(m, m.lo + 1).DenominatorProduct<-1>() < limit)
            << a << ", " << b << ", " << c << ", " << d;
    }
    EXPECT_GT(said, 1000);
}

} // namespace
