/*
 * Defines the window program's options and reads them into a TCommandLine. Reading and the help
 * text each build a parser through AddOptions, so both know the same options.
 */
#include "window/CommandLine.h"

#include "window/Form1.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const QString kLanguageOption = QStringLiteral("lang");

// The program's options; "-reverse" and the like are Qt's long options, not
// bundles of one-letter ones.
void AddOptions(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(ProgramTitle());
    parser.addOption(
        QCommandLineOption(kLanguageOption,
                           QCoreApplication::translate(
                               "CommandLine", "ウィンドウの言語: ja（日本語）または en（英語）"),
                           QStringLiteral("ja|en")));
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

TCommandLine ReadCommandLine(const QStringList& arguments, bool qtOptionsTaken) {
    QCommandLineParser parser;
    AddOptions(parser);
    TCommandLine line;
    // parse() only returns false on a bad line, where process() would end the program.
    const bool understood = parser.parse(arguments);
    line.Help = parser.isSet(QStringLiteral("help"));
    line.Version = parser.isSet(QStringLiteral("version"));
    // Before Qt has taken its options, a failure with unknown names is let pass, as is any stray
    // argument. One without them, such as --lang with no value, is reported either way.
    if (!understood && (qtOptionsTaken || parser.unknownOptionNames().isEmpty()))
        line.Error = parser.errorText();
    else if (qtOptionsTaken && !parser.positionalArguments().isEmpty())
        line.Error = QCoreApplication::translate("CommandLine", "余分な引数があります: %1")
                         .arg(parser.positionalArguments().join(u' '));
    if (parser.isSet(kLanguageOption)) {
        const QString name = parser.value(kLanguageOption);
        line.Language = LanguageNamed(name);
        // An earlier error is kept; Language stays empty for an unknown name.
        if (!line.Language && line.Error.isEmpty())
            line.Error =
                QCoreApplication::translate("CommandLine", "--lang には ja か en を指定します: %1")
                    .arg(name);
    }
    return line;
}

QString CommandLineHelp() {
    QCommandLineParser parser;
    AddOptions(parser);
    return parser.helpText();
}
