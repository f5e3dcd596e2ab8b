#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The languages of the window: Japanese, in which its texts are written, and
// English, their translation. The language is chosen once at start-up.
enum class TLanguage { Japanese, English };

// The language for the user's interface languages, most wanted first (as
// QLocale::system().uiLanguages() gives them from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG): the first that is Japanese or English; English when
// none is, and for the C and POSIX locales.
TLanguage LanguageOf(const QStringList& uiLanguages);
// The language of the locale: LanguageOf(QLocale::system().uiLanguages()).
TLanguage LocaleLanguage();

// The names --lang takes: "ja" and "en".
QString LanguageName(TLanguage language);
std::optional<TLanguage> LanguageNamed(const QString& name);

// Puts the translators of a language in place of those installed before: one
// for the program's texts (none for Japanese, their own language) and one for
// Qt's, its dialogs' and buttons' texts. The application object must exist;
// the windows made afterwards speak the language.
void InstallLanguage(TLanguage language);

// The language installed last; Japanese, the texts' own, before any.
TLanguage InstalledLanguage();
