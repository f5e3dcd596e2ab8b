#include "window/PowerDialog.h"

#include "analysis/power/ExactPower.h"
#include "platform/ErrorBeep.h"
#include "tests/window/Form1Fixture.h"
#include "window/PowerPlot.h"

#include <QComboBox>
#include <QRadioButton>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// QAbstractButton::animateClick's delay, and then some.
constexpr int kButtonAnimationMs = 200;

class PowerDialogTest : public Form1Test {
protected:
    // Opens the dialog from the effect area by its mnemonic.
    void Open() {
        QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_W, Qt::AltModifier);
        // A button's access key clicks it once its press has been drawn.
        QTRY_VERIFY(Form->findChild<TPowerDialog*>() != nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog()));
    }
    TPowerDialog& Dialog() const {
        return *Form->findChild<TPowerDialog*>(QStringLiteral("PowerDialog"));
    }
    // Types a value into the field and stays in it.
    void Type(const char* name, const char* text) {
        Field(name).setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&Field(name), QString::fromLatin1(text));
    }
    // Calculate by its mnemonic, from the field that has the focus, and waits
    // for the answer and the plot.
    void Calculate() {
        PressAccessKey(Qt::Key_G);
        QTRY_VERIFY_WITH_TIMEOUT(!Dialog().Running(), 60000);
    }
    // A button's access key clicks it once its press has been drawn.
    void PressAccessKey(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTest::qWait(kButtonAnimationMs);
    }
    void ChooseTest(PowerTest test) {
        auto& list = Control<QComboBox>("PowerTest");
        list.setCurrentIndex(list.findData(static_cast<int>(test)));
    }
    const TPowerPlot& Plot() const { return Control<TPowerPlot>("PowerPlot"); }
};

// The published check (Fisher, 50 a group, 0.3 against 0.5 at 0.05) and two
// more, each typed without leaving the field before Calculate.
TEST_F(PowerDialogTest, ShowsThePowersOfComputePower) {
    Open();
    const struct {
        PowerTest test;
        const char* n1;
        const char* n2;
        std::int64_t n1Value, n2Value;
    } cases[] = {
        {PowerTest::Fisher, "50", "50", 50, 50},
        {PowerTest::ChiSquare, "20", "35", 20, 35},
        {PowerTest::FisherLess, "12", "9", 12, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n1);
        ChooseTest(c.test);
        Type("PowerN1", c.n1);
        Field("PowerN1").setFocus(Qt::TabFocusReason);
        QTest::keyClick(&Field("PowerN1"), Qt::Key_Tab);
        Type("PowerN2", c.n2);
        Calculate();
        EXPECT_EQ(Dialog().Inputs().N2, c.n2Value);
        const PowerAnswer answer = ComputePower({.test = c.test,
                                                 .alpha = 0.05L,
                                                 .p1 = 0.3L,
                                                 .p2 = 0.5L,
                                                 .n1 = c.n1Value,
                                                 .n2 = c.n2Value});
        ExpectShows("PowerExact", answer.power_exact);
        ExpectShows("PowerNormalPooled", answer.power_normal_pooled);
        ExpectShows("PowerNormalArcsine", answer.power_normal_arcsine);
        ExpectStale("PowerExact", false);
    }
    const PowerAnswer fisher = ComputePower(
        {.test = PowerTest::Fisher, .alpha = 0.05L, .p1 = 0.3L, .p2 = 0.5L, .n1 = 50, .n2 = 50});
    if (fisher.power_exact.IsFinite()) {
        EXPECT_NEAR(fisher.power_exact.value, 0.46346L, 5e-6L);
        EXPECT_NEAR(fisher.power_normal_pooled.value, 0.53308L, 5e-6L);
    }
}

TEST_F(PowerDialogTest, ShowsTheSampleSizesOfComputeSampleSize) {
    Open();
    PressAccessKey(Qt::Key_Z);
    EXPECT_TRUE(Control<QRadioButton>("PowerModeSampleSize").isChecked());
    EXPECT_FALSE(Field("PowerN1").isVisible());
    Type("PowerP1", "0.1");
    Type("PowerP2", "0.6");
    Type("PowerTarget", "0.9");
    Calculate();
    const SampleSizeAnswer answer = ComputeSampleSize({.test = PowerTest::Fisher,
                                                       .alpha = 0.05L,
                                                       .p1 = 0.1L,
                                                       .p2 = 0.6L,
                                                       .ratio = 1,
                                                       .target_power = 0.9L});
    const auto count = [](const std::optional<std::int64_t>& n) {
        return n ? MeasureValue::Of(static_cast<long double>(*n)) : MeasureValue::NotAvailable();
    };
    ExpectShows("PowerN1First", count(answer.n1_first));
    ExpectShows("PowerN2First", count(answer.n2_first));
    ExpectShows("PowerFirst", answer.power_first);
    ExpectShows("PowerN1Stable", count(answer.n1_stable));
    ExpectShows("PowerStable", answer.power_stable);
}

// A value out of range is refused with the beep and the value before is
// put back; a value taken after Calculate marks the results as out of date.
TEST_F(PowerDialogTest, RefusesValuesOutOfRangeAndMarksOldResults) {
    Open();
    Calculate();
    const int beeps = ErrorBeepCount();
    for (const auto& [name, text] : {std::pair{"PowerP1", "1.5"},
                                     {"PowerAlpha", "0"},
                                     {"PowerN1", "0"},
                                     {"PowerLargestN", "1"}}) {
        const std::string before = Field(name).GetText();
        Type(name, text);
        QTest::keyClick(&Field(name), Qt::Key_Return);
        EXPECT_EQ(Field(name).GetText(), before) << name;
        EXPECT_FALSE(Control<QLabel>("PowerMessage").text().isEmpty()) << name;
    }
    EXPECT_EQ(ErrorBeepCount(), beeps + 4);
    EXPECT_EQ(Dialog().Inputs(), TPowerInputs{});
    ExpectStale("PowerExact", false);
    Type("PowerP2", "0.6");
    QTest::keyClick(&Field("PowerP2"), Qt::Key_Return);
    // Enter took the value and did not calculate, nor close the dialog;
    // Calculate then shows the power at it.
    ExpectStale("PowerExact", true);
    EXPECT_EQ(Dialog().Inputs().P2, 0.6L);
    EXPECT_TRUE(Dialog().isVisible());
    Calculate();
    ExpectStale("PowerExact", false);
    ExpectShows(
        "PowerExact",
        ComputePower(
            {.test = PowerTest::Fisher, .alpha = 0.05L, .p1 = 0.3L, .p2 = 0.6L, .n1 = 50, .n2 = 50})
            .power_exact);
}

// The plot has a point at every n up to its largest, each the exact power
// of that n; the unconditional tests' plot stops at its own largest n.
TEST_F(PowerDialogTest, PlotsTheExactPowerAtEveryN) {
    Open();
    Type("PowerLargestN", "60");
    Calculate();
    ASSERT_EQ(Plot().Points().size(), 60u);
    for (const std::int64_t n : {1, 17, 50, 60}) {
        const TPowerPoint& point = Plot().Points()[n - 1];
        EXPECT_EQ(point.N, n);
        const PowerAnswer answer = ComputePower(
            {.test = PowerTest::Fisher, .alpha = 0.05L, .p1 = 0.3L, .p2 = 0.5L, .n1 = n, .n2 = n});
        EXPECT_EQ(point.Exact.has_value(), answer.power_exact.IsFinite()) << n;
        if (point.Exact) {
            EXPECT_EQ(*point.Exact, static_cast<double>(answer.power_exact.value)) << n;
        }
    }
    // Drawn on the screen: the steps of the exact power in their blue, the
    // axes in the ink.
    const QImage image = Control<TPowerPlot>("PowerPlot").grab().toImage();
    int blue = 0, ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            blue += colour.blue() > 2 * colour.red() && colour.blue() > 100;
            ink += colour.lightness() < 60;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(ink, 100);

    Dialog().Power = [](const PowerQuestion& q, std::stop_token) {
        return PowerAnswer{.power_exact = MeasureValue::Of(q.n1 / 1000.0L),
                           .power_normal_pooled = MeasureValue::Of(0.5L),
                           .power_normal_arcsine = MeasureValue::Of(0.5L),
                           .error = {}};
    };
    ChooseTest(PowerTest::Boschloo);
    Type("PowerLargestN", "1000");
    Calculate();
    EXPECT_EQ(Plot().Points().size(),
              static_cast<std::size_t>(LargestPlottedN(PowerTest::Boschloo)));
    EXPECT_TRUE(Control<QLabel>("PowerMessage").text().contains(QStringLiteral("時間がかかる")));
}

// Stop ends a run at once; what the run answers afterwards is not shown.
TEST_F(PowerDialogTest, StopEndsTheRunAndShowsNothingOfIt) {
    Open();
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    Dialog().Power = [stopped](const PowerQuestion&, std::stop_token stop) {
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped->store(true);
        return PowerAnswer{.power_exact = MeasureValue::Of(0.5L),
                           .power_normal_pooled = MeasureValue::Of(0.5L),
                           .power_normal_arcsine = MeasureValue::Of(0.5L),
                           .error = {}};
    };
    PressAccessKey(Qt::Key_G);
    EXPECT_TRUE(Dialog().Running());
    EXPECT_TRUE(Control<QPushButton>("PowerStop").isEnabled());
    PressAccessKey(Qt::Key_S);
    QTRY_VERIFY(stopped->load());
    QTest::qWait(50);
    EXPECT_FALSE(Dialog().Running());
    EXPECT_TRUE(Shown("PowerExact").empty());
    EXPECT_TRUE(Plot().Points().empty());
    EXPECT_TRUE(Control<QLabel>("PowerMessage").text().contains(QStringLiteral("中止")));
}

} // namespace
