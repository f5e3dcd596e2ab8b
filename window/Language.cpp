/*
 * Chooses the window's language from a list of locale names and exchanges the Qt translators that
 * speak it. One function-local record holds the language in force and owns its translators,
 * because the application keeps only pointers to them. InstallLanguage builds the file names from
 * LanguageName and replaces the record; InstalledLanguage reads it.
 */
#include "window/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

struct TInstalled {
    TLanguage Language = TLanguage::Japanese;
    std::unique_ptr<QTranslator> Program;
    std::unique_ptr<QTranslator> Qt;
};

TInstalled& Installed() {
    static TInstalled installed;
    return installed;
}

// A translator of the file, installed; none when the file cannot be read.
std::unique_ptr<QTranslator> Load(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // A file that is missing or refused is no error: the null result leaves the texts as they
    // stand in the source.
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

TLanguage LanguageOf(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // QLocale reads the language out of a full name, so {"de-DE", "en-GB"} passes over German
        // and gives English.
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Japanese)
            return TLanguage::Japanese;
        if (language == QLocale::English)
            return TLanguage::English;
    }
    return TLanguage::English;
}

TLanguage LocaleLanguage() {
    return LanguageOf(QLocale::system().uiLanguages());
}

QString LanguageName(TLanguage language) {
    return language == TLanguage::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

std::optional<TLanguage> LanguageNamed(const QString& name) {
    // Compares with LanguageName, so both directions share one spelling; the match is exact and
    // "JA" gives nullopt.
    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English})
        if (name == LanguageName(language))
            return language;
    return std::nullopt;
}

void InstallLanguage(TLanguage language) {
    TInstalled& installed = Installed();
    // Both are taken off the application before the assignment below destroys them.
    for (const auto* translator : {&installed.Program, &installed.Qt})
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
    installed = {};
    installed.Language = language;
    const QString name = LanguageName(language);
    if (language != TLanguage::Japanese)
        installed.Program = Load(QStringLiteral("fourfold_") + name, QStringLiteral(":/i18n"));
    installed.Qt =
        Load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

TLanguage InstalledLanguage() {
    return Installed().Language;
}
