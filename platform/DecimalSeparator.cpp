/*
 * Reduces a locale's decimal point to one printable ASCII character, keeping the system's for the
 * whole run.
 */
#include "platform/DecimalSeparator.h"

#include <QLocale>
#include <QString>

char DecimalSeparatorOf(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A comma passes; a space, a control character or the Arabic separator U+066B gives '.'.
    if (point.size() == 1 && point[0].unicode() > u' ' && point[0].unicode() < 0x7f)
        return static_cast<char>(point[0].unicode());
    return '.';
}

char LocaleDecimalSeparator() {
    static const char fromLocale = DecimalSeparatorOf(QLocale::system());
    return fromLocale;
}
