#include "window/WindowFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <cstdio>

namespace {

// StandIns is in order of preference: the first installed one wins.
struct TFontKind {
    QString Designed;
    QStringList StandIns;
    QFont::StyleHint Hint;
};

// Built at the first call and kept until the program ends, so the pointers KindOf returns stay
// valid.
const std::array<TFontKind, 3>& FontKinds() {
    static const std::array<TFontKind, 3> kinds{{
        {QStringLiteral("ＭＳ Ｐゴシック"),
         {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
          QStringLiteral("IPA Pゴシック"), QStringLiteral("VL PGothic"),
          QStringLiteral("Noto Sans CJK JP")},
         QFont::SansSerif},
        {QStringLiteral("ＭＳ ゴシック"),
         {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
          QStringLiteral("VL Gothic"), QStringLiteral("Noto Sans Mono CJK JP")},
         QFont::TypeWriter},
        {QStringLiteral("Arial"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans")},
         QFont::SansSerif},
    }};
    return kinds;
}

const TFontKind* KindOf(const QString& designedFamily) {
    for (const TFontKind& kind : FontKinds())
        if (kind.Designed == designedFamily)
            return &kind;
    return nullptr;
}

// QFontDatabase::hasFamily would also accept a name that the system merely
// aliases to some other face; only the real families count here.
bool IsInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QString InstalledFamily(const QString& designedFamily) {
    if (IsInstalled(designedFamily))
        return designedFamily;
    if (const TFontKind* kind = KindOf(designedFamily))
        for (const QString& standIn : kind->StandIns)
            if (IsInstalled(standIn))
                return standIn;
    return designedFamily;
}

QFont WindowFont(const QString& designedFamily, int pixelHeight) {
    QFont font(InstalledFamily(designedFamily));
    font.setPixelSize(pixelHeight);
    if (const TFontKind* kind = KindOf(designedFamily))
        font.setStyleHint(kind->Hint);
    return font;
}

void WarnWithoutJapaneseFace() {
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        std::fputs("fourfold: no installed font has Japanese characters, so the captions show as "
                   "empty boxes; install one such as fonts-ipafont-gothic\n",
                   stderr);
}
