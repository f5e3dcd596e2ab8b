/*
 * Holds the inputs of the picture, four counts and a confidence level, and derives from them the
 * geometry that painting and the accessible description read.
 */
#include "window/FourfoldDisplay.h"

#include "analysis/numeric/NormalQuantile.h"

TFourfoldDisplay::TFourfoldDisplay(QWidget* parent)
    : TPictureWidget(QStringLiteral("fourfold"), parent) {
    InstallAccessibility();
    setAccessibleName(tr("四分表の図"));
    Recompute();
}

void TFourfoldDisplay::SetTable(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::array<std::int32_t, 4> counts{a, b, c, d};
    if (counts == FCounts)
        return;
    FCounts = counts;
    Recompute();
}

void TFourfoldDisplay::SetConfidenceLevel(long double level) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(level > 0 && level < 1) || level == FLevel)
        return;
    FLevel = level;
    Recompute();
}

void TFourfoldDisplay::Recompute() {
    const long double z = NormalTwoSidedQuantile(FLevel);
    FGeometry = FourfoldGeometry(FCounts[0], FCounts[1], FCounts[2], FCounts[3], z);
    // Description reads FGeometry, so the geometry has to be renewed first.
    setAccessibleDescription(Description());
    update();
}
