/*
 * Translates an error message by matching it against the known Japanese forms, carrying any quoted
 * text over into the translation.
 */
#include "platform/ErrorMessage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The messages as the errors form them; %1 stands for the text an error
// quotes.
constexpr const char* kMessages[] = {
    QT_TRANSLATE_NOOP("ErrorMessage", "0 による浮動小数点数除算"),
    QT_TRANSLATE_NOOP("ErrorMessage", "不正な浮動小数点数演算命令"),
    QT_TRANSLATE_NOOP("ErrorMessage", "浮動小数点数のオーバーフロー"),
    QT_TRANSLATE_NOOP("ErrorMessage", "'%1' は浮動小数点数ではありません"),
};

} // namespace

QString ErrorMessage(const QString& message) {
    for (const char* form : kMessages) {
        QStringList parts = QString::fromUtf8(form).split(QStringLiteral("%1"));
        // Escaping comes before the join, so that only the inserted (.*) acts as a pattern.
        for (QString& part : parts)
            part = QRegularExpression::escape(part);
        const QString pattern = parts.join(QStringLiteral("(.*)"));
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(message);
        if (!match.hasMatch())
            continue;
        const QString translated = QCoreApplication::translate("ErrorMessage", form);
        // Only a form with %1 has a group: for 'abc' は浮動小数点数ではありません it captures abc, which fills
        // the translation's %1.
        return match.lastCapturedIndex() == 1 ? translated.arg(match.captured(1)) : translated;
    }
    return message;
}
