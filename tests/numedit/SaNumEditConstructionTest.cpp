/*
 * Checks the state of newly built fields before anything is typed: empty text, default options,
 * and a context menu whose items stand in tag order.
 */
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(SaNumEditConstruction, FreshControlHasDefaultsAndItsOwnMenu) {
    QWidget form;
    TSaNumEditExC edit(&form);
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_EQ(edit.DisplayText(), "");
    EXPECT_EQ(edit.Options(), (TSaNumEditOptions{eoArrowUp, eoArrowDown}));
    EXPECT_FALSE(edit.IntegerFixed());
    ASSERT_EQ(edit.PopupMenu(), edit.EditMenu());
    const QList<QAction*> items = edit.EditMenu()->actions();
    ASSERT_EQ(items.size(), 8);
    const char* captions[] = {"元に戻す(&U)", "", "切り取り(&T)",  "コピー(&C)", "貼り付け(&P)",
                              "削除(&D)",     "", "すべて選択(&A)"};
    // The tag stored in an item's data equals its position, so menu code can use one number for
    // both. Positions 1 and 6 are separators, which take up tags too.
    for (int tag = 0; tag < 8; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(items[tag]->data().toInt(), tag);
        EXPECT_EQ(items[tag]->isSeparator(), tag == 1 || tag == 6);
        if (!items[tag]->isSeparator()) {
            EXPECT_EQ(items[tag]->text(), QString::fromUtf8(captions[tag]));
        }
    }
}

// The constructor alone must turn exponents on; no setter is called first.
TEST(SaNumEditConstruction, ExponentVariantStartsWithExponentsOn) {
    TSaNumEditExE edit;
    EXPECT_TRUE(edit.CanExponent());
}

} // namespace
