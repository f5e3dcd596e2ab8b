/*
 * Picks the message by testing the totals from the widest to the narrowest: an n of 0 means that
 * the row and column totals are 0 too, so it must be tested first.
 */
#include "window/TableUndefinedReason.h"

#include <QCoreApplication>

QString UndefinedReason(const TTableAnalysis& table) {
    if (table.n == 0)
        return QCoreApplication::translate("TEffectArea", "度数がすべて0のため求められません");
    if (table.n1_ == 0 || table.n2_ == 0)
        return QCoreApplication::translate("TEffectArea",
                                           "行の合計が0の行があるため求められません");
    if (table.n_1 == 0 || table.n_2 == 0)
        return QCoreApplication::translate("TEffectArea",
                                           "列の合計が0の列があるため求められません");
    return QCoreApplication::translate("TEffectArea", "この表では値が定まりません");
}
