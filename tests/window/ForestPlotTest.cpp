#include "window/ForestPlot.h"

#include "tests/window/Form1Fixture.h"

#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

namespace {

MeasureValue Of(long double x) {
    return MeasureValue::Of(x);
}

// A plot of three strata: one Haldane-corrected of weight 0 whose interval
// runs beyond the scale, and the pooled estimates.
TForestData Strata() {
    TForestData data;
    data.Labels = {QStringLiteral("men"), QStringLiteral("women"), QStringLiteral("small")};
    data.Strata = {{{Of(14.04), Of(3.325), Of(59.3)}, Of(0.958), false},
                   {{Of(2.466), Of(1.172), Of(5.188)}, Of(4.433), false},
                   {{Of(21), Of(0.0004), Of(1e5)}, Of(0), true}};
    data.MantelHaenszel = {Of(4.524), Of(2.417), Of(8.467)};
    data.Conditional = {Of(4.221), Of(2.276), Of(8.148)};
    return data;
}

// Drawn crisp at every device-pixel ratio, saved as PNG and SVG, copied as an
// image; its description names each stratum and its marks.
TEST(ForestPlotTest, DrawsAtEveryScaleAndSavesAndDescribesItself) {
    TForestPlot plot(nullptr);
    plot.resize(328, 336);
    plot.Show(Strata());
    EXPECT_TRUE(plot.Geometry().Strata[2].Mark.LowerBeyond);
    EXPECT_TRUE(plot.Geometry().Strata[2].Mark.UpperBeyond);
    const QString folder = QStringLiteral(FOURFOLD_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = plot.Render(ratio);
        EXPECT_EQ(image.size(), QSize(328, 336) * ratio);
        EXPECT_TRUE(image.save(folder + QStringLiteral("/forest-plot-%1.png").arg(ratio)));
    }
    QTemporaryDir saved;
    EXPECT_TRUE(plot.SavePng(saved.filePath(QStringLiteral("plot.png"))));
    EXPECT_TRUE(plot.SaveSvg(folder + QStringLiteral("/forest-plot.svg")));
    plot.CopyImage();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
              QSize(328, 336) * plot.devicePixelRatioF());
    const QString description = plot.accessibleDescription();
    for (const char* text : {"men", "women", "small", "Mantel–Haenszel", "1/2", "重みが0"})
        EXPECT_TRUE(description.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(plot.ContextMenu()->actions().size(), 3);

    plot.SetStale(QStringLiteral("古い値です"));
    EXPECT_TRUE(plot.accessibleDescription().contains(QStringLiteral("古い値です")));
    plot.Clear();
    EXPECT_FALSE(plot.HasData());
}

} // namespace
