/*
 * Drives the number field's copy, cut, paste, delete, undo and select-all through direct calls,
 * key presses and menu actions, then compares the clipboard, the field's text and the change
 * count. The system clipboard is shared by all these tests, so a test that reads it first puts
 * known content there or clears it. Start supplies the text and resets the change count, and
 * EnabledItems reads the context menu while it is open. The last tests replace the field's own
 * menu with an assigned one and check which of the two a context menu event opens.
 */
#include "tests/numedit/NumEditTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <array>

namespace {

using ClipboardMenuTest = FieldTest;

// The same selection copies in two forms. With 1234.5 in the field, the plain copy is the edit
// text without mark, grouping or padding, while image copy gives the displayed form with the mark,
// the thousands comma and the fixed three decimals.
TEST_F(ClipboardMenuTest, CopyPutsThePlainNumberOrWithImageCopyWhatIsShown) {
    edit->SetLeftMark("\\");
    edit->SetDecimalFixed(true);
    Start("1234.5");
    edit->SelectAll();
    edit->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "1234.5");
    edit->SetImageCopy(true);
    edit->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "\\1,234.500");

    edit->Deselect();
    // A known value on the clipboard shows that neither call writes to it. An empty clipboard
    // could not tell "left alone" from "overwritten with nothing".
    QApplication::clipboard()->setText("old");
    edit->CopyToClipboard();
    edit->CutToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), "old") << "nothing selected";
    EXPECT_EQ(EditText(*edit), "1234.5");
    EXPECT_EQ(changes, 0);
}

TEST_F(ClipboardMenuTest, CutCopiesEmptiesAndNotifies) {
    Start("77");
    edit->SelectAll();
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "77");
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(changes, 1);
    // Cut has to save the text before it empties the field, or this would have nothing to bring
    // back.
    edit->Undo();
    EXPECT_EQ(EditText(*edit), "77");
}

// Pasted text is joined to the old text, or replaces it when selected, and the result is then
// brought into the field's form. Full-width digits become ASCII ones. 12 plus 34.5678 gives
// 1234.5678, cut to three decimals as 1234.567. 0 plus 07 gives 007, trimmed to 7. 12345678 plus
// 99 has too many digits and empties the field instead of being shortened.
TEST_F(ClipboardMenuTest, PasteReplacesASelectionOrAppends) {
    const struct {
        const char* name;
        const char* editText;
        bool selected;
        QString clipboard;
        const char* result;
    } cases[] = {
        {"ReplacesSelection", "12", true, "３４５", "345"},
        {"Appends", "12", false, "34.5678", "1234.567"},
        {"AppendedTextTooLongEmpties", "12345678", false, "99", ""},
        {"AppendedZerosTrimmed", "0", false, "07", "7"},
        {"NothingUsableOverSelectionEmpties", "12", true, "abc", ""},
    };
    // The rows share one field, and each expects exactly one change although earlier rows have
    // notified too, so this relies on Start resetting the count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.editText);
        if (c.selected)
            edit->SelectAll();
        QApplication::clipboard()->setText(c.clipboard);
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(EditText(*edit), c.result);
        // A paste leaves the new text unselected, so a following key adds to it instead of
        // replacing it.
        EXPECT_EQ(edit->SelLength(), 0);
        EXPECT_EQ(changes, 1);
        edit->Undo();
        EXPECT_EQ(EditText(*edit), c.editText) << "paste saved the text it replaced";
    }
}

TEST_F(ClipboardMenuTest, PasteWithoutTextDoesNothing) {
    Start("12");
    QApplication::clipboard()->clear();
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(EditText(*edit), "12");
    EXPECT_EQ(changes, 0);
    // An undo that restores text notifies, so a count still at zero shows that the refused paste
    // saved nothing.
    edit->Undo();
    EXPECT_EQ(changes, 0) << "no undo text either";
}

// Opens the field's own menu as a right click would and reads which of its
// items are enabled, by tag.
std::array<bool, TSaNumEdit::EditMenuItemCount> EnabledItems(ProbeEdit& edit) {
    // popup() returns at once, unlike exec(), which would block here until the menu closed. The
    // items can therefore be read while the menu is showing.
    edit.EditMenu()->popup(edit.mapToGlobal(QPoint(5, 5)));
    std::array<bool, TSaNumEdit::EditMenuItemCount> enabled{};
    for (int tag = 0; tag < TSaNumEdit::EditMenuItemCount; ++tag)
        enabled[tag] = edit.EditMenuItem(tag)->isEnabled();
    // An open popup grabs mouse and keyboard, so it must be closed before the caller goes on.
    edit.EditMenu()->close();
    return enabled;
}

// Each row sets up one state of text, selection, undo, read-only and clipboard and lists the items
// it should enable. Select all needs text that is not yet selected, and read-only leaves just Copy
// and Select all possible, even with undo text and clipboard text present.
TEST_F(ClipboardMenuTest, MenuEnablesWhatCanBeDone) {
    struct State {
        const char* name;
        const char* text;
        bool selected;
        bool undo;
        bool readOnly;
        bool clipboardText;
        // Undo, Cut, Copy, Paste, Delete, Select all
        std::array<bool, 6> enabled;
    };
    const State states[] = {
        {"FreshEmpty", "", false, false, false, false, {false, false, false, false, false, false}},
        {"NumberNotSelected",
         "12",
         false,
         true,
         false,
         true,
         {true, false, false, true, false, true}},
        {"NumberSelected", "12", true, true, false, true, {true, true, true, true, true, false}},
        {"ReadOnlySelected",
         "12",
         true,
         true,
         true,
         true,
         {false, false, true, false, false, false}},
        {"ReadOnlyNotSelected",
         "12",
         false,
         false,
         true,
         true,
         {false, false, false, false, false, true}},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        // A new field for each row keeps undo text from leaking into the next one. It is destroyed
        // at the end of the round, which also removes it from the form.
        ProbeEdit field(&form);
        field.show();
        field.setFocus();
        field.SetText(state.text);
        // Clearing and undoing brings the row's text back but leaves the field with something to
        // undo, which is what the Undo column needs.
        if (state.undo) {
            field.ClearText();
            field.Undo();
        }
        field.SetReadOnly(state.readOnly);
        if (state.selected)
            field.SelectAll();
        else
            field.Deselect();
        if (state.clipboardText)
            QApplication::clipboard()->setText("5");
        else
            QApplication::clipboard()->clear();
        const auto enabled = EnabledItems(field);
        // The expected columns skip the separators, which have tags of their own, so the column
        // number must be mapped to a tag before indexing.
        const int tags[] = {TSaNumEdit::mtUndo,  TSaNumEdit::mtCut,    TSaNumEdit::mtCopy,
                            TSaNumEdit::mtPaste, TSaNumEdit::mtDelete, TSaNumEdit::mtSelectAll};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(enabled[tags[i]], state.enabled[i]) << "tag " << tags[i];
    }
}

// The focus starts on another field and no mouse event is sent, so it is the opening of the menu
// itself that moves the focus.
TEST_F(ClipboardMenuTest, MenuOpenedFromAnotherControlTakesTheFocus) {
    after->SetText("5");
    EnabledItems(*after);
    EXPECT_TRUE(after->hasFocus());
}

// The commands build on each other, so their order matters: Delete saves the text that Undo
// restores, and Cut fills the clipboard that Paste reads. The count goes 0, 1, 2, 3 because Delete
// is the one editing command here that does not notify.
TEST_F(ClipboardMenuTest, MenuCommandsActOnTheNumber) {
    Start("12");
    edit->EditMenuItem(TSaNumEdit::mtSelectAll)->trigger();
    EXPECT_NE(edit->SelLength(), 0);
    edit->EditMenuItem(TSaNumEdit::mtCopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "12");
    edit->EditMenuItem(TSaNumEdit::mtDelete)->trigger();
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(changes, 0) << "Delete notifies nothing, like Backspace over a selection";
    edit->EditMenuItem(TSaNumEdit::mtUndo)->trigger();
    EXPECT_EQ(EditText(*edit), "12");
    EXPECT_EQ(changes, 1);
    edit->EditMenuItem(TSaNumEdit::mtCut)->trigger();
    EXPECT_EQ(EditText(*edit), "");
    EXPECT_EQ(changes, 2);
    edit->EditMenuItem(TSaNumEdit::mtPaste)->trigger();
    EXPECT_EQ(EditText(*edit), "12");
    EXPECT_EQ(changes, 3);
    // Separators are actions with tags as well, so triggering them must leave the number alone.
    edit->EditMenuItem(TSaNumEdit::mtSeparator1)->trigger();
    edit->EditMenuItem(TSaNumEdit::mtSeparator2)->trigger();
    EXPECT_EQ(EditText(*edit), "12");
}

TEST_F(ClipboardMenuTest, AssignedPopupMenuReplacesTheOwnOne) {
    QMenu own(edit);
    edit->SetPopupMenu(&own);
    // The event is built by hand and sent straight to the field, with the same point in widget and
    // in screen coordinates.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuEvent);
    EXPECT_TRUE(own.isVisible());
    EXPECT_FALSE(edit->EditMenu()->isVisible());
    own.close();
}

// The field kept a plain pointer to an assigned menu: once that menu was
// destroyed, a right click opened freed memory.
TEST_F(ClipboardMenuTest, DestroyedAssignedMenuIsNoLongerOpened) {
    auto* assigned = new QMenu(&form);
    edit->SetPopupMenu(assigned);
    delete assigned;
    EXPECT_EQ(edit->PopupMenu(), nullptr);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &menuEvent);
    // The field does not fall back to its own menu after the assigned one is gone; it opens none
    // until a menu is set again.
    EXPECT_FALSE(edit->EditMenu()->isVisible());
}

} // namespace
