#include "platform/ClipboardText.h"
#include "platform/ErrorBeep.h"
#include "tests/window/Form1Fixture.h"
#include "window/FourfoldDisplay.h"

#include <QAction>

namespace {

class Form1PasteTest : public Form1Test {
protected:
    // Pastes the code page 932 text into the field by Ctrl+V, as the user
    // does after tabbing to it.
    void Paste(const char* field, const std::string& text) {
        SetClipboardText(text);
        Field(field).setFocus(Qt::TabFocusReason);
        QTest::keyClick(&Field(field), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    std::array<std::int32_t, 4> Counts() const {
        return {Form->Table().a, Form->Table().b, Form->Table().c, Form->Table().d};
    }
    std::array<std::string, 9> ShownCounts() const {
        return {Shown("SaNumEditExC1"), Shown("SaNumEditExC2"), Shown("SaNumEditExC3"),
                Shown("SaNumEditExC4"), Shown("SaNumEditExC5"), Shown("SaNumEditExC6"),
                Shown("SaNumEditExC7"), Shown("SaNumEditExC8"), Shown("SaNumEditExC9")};
    }
};

struct TBlockCase {
    const char* name;
    const char* field;
    const char* text;
};

class Form1PasteBlockTest : public Form1PasteTest,
                            public testing::WithParamInterface<TBlockCase> {};

// Every form of the block fills the four counts and refreshes the totals, the
// expected frequencies and the display, from whichever count field.
TEST_P(Form1PasteBlockTest, FillsTheFourCountsAndRefreshes) {
    const int beeps = ErrorBeepCount();
    Paste(GetParam().field, GetParam().text);
    EXPECT_EQ(Counts(), (std::array<std::int32_t, 4>{1234, 5, 6, 7}));
    EXPECT_EQ(ShownCounts(), (std::array<std::string, 9>{"1,234", "5", "6", "7", "1,239", "13",
                                                         "1,240", "12", "1,252"}));
    // 1239 * 1240 / 1252 = 1227.12...
    EXPECT_EQ(Shown("SaNumEditExC10"), "1,227.12");
    EXPECT_EQ(Control<TFourfoldDisplay>("FourfoldDisplay").Counts(),
              (std::array<std::int32_t, 4>{1234, 5, 6, 7}));
    EXPECT_EQ(Status(), QStringLiteral("2×2の表を貼り付けました"));
    EXPECT_EQ(ErrorBeepCount(), beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Form1PasteBlockTest,
    testing::Values(
        TBlockCase{"SpreadsheetRows", "SaNumEditExC1", "1,234\t5\r\n6\t7\r\n"},
        TBlockCase{"CommaLines", "SaNumEditExC2", "1234,5\n6,7"},
        TBlockCase{"OneLineOfFour", "SaNumEditExC3", "1234 5 6 7"},
        TBlockCase{"OneLineOfFourCommas", "SaNumEditExC4", "1234,5,6,7"},
        TBlockCase{"QuotedCellsCrOnly", "SaNumEditExC2", "\"1,234\"\t\"5\"\r\"6\"\t\"7\"\r"},
        TBlockCase{"HeaderLabelsAndTotals", "SaNumEditExC4",
                   "\tyes\tno\ttotal\nA\t1234\t5\t1239\nB\t6\t7\t13\ntotal\t1240\t12\t1252\n"},
        // "１２３４" and "５" in full-width digits.
        TBlockCase{"FullWidthDigits", "SaNumEditExC1",
                   "\x82\x50\x82\x51\x82\x52\x82\x53\t\x82\x54\n6\t7"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Form1PasteTest, TheFieldsMenuPastesABlockToo) {
    SetClipboardText("1\t2\n3\t4");
    TSaNumEdit& field = Field("SaNumEditExC3");
    field.setFocus(Qt::TabFocusReason);
    field.EditMenuItem(4)->trigger();
    EXPECT_EQ(Counts(), (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Shown("SaNumEditExC9"), "10");
}

struct TRefusedCase {
    const char* name;
    const char* text;
    const char* status;
};

class Form1PasteRefusedTest : public Form1PasteTest,
                              public testing::WithParamInterface<TRefusedCase> {};

// A text that is neither one number nor a block beeps, says why, and leaves
// every field as it was: not one long number made of the cells.
TEST_P(Form1PasteRefusedTest, BeepsSaysWhyAndChangesNothing) {
    const auto shownBefore = ShownCounts();
    const int beeps = ErrorBeepCount();
    Paste("SaNumEditExC2", GetParam().text);
    EXPECT_EQ(ErrorBeepCount(), beeps + 1);
    EXPECT_EQ(Status(), QString::fromUtf8(GetParam().status));
    EXPECT_EQ(ShownCounts(), shownBefore);
    QTest::keyClick(&Field("SaNumEditExC2"), Qt::Key_Tab);
    EXPECT_EQ(Counts(), (std::array<std::int32_t, 4>{40, 15, 15, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Form1PasteRefusedTest,
    testing::Values(
        TRefusedCase{"ThreeNumbers", "1\t2\t3", "貼り付けられません: 数でも2×2の表でもありません"},
        TRefusedCase{"Words", "abc def", "貼り付けられません: 数でも2×2の表でもありません"},
        TRefusedCase{
            "Decimals", "1.5\t2\n3\t4",
            "貼り付けられません: 1行1列目の「1.5」は度数（9桁までの0以上の整数）ではありません"},
        // Not a header over 15, 3, 7, 8: a row of counts with a typing error.
        TRefusedCase{
            "TypoInFirstRow", "40\tl5\n15\t3\n7\t8",
            "貼り付けられません: 1行2列目の「l5」は度数（9桁までの0以上の整数）ではありません"},
        TRefusedCase{"EmptyCell", "40\t\t55\n15\t3\t18", "貼り付けられません: 1行2列目が空です"},
        // A long cell is quoted by its start, a "%1" in it as it is.
        TRefusedCase{"LongCell", "2\t%1 four hundred and twenty\n3\t4",
                     "貼り付けられません: 1行2列目の「%1 four hundred "
                     "and…」は度数（9桁までの0以上の整数）ではありません"},
        TRefusedCase{"WrongTotals", "1\t2\t3\n3\t4\t7\n4\t6\t11",
                     "貼り付けられません: 合計が度数と合いません"}),
    [](const auto& info) { return info.param.name; });

// One number keeps the field's own paste: it replaces the selected number and
// is taken over when the field is left, as typed numbers are.
TEST_F(Form1PasteTest, OneNumberIsPastedByTheFieldItself) {
    const int beeps = ErrorBeepCount();
    Paste("SaNumEditExC2", "1,234");
    EXPECT_EQ(Shown("SaNumEditExC2"), "1,234");
    EXPECT_EQ(Form->Table().b, 15);
    QTest::keyClick(&Field("SaNumEditExC2"), Qt::Key_Tab);
    EXPECT_EQ(Form->Table().b, 1234);
    EXPECT_EQ(ErrorBeepCount(), beeps);
    EXPECT_TRUE(Status().isEmpty());
}

struct TUndoWay {
    const char* name;
    void (*undo)(TSaNumEdit& field);
};

class Form1PasteUndoTest : public Form1PasteTest, public testing::WithParamInterface<TUndoWay> {
protected:
    void Undo(const char* field) {
        GetParam().undo(Field(field));
        QCoreApplication::processEvents();
    }
};

// After a block, Undo in a count field gives back that field's own count
// from before the block, and a second Undo the pasted one again; the count is
// taken over when the field is left. Ctrl+Z does what the menu's Undo does.
TEST_P(Form1PasteUndoTest, GivesBackEachFieldsCountFromBeforeTheBlock) {
    // Typing 9 over the selected 15 leaves the empty text as its undo text.
    Field("SaNumEditExC2").setFocus(Qt::TabFocusReason);
    TypeAndTab("9");
    const int beeps = ErrorBeepCount();
    Paste("SaNumEditExC1", "1\t2\n3\t4");
    Undo("SaNumEditExC1");
    EXPECT_EQ(Shown("SaNumEditExC1"), "40");
    EXPECT_EQ(Field("SaNumEditExC1").SelLength(), 2);
    Undo("SaNumEditExC1");
    EXPECT_EQ(Shown("SaNumEditExC1"), "1");
    Undo("SaNumEditExC1");
    EXPECT_EQ(Form->Table().a, 1) << "taken over when the field is left";
    QTest::keyClick(&Field("SaNumEditExC1"), Qt::Key_Tab);
    EXPECT_EQ(Counts(), (std::array<std::int32_t, 4>{40, 2, 3, 4}));
    EXPECT_EQ(Shown("SaNumEditExC9"), "49");
    // The count from before the block, not the older undo text.
    ASSERT_TRUE(Field("SaNumEditExC2").hasFocus());
    Undo("SaNumEditExC2");
    EXPECT_EQ(Shown("SaNumEditExC2"), "9");
    QTest::keyClick(&Field("SaNumEditExC2"), Qt::Key_Tab);
    EXPECT_EQ(Counts(), (std::array<std::int32_t, 4>{40, 9, 3, 4}));
    EXPECT_EQ(ErrorBeepCount(), beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Form1PasteUndoTest,
    testing::Values(TUndoWay{"CtrlZ",
                             [](TSaNumEdit& field) {
                                 QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
                             }},
                    TUndoWay{"Menu",
                             [](TSaNumEdit& field) {
                                 emit field.EditMenu()->aboutToShow();
                                 field.EditMenuItem(TSaNumEdit::mtUndo)->trigger();
                             }}),
    [](const auto& info) { return info.param.name; });

struct TBeforeOneNumber {
    const char* name;
    const char* pasted; // nullptr: 計算 instead of a paste
    const char* status;
};

class Form1PasteStatusTest : public Form1PasteTest,
                             public testing::WithParamInterface<TBeforeOneNumber> {};

// A single number pasted later clears what an earlier block or refusal said,
// and leaves the status texts of others.
TEST_P(Form1PasteStatusTest, OneNumberClearsWhatAnEarlierPasteSaid) {
    if (GetParam().pasted != nullptr)
        Paste("SaNumEditExC1", GetParam().pasted);
    else
        Click("BtnCalc");
    ASSERT_FALSE(Status().isEmpty());
    Paste("SaNumEditExC3", "1,234");
    EXPECT_EQ(Shown("SaNumEditExC3"), "1,234");
    EXPECT_EQ(Status(), QString::fromUtf8(GetParam().status));
}

INSTANTIATE_TEST_SUITE_P(Before, Form1PasteStatusTest,
                         testing::Values(TBeforeOneNumber{"ABlock", "1\t2\n3\t4", ""},
                                         TBeforeOneNumber{"ARefusal", "abc", ""},
                                         TBeforeOneNumber{"Calculating", nullptr, "計算終了"}),
                         [](const auto& info) { return info.param.name; });

// A block of zeros fails in the refresh as leaving a field with them does:
// the counts are taken, the error box says why.
TEST_F(Form1PasteTest, ABlockOfZerosShowsTheRefreshError) {
    Paste("SaNumEditExC1", "0\t0\n0\t0");
    EXPECT_EQ(Counts(), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Shown("SaNumEditExC9"), "0");
    ASSERT_EQ(ErrorBoxes.size(), 1u);
    EXPECT_EQ(Control<TFourfoldDisplay>("FourfoldDisplay").Geometry().State,
              TFourfoldState::AllZero);
    // The failed refresh still left each field its count from before.
    Field("SaNumEditExC4").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Field("SaNumEditExC4"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown("SaNumEditExC4"), "3");
}

} // namespace
