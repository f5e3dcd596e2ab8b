/*
 * Converts text between QString and code page 932 bytes through iconv, with UTF-8 as the step
 * between. Both directions run through one loop that stops at the first sequence it cannot
 * convert, so a short or empty result is how callers learn of a failure. The substituting
 * conversion builds on this by converting one character at a time. The start-up check opens both
 * converters without converting anything.
 */
#include "platform/Cp932.h"

#include "platform/ErrorBox.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace {

// Runs iconv over the whole input and keeps what was converted before the
// first sequence it cannot convert.
std::string Convert(const char* to, const char* from, std::string_view input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // The extra 4 bytes keep the buffer non-empty for empty input, so doubling it below can always
    // make room.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        if (errno != E2BIG)
            break;
        const std::size_t used = output.size() - outLeft;
        output.resize(output.size() * 2);
        // Growing may move the buffer, so the write position is rebuilt from the count of bytes
        // already written.
        out = output.data() + used;
        outLeft = output.size() - used;
    }
    output.resize(output.size() - outLeft);
    iconv_close(cd);
    return output;
}

bool ConverterOpens(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

} // namespace

bool RequireConversion(const QString& title, const char* encoding) {
    // An iconv descriptor works in one direction only, hence the two trials.
    if (ConverterOpens(encoding, "UTF-8") && ConverterOpens("UTF-8", encoding))
        return true;
    const QString name = QString::fromLatin1(encoding);
    const QString line =
        QStringLiteral("%1: iconv cannot convert between UTF-8 and %2, which every numeric "
                       "field needs.\n")
            .arg(QCoreApplication::applicationName(), name);
    std::fputs(line.toUtf8().constData(), stderr);
    ShowErrorBox(title, QCoreApplication::translate(
                            "Cp932", "iconv が %1 の文字を変換できないため、起動できません")
                            .arg(name));
    return false;
}

std::string ToCp932(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Convert(Cp932Encoding, "UTF-8", std::string_view(utf8.constData(), utf8.size()));
}

std::string ToCp932Substituting(const QString& text) {
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is converted as one character, so "1😀2" gives "1?2" with a single "?".
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const std::string character = ToCp932(text.mid(i, length));
        bytes += character.empty() ? std::string(1, '?') : character;
        i += length - 1;
    }
    return bytes;
}

QString FromCp932(std::string_view bytes) {
    const std::string utf8 = Convert("UTF-8", Cp932Encoding, bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
