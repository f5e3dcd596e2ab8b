#include "window/FourfoldDisplay.h"

#include "analysis/measures/ClosedFormMeasures.h"
#include "analysis/numeric/NormalQuantile.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

// How assistive technologies read the fourfold display: a chart with the
// display's accessible name, described in words.

namespace {

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* display = qobject_cast<TFourfoldDisplay*>(object))
        return new QAccessibleWidget(display, QAccessible::Chart);
    return nullptr;
}

// Three significant digits, as an odds ratio is read out, in the English
// digits the display writes its counts in.
QString Rounded(long double x) {
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(x))));
    return QLocale(QLocale::English).toString(static_cast<double>(x), 'f', decimals);
}

} // namespace

void TFourfoldDisplay::InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessible);
        return true;
    }();
    (void)installed;
}

QString TFourfoldDisplay::Description() const {
    QStringList counts;
    for (int cell = 0; cell < 4; ++cell)
        counts << CountText(cell);
    QStringList lines{counts.join(QStringLiteral(", ")), CaptionText()};
    if (FGeometry.HasRings) {
        const auto [a, b, c, d] = FCounts;
        EffectMeasures measures;
        FillClosedFormMeasures(a, b, c, d, NormalTwoSidedQuantile(FLevel), measures);
        lines << tr("オッズ比 %1（信頼区間 %2～%3）")
                     .arg(Rounded(measures.or_sample.value), Rounded(measures.or_woolf_lower.value),
                          Rounded(measures.or_woolf_upper.value));
    }
    return lines.join(u'\n');
}
