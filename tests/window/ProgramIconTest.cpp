#include "window/ProgramIcon.h"

#include <QList>
#include <QSize>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The renderings made by the build are in the program, one for each size of
// the icon theme, so no size is scaled from another.
TEST(ProgramIconTest, HoldsARenderingForEachSizeOfTheIconTheme) {
    QList<QSize> expected;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected.append(QSize(size, size));
    QList<QSize> sizes = ProgramIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& x, const QSize& y) { return x.width() < y.width(); });
    EXPECT_EQ(sizes, expected);
}

} // namespace
