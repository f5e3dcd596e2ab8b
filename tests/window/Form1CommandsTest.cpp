#include "analysis/measures/ComputeEffectMeasures.h"
#include "analysis/report/Report.h"
#include "platform/ClipboardText.h"
#include "platform/ErrorBeep.h"
#include "platform/HelpViewer.h"
#include "tests/window/Form1Fixture.h"
#include "window/EffectArea.h"
#include "window/FourfoldDisplay.h"
#include "window/HelpPath.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <functional>

namespace {

const char* const kResultFields[] = {"SaNumEditExE_pF1", "SaNumEditExE_pF2", "SaNumEditExC16",
                                     "SaNumEditExE_pY",  "SaNumEditExC14",   "SaNumEditExE_pC"};

class Form1CalculateTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        QObject::connect(&Control<TStatusBar>("StatusBar"), &TStatusBar::SimpleTextChanged,
                         [this](const QString& text) { StatusTexts.push_back(text); });
    }

    std::vector<std::string> ResultsShown() const {
        std::vector<std::string> shown;
        for (const char* field : kResultFields)
            shown.push_back(Shown(field));
        return shown;
    }

    std::vector<QString> StatusTexts;
};

TEST_F(Form1CalculateTest, CalculateShowsTheResultsOfTheDefaultTableStepByStep) {
    Click("BtnCalc");

    EXPECT_EQ(ResultsShown(), (std::vector<std::string>{"0.53164561", "0.28430371", "0.349489",
                                                        "0.55440249", "0.821166", "0.36483941"}));
    EXPECT_EQ(StatusTexts, (std::vector<QString>{
                               QStringLiteral("計算中です..."), QStringLiteral("ChiSq..."),
                               QStringLiteral("Yates..."), QStringLiteral("Fisher（両側）..."),
                               QStringLiteral("Fisher（片側）..."), QStringLiteral("計算終了")}));
    EXPECT_TRUE(Field("SaNumEditExE_pF1").isEnabled());
    EXPECT_TRUE(Field("SaNumEditExE_pF2").isEnabled());
    EXPECT_TRUE(Control<QPushButton>("BtnCalc").isEnabled());
    // Disabling the button during the command must not leave the focus elsewhere.
    EXPECT_EQ(QApplication::focusWidget(), &Control<QPushButton>("BtnCalc"));
    EXPECT_EQ(Background("SaNumEditExC16"), WindowColour());
    EXPECT_EQ(Background("SaNumEditExC14"), FaceColour());
    EXPECT_TRUE(ErrorBoxes.empty());
}

TEST_F(Form1CalculateTest, AZeroTotalStopsAtTheFirstStepAndChangesNoResult) {
    Click("BtnCalc");
    const std::vector<std::string> before = ResultsShown();
    const long double chiSqBefore = Form->Table().ChiSq;
    EnterTable("0", "0", "15", "3");
    StatusTexts.clear();

    Click("BtnCalc");

    ASSERT_EQ(ErrorBoxes.size(), 1u);
    EXPECT_EQ(ErrorBoxes[0].second, QStringLiteral("0 による浮動小数点数除算."));
    EXPECT_EQ(Status(), QStringLiteral("ChiSq..."));
    EXPECT_EQ(StatusTexts.back(), QStringLiteral("ChiSq..."));
    EXPECT_EQ(ResultsShown(), before);
    EXPECT_EQ(Form->Table().ChiSq, chiSqBefore);
    EXPECT_TRUE(Control<QPushButton>("BtnCalc").isEnabled());

    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    TypeAndTab("40");
    TypeAndTab("15");
    Click("BtnCalc");
    EXPECT_EQ(Status(), QStringLiteral("計算終了"));
    EXPECT_EQ(Shown("SaNumEditExC14"), "0.821166");
}

// 30001, 1, 1, 1: every total is non-zero, but cell a could reach 30002,
// beyond what Fisher's test computes.
TEST_F(Form1CalculateTest, AFisherProbabilityNotComputedDisablesItsFieldAndKeepsItsText) {
    Click("BtnCalc");
    EnterTable("30001", "1", "1", "1");
    Click("BtnCalc");

    EXPECT_EQ(Status(), QStringLiteral("計算終了"));
    EXPECT_FALSE(Field("SaNumEditExE_pF1").isEnabled());
    EXPECT_FALSE(Field("SaNumEditExE_pF2").isEnabled());
    EXPECT_EQ(Shown("SaNumEditExE_pF1"), "0.53164561");
    EXPECT_EQ(Shown("SaNumEditExE_pF2"), "0.28430371");
    EXPECT_NE(Shown("SaNumEditExC14"), "0.821166");

    Click("BtnClip");
    const std::string report = ClipboardText();
    EXPECT_NE(report.find("\r\nP1=-1\r\nP2=-1\r\n"), std::string::npos) << report;

    EnterTable("40", "15", "15", "3");
    Click("BtnCalc");
    EXPECT_TRUE(Field("SaNumEditExE_pF1").isEnabled());
    EXPECT_TRUE(Field("SaNumEditExE_pF2").isEnabled());
}

// A chi-square below 0.0001 comes in exponent form from the general number
// format; cut at its "E", 2.4998E-5 would show as 2.4998, a wrong statistic
// beside its probability of 0.996.
TEST_F(Form1CalculateTest, ATinyChiSquareIsShownAsADecimal) {
    EnterTable("10000", "10000", "10000", "10001");
    Click("BtnCalc");
    ASSERT_EQ(Status(), QStringLiteral("計算終了"));
    EXPECT_EQ(Shown("SaNumEditExC14"), "0.000024");
    EXPECT_EQ(Shown("SaNumEditExE_pC"), "0.99601074");
    EXPECT_EQ(Shown("SaNumEditExC16"), "0");
    EXPECT_EQ(Shown("SaNumEditExE_pY"), "1");
}

// A typed count becomes part of the table only when its field is left:
// Calculate by its access key while the focus stays in the field uses the
// count from before.
TEST_F(Form1CalculateTest, AltGWithTheFocusInAFieldUsesTheOldCount) {
    QTest::keyClicks(&Field("SaNumEditExC1"), QStringLiteral("5"));
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Status() == QStringLiteral("計算終了"); }));

    EXPECT_EQ(Shown("SaNumEditExC14"), "0.821166");
    EXPECT_EQ(Form->Table().a, 40);
    EXPECT_EQ(QApplication::focusWidget(), &Field("SaNumEditExC1"));
    EXPECT_EQ(Shown("SaNumEditExC1"), "5");

    TypeAndTab("");
    EXPECT_EQ(Form->Table().a, 5);
}

// The real error box takes the focus from the field while it is open; that is
// no exit, so the typed text is still not taken over when the box closes.
TEST_F(Form1CalculateTest, TheErrorBoxOpeningIsNoExit) {
    EnterTable("0", "0", "15", "3");
    Field("SaNumEditExC1").setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&Field("SaNumEditExC1"), QStringLiteral("7"));
    SetErrorBoxObserver({});
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);

    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(shown, QStringLiteral("0 による浮動小数点数除算."));
    EXPECT_EQ(Status(), QStringLiteral("ChiSq..."));
    EXPECT_EQ(Form->Table().a, 0);
    EXPECT_EQ(Shown("SaNumEditExC1"), "7");
    // Back in the window (the offscreen platform leaves reactivating it to us),
    // the focus is where it was.
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_EQ(QApplication::focusWidget(), &Field("SaNumEditExC1"));
    TypeAndTab("");
    EXPECT_EQ(Form->Table().a, 7);
}

TEST_F(Form1Test, EnterPressesOnlyTheButtonThatHasTheFocus) {
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_Return);
    QTest::qWait(200);
    EXPECT_TRUE(Status().isEmpty());

    Control<QPushButton>("BtnCalc").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Control<QPushButton>("BtnCalc"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Status(), QStringLiteral("計算終了"));
}

// The report of the table as it stands right after start: nothing calculated.
const char kStartReport[] = "[DATA]\r\n\r\n[SAMPLE VALUES]\r\na=40\r\nb=15\r\nc=15\r\nd=3\r\n"
                            "[PERIPHERAL VALUES]\r\nn1_=55\r\nn2_=18\r\nn_1=55\r\nn_2=18\r\n"
                            "n  =73\r\n[EXPECTED VALUES]\r\nEa=41.4383561643836\r\n"
                            "Eb=13.5616438356164\r\nEc=13.5616438356164\r\nEd=4.43835616438356\r\n"
                            "[YATES CONDITION]\r\ncondition=OK\r\n\r\n[RESULTS]\r\n\r\n"
                            "[FISHER]\r\nP1=0\r\nP2=0\r\n[YATES]\r\nCHISQ=0\r\nP=0\r\n"
                            "[CHISQ]\r\nCHISQ=0\r\nP=0\r\n";

TEST_F(Form1Test, CopyPutsTheReportOfTheTableAsItStandsOnTheClipboard) {
    Click("BtnClip");
    EXPECT_EQ(ClipboardText(), kStartReport);

    Click("BtnCalc");
    EnterTable("41", "15", "15", "3");
    Click("BtnClip");
    const std::string report = ClipboardText();
    EXPECT_EQ(report, BuildReport(Form->Table(), '.'));
    // New counts and totals, results of the earlier table.
    EXPECT_NE(report.find("\r\na=41\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nn  =74\r\n"), std::string::npos);
    EXPECT_NE(report.find("\r\nP1=0.531645615819319\r\nP2=0.284303717960563\r\n[YATES]\r\n"
                          "CHISQ=0.349489082746659\r\nP=0.55440249049656\r\n[CHISQ]\r\n"
                          "CHISQ=0.821166207529844\r\nP=0.364839414695189\r\n"),
              std::string::npos)
        << report;
    EXPECT_TRUE(ErrorBoxes.empty());
}

// A window given the decimal comma of its locale writes the report with it, while the
// fields, which know only ".", still show their numbers.
TEST_F(Form1Test, ADecimalCommaLocaleChangesTheReportButNotTheFields) {
    Form.reset();
    ShowForm(',');

    EXPECT_EQ(Shown("SaNumEditExC10"), "41.43");
    Click("BtnCalc");
    EXPECT_EQ(Shown("SaNumEditExE_pC"), "0.36483941");
    Click("BtnClip");
    const std::string report = ClipboardText();
    EXPECT_NE(report.find("\r\nEa=41,4383561643836\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nP=0,364839414695189\r\n"), std::string::npos) << report;
}

// Another program that takes the clipboard at once leaves our report off it.
TEST_F(Form1Test, CopyReportsAClipboardItCannotTake) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto connection = QObject::connect(clipboard, &QClipboard::dataChanged, [clipboard] {
        if (clipboard->text() != QStringLiteral("other"))
            clipboard->setText(QStringLiteral("other"));
    });
    Click("BtnClip");
    QObject::disconnect(connection);

    ASSERT_EQ(ErrorBoxes.size(), 1u);
    EXPECT_EQ(ErrorBoxes[0].second, QStringLiteral("クリップボードを開くことができません."));
    EXPECT_EQ(clipboard->text(), QStringLiteral("other"));
}

TEST_F(Form1Test, HelpOpensTheFileBesideTheProgramWithoutWaiting) {
    Click("BtnHelp");
    auto* viewer = Form->findChild<THelpViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(viewer->HelpFile(), HelpFilePath(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(ErrorBoxes.empty());
}

TEST_F(Form1Test, ExitClosesTheWindowAndEndsTheEventLoop) {
    QTimer::singleShot(0, Form.get(), [this] { Click("BtnExit"); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(Form->isVisible());
}

// The level field's rule: a typed level is taken when the field is left,
// on Enter, and before a command, so that what a command computes, draws and
// copies is at the level the field shows.
class Form1LevelTest : public Form1Test {
protected:
    const TEffectArea& Area() const { return Control<TEffectArea>("EffectArea"); }
    long double DisplayLevel() const {
        return Control<TFourfoldDisplay>("FourfoldDisplay").ConfidenceLevel();
    }
    void TypeLevel(const char* keys) {
        Field("EffectLevel").setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&Field("EffectLevel"), QString::fromLatin1(keys));
    }
    QString Html() const { return QGuiApplication::clipboard()->mimeData()->html(); }
};

TEST_F(Form1LevelTest, ALevelTypedThenACommandUsesTheTypedLevel) {
    const struct {
        const char* name;
        bool calculates;
        std::function<void()> command;
    } commands[] = {
        {"Alt+G", true,
         [this] {
             QTest::keyClick(&Field("EffectLevel"), Qt::Key_G, Qt::AltModifier);
             ASSERT_TRUE(
                 QTest::qWaitFor([this] { return Status() == QStringLiteral("計算終了"); }));
         }},
        {"the Calculate button", true, [this] { Click("BtnCalc"); }},
        {"Alt+C", false,
         [this] {
             QTest::keyClick(&Field("EffectLevel"), Qt::Key_C, Qt::AltModifier);
             ASSERT_TRUE(
                 QTest::qWaitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
         }},
        {"the Copy button", false, [this] { Click("BtnClip"); }},
    };
    const EffectMeasures at90 = ComputeEffectMeasures(40, 15, 15, 3, 0.90L);
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        Form.reset();
        ShowForm();
        Click("BtnCalc");
        TypeLevel("90");
        QGuiApplication::clipboard()->clear();
        Control<TStatusBar>("StatusBar").SetSimpleText(QString());
        c.command();

        EXPECT_EQ(Area().LevelPercent(), 90);
        EXPECT_EQ(DisplayLevel(), 0.90L);
        if (c.calculates) {
            EXPECT_EQ(Area().Shown()->LevelPercent, 90);
            EXPECT_EQ(Area().Shown()->Measures.rr_katz_lower, at90.rr_katz_lower);
        } else {
            // Copied before a Calculate at the new level: the level, the
            // estimates, and no interval of the old level.
            const QString html = Html();
            EXPECT_TRUE(
                html.contains(QStringLiteral("<tr><th>信頼水準（%）</th><td>90</td></tr>")));
            EXPECT_TRUE(
                html.contains(QStringLiteral("<tr><th>リスク比</th><td>%1</td><td></td>")
                                  .arg(QString::fromStdString(FormatGeneral(at90.rr.value, '.')))))
                << html.toStdString();
            EXPECT_TRUE(html.contains(QStringLiteral("計算の後で信頼水準が変わりました")));
            EXPECT_EQ(ClipboardText(), BuildReport(Form->Table(), '.'));
        }
        EXPECT_TRUE(ErrorBoxes.empty());
    }
}

TEST_F(Form1LevelTest, EnterInTheLevelFieldTakesTheLevelAndCalculatesNothing) {
    const int beeps = ErrorBeepCount();
    TypeLevel("90");
    QTest::keyClick(&Field("EffectLevel"), Qt::Key_Return);

    EXPECT_EQ(Area().LevelPercent(), 90);
    EXPECT_EQ(DisplayLevel(), 0.90L);
    EXPECT_FALSE(Area().Shown().has_value());
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_EQ(ErrorBeepCount(), beeps);
    EXPECT_EQ(QApplication::focusWidget(), &Field("EffectLevel"));
    // The next digits typed are a new level, not more digits of this one.
    QTest::keyClicks(&Field("EffectLevel"), QStringLiteral("80"));
    QTest::keyClick(&Field("EffectLevel"), Qt::Key_Enter);
    EXPECT_EQ(Area().LevelPercent(), 80);
}

// A refused level stops the command, so that its reason stays in the status
// bar; the next valid level ends it.
TEST_F(Form1LevelTest, ARefusedLevelStopsTheCommandAndAValidLevelClearsItsStatus) {
    const int beeps = ErrorBeepCount();
    TypeLevel("100");
    QTest::keyClick(&Field("EffectLevel"), Qt::Key_G, Qt::AltModifier);
    QTest::qWait(300);

    EXPECT_EQ(ErrorBeepCount(), beeps + 1);
    EXPECT_EQ(Status(), QStringLiteral("信頼水準は50～99.99(%)の範囲で指定してください"));
    EXPECT_EQ(Shown("EffectLevel"), "95");
    EXPECT_FALSE(Area().Shown().has_value());

    // The level put back is selected: typing replaces it.
    QTest::keyClicks(&Field("EffectLevel"), QStringLiteral("90"));
    QTest::keyClick(&Field("EffectLevel"), Qt::Key_Tab);
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_EQ(Area().LevelPercent(), 90);
}

} // namespace
