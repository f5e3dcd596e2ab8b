/*
 * Words the reason why a shown value is out of date, and takes such a reason off the status bar
 * once it no longer holds. EndStaleStatus recognises its own messages by building them again with
 * StaleReason and comparing the text, so other messages stay.
 */
#include "window/StaleReason.h"

#include "window/StatusBar.h"

#include <QCoreApplication>
#include <algorithm>

QString StaleReason(bool counts, bool level, bool prevalence) {
    const char* reason = nullptr;
    // The prevalence is looked at first; were the level set as well, it would go unmentioned.
    if (prevalence)
        reason = counts
                     ? QT_TRANSLATE_NOOP("StaleReason",
                                         "古い値です：前回の計算の後で度数と有病率が変わりました。"
                                         "「計算」で更新されます")
                     : QT_TRANSLATE_NOOP("StaleReason",
                                         "古い値です：前回の計算の後で有病率が変わりました。"
                                         "「計算」で更新されます");
    else if (level)
        reason =
            counts ? QT_TRANSLATE_NOOP("StaleReason",
                                       "古い値です：前回の計算の後で度数と信頼水準が変わりました。"
                                       "「計算」で更新されます")
                   : QT_TRANSLATE_NOOP("StaleReason",
                                       "古い値です：前回の計算の後で信頼水準が変わりました。"
                                       "「計算」で更新されます");
    else if (counts)
        reason = QT_TRANSLATE_NOOP(
            "StaleReason",
            "古い値です：前回の計算の後で度数が変わりました。「計算」で更新されます");
    return reason ? QCoreApplication::translate("StaleReason", reason) : QString();
}

void EndStaleStatus(TStatusBar& statusBar, std::initializer_list<QString> current) {
    const QString status = statusBar.SimpleText();
    if (status.isEmpty() || std::find(current.begin(), current.end(), status) != current.end())
        return;
    // Six combinations, of which the one with no change gives an empty text and cannot match, as
    // the status is not empty here.
    for (const bool counts : {false, true})
        for (const auto& [level, prevalence] :
             {std::pair{false, false}, {true, false}, {false, true}})
            if (status == StaleReason(counts, level, prevalence)) {
                statusBar.SetSimpleText(QString());
                return;
            }
}
