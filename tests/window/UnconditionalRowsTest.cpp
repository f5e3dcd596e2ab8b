#include "window/UnconditionalRows.h"

#include "analysis/unconditional/UnconditionalMeasures.h"
#include "tests/window/Form1Fixture.h"
#include "window/EffectArea.h"

#include <QProgressBar>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// The unconditional tests' rows of the effect area. The fixture's name puts
// them among the sequences run on Xvfb too.
class EffectAreaUnconditionalTest : public Form1Test {
protected:
    TUnconditionalRows& Rows() const {
        auto* rows = Form->findChild<TUnconditionalRows*>(QStringLiteral("UnconditionalRows"));
        EXPECT_NE(rows, nullptr);
        return *rows;
    }
    bool Visible(const char* name) const { return Control<QWidget>(name).isVisible(); }
    QString Tip(const char* name) const { return Field(name).toolTip(); }
    void ExpectRowsShow(const MeasureValue& twoSided, const MeasureValue& oneSided,
                        const MeasureValue& barnard) const {
        ExpectShows("EffectBoschlooTwoSided", twoSided);
        ExpectShows("EffectBoschlooOneSided", oneSided);
        ExpectShows("EffectBarnardTwoSided", barnard);
    }
    // Every field empty, disabled, with the reason that starts with `reason`.
    void ExpectRowsUndefined(const QString& reason) const {
        for (const char* name :
             {"EffectBoschlooTwoSided", "EffectBoschlooOneSided", "EffectBarnardTwoSided"}) {
            ExpectShows(name, MeasureValue::NotAvailable());
            EXPECT_TRUE(Tip(name).startsWith(reason)) << name << " " << Tip(name).toStdString();
        }
    }
};

// Measures with a value of its own in every field the rows could show.
UnconditionalMeasures Distinct() {
    UnconditionalMeasures m;
    m.boschloo_two_sided = MeasureValue::Of(0.125L);
    m.boschloo_less = MeasureValue::Of(0.0625L);
    m.boschloo_greater = MeasureValue::Of(0.9375L);
    m.barnard_two_sided = MeasureValue::Of(0.25L);
    m.barnard_less = MeasureValue::Of(0.03125L);
    return m;
}

UnconditionalResult Answer(const UnconditionalMeasures& measures) {
    return {.measures = measures, .error = {}};
}

// A computation that holds until it is asked to stop, then answers values
// that must never be shown.
struct THeldComputation {
    std::shared_ptr<std::atomic<bool>> Started = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> Stopped = std::make_shared<std::atomic<bool>>(false);
    auto operator()() const {
        return [started = Started, stopped = Stopped](const TCounts&, std::stop_token stop) {
            started->store(true);
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped->store(true);
            return Answer(Distinct());
        };
    }
};

TEST_F(EffectAreaUnconditionalTest, CalculateShowsTheAnalysisValuesInTheFisherDirection) {
    const struct {
        const char* name;
        int a, b, c, d;
        MeasureValue UnconditionalMeasures::*oneSided;
    } cases[] = {
        // ad - bc < 0: the lower tail, as the one-sided Fisher probability.
        {"7 8 / 12 3", 7, 8, 12, 3, &UnconditionalMeasures::boschloo_less},
        {"12 3 / 7 8", 12, 3, 7, 8, &UnconditionalMeasures::boschloo_greater},
        // ad = bc takes the upper tail.
        {"2 4 / 3 6", 2, 4, 3, 6, &UnconditionalMeasures::boschloo_greater},
    };
    for (const auto& table : cases) {
        SCOPED_TRACE(table.name);
        EnterTable(std::to_string(table.a).c_str(), std::to_string(table.b).c_str(),
                   std::to_string(table.c).c_str(), std::to_string(table.d).c_str());
        Click("BtnCalc");
        const UnconditionalResult r =
            ComputeUnconditionalMeasures(table.a, table.b, table.c, table.d);
        ExpectRowsShow(r.measures.boschloo_two_sided, r.measures.*table.oneSided,
                       r.measures.barnard_two_sided);
        for (const char* name :
             {"EffectBoschlooTwoSided", "EffectBoschlooOneSided", "EffectBarnardTwoSided"})
            ExpectStale(name, false);
    }
    // The same through values of their own, so that a swapped field shows.
    Rows().Compute = [](const TCounts&, std::stop_token) { return Answer(Distinct()); };
    for (const auto& [counts, oneSided] :
         {std::pair{std::array{"7", "8", "12", "3"}, Distinct().boschloo_less},
          {std::array{"12", "3", "7", "8"}, Distinct().boschloo_greater}}) {
        EnterTable(counts[0], counts[1], counts[2], counts[3]);
        Click("BtnCalc");
        ExpectRowsShow(Distinct().boschloo_two_sided, oneSided, Distinct().barnard_two_sided);
    }
}

TEST_F(EffectAreaUnconditionalTest, AnEmptyGroupOrATableAboveTheLargestIsNotComputed) {
    bool computed = false;
    Rows().Compute = [&computed](const TCounts&, std::stop_token) {
        computed = true;
        return Answer(Distinct());
    };
    EnterTable("0", "0", "5", "5");
    Click("BtnCalc");
    ExpectRowsUndefined(QStringLiteral("行の合計が0の行があるため求められません"));
    EnterTable("10001", "0", "0", "10000");
    Click("BtnCalc");
    ExpectRowsUndefined(QStringLiteral("総度数が20000を超えるため求めていません"));
    EXPECT_FALSE(computed);
    // Up to the largest the table is computed, off the window's thread.
    EnterTable("10000", "0", "0", "10000");
    Click("BtnCalc");
    QTRY_VERIFY(!Rows().Running());
    EXPECT_TRUE(computed);
    ExpectShows("EffectBoschlooTwoSided", Distinct().boschloo_two_sided);
}

// Calculate, a changed count, Calculate again: the rows follow the stale
// rule as the effect sizes do; the level does not touch them.
TEST_F(EffectAreaUnconditionalTest, ValuesOfOtherCountsAreMarkedUntilCalculate) {
    Rows().Compute = [](const TCounts&, std::stop_token) { return Answer(Distinct()); };
    Click("BtnCalc");
    Field("SaNumEditExC4").setFocus(Qt::TabFocusReason);
    TypeAndTab("4");
    for (const char* name :
         {"EffectBoschlooTwoSided", "EffectBoschlooOneSided", "EffectBarnardTwoSided"}) {
        ExpectStale(name, true);
        EXPECT_TRUE(Tip(name).contains(QStringLiteral("度数が変わりました"))) << name;
    }
    // Back to the counts computed for: current again.
    Field("SaNumEditExC4").setFocus(Qt::TabFocusReason);
    TypeAndTab("3");
    ExpectStale("EffectBoschlooTwoSided", false);
    Field("EffectLevel").setFocus(Qt::TabFocusReason);
    TypeAndTab("90");
    ExpectStale("EffectBoschlooTwoSided", false);
    EXPECT_TRUE(Field("EffectMidpTwoSided").isEnabled());
}

// A large table runs off the window's thread: a busy mark and a stop button
// after a moment; a new count cancels it and nothing of it is shown, even
// when its computation answers after all.
TEST_F(EffectAreaUnconditionalTest, ANewTableCancelsARunningComputation) {
    const THeldComputation held;
    Rows().Compute = held();
    EnterTable("200", "200", "150", "250");
    Click("BtnCalc");
    EXPECT_TRUE(Rows().Running());
    QTRY_VERIFY(held.Started->load());
    QTRY_VERIFY(Visible("EffectUnconditionalBusy"));
    EXPECT_TRUE(Visible("EffectUnconditionalStop"));
    // The window answers meanwhile: Calculate's status, a count typed.
    EXPECT_EQ(Status(), QStringLiteral("計算終了"));
    EXPECT_TRUE(Control<QPushButton>("BtnCalc").isEnabled());
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    TypeAndTab("201");
    QTRY_VERIFY(held.Stopped->load());
    QTest::qWait(50);
    EXPECT_FALSE(Rows().Running());
    EXPECT_FALSE(Visible("EffectUnconditionalBusy"));
    EXPECT_FALSE(Visible("EffectUnconditionalStop"));
    ExpectRowsUndefined(QStringLiteral("計算を中止しました"));
}

// The stop button by its mnemonic, and Calculate during a run: each ends the
// run before, and only the last run's values are shown.
TEST_F(EffectAreaUnconditionalTest, TheStopButtonAndANewCalculateEndARun) {
    const THeldComputation held;
    Rows().Compute = held();
    EnterTable("200", "200", "150", "250");
    Click("BtnCalc");
    QTRY_VERIFY(Visible("EffectUnconditionalStop"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(held.Stopped->load());
    EXPECT_FALSE(Rows().Running());
    ExpectRowsUndefined(QStringLiteral("計算を中止しました"));

    const THeldComputation second;
    Rows().Compute = second();
    Click("BtnCalc");
    QTRY_VERIFY(second.Started->load());
    UnconditionalMeasures last = Distinct();
    last.boschloo_two_sided = MeasureValue::Of(0.5L);
    Rows().Compute = [last](const TCounts&, std::stop_token) { return Answer(last); };
    Click("BtnCalc");
    QTRY_VERIFY(!Rows().Running());
    // The window does not wait for a replaced run: its thread stops on its own.
    QTRY_VERIFY(second.Stopped->load());
    QTest::qWait(50);
    ExpectShows("EffectBoschlooTwoSided", last.boschloo_two_sided);
    EXPECT_FALSE(Visible("EffectUnconditionalStop"));
}

} // namespace
