// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include "AppInfo.h"
#include "LangText.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The options that Qt's application classes and its X11 platform take out of the arguments for themselves.
// They are accepted here, hidden from the help, and left for QApplication.
struct TQtOption
{
    const char* Name;
    bool TakesValue;
};
constexpr TQtOption QtOptions[] = {
    // QCoreApplication, QGuiApplication and QApplication
    {"qmljsdebugger", true},
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"reverse", false},
    {"testability", false},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    // the X11 platform
    {"display", true},
    {"name", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

QString ProgramName(const QStringList& Arguments)
{
    const QString Name = Arguments.isEmpty() ? QString() : QFileInfo(Arguments.first()).fileName();
    return Name.isEmpty() ? QStringLiteral("zelmor-sokoban") : Name;
}

} // namespace

std::optional<TCommandLineAnswer> ParseCommandLine(const QStringList& Arguments)
{
    QCommandLineParser Parser;
    // Qt's options are words after one dash (-platform, -style); so are ours (-help, -version).
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QString Version = ApplicationTitle.toString() + u' ' + QString::fromLatin1(ZelmorVersion);
    Parser.setApplicationDescription(
        Version + QStringLiteral(": a Sokoban game. Push every box onto a goal, through 1776 levels.\n"
                                 "Qt's own options, such as -platform, -style and -reverse, are taken too."));
    const QCommandLineOption HelpOption({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                        QStringLiteral("Shows this help and exits."));
    const QCommandLineOption VersionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Shows the version and exits."));
    Parser.addOption(HelpOption);
    Parser.addOption(VersionOption);
    for (const TQtOption& Qt : QtOptions) {
        QCommandLineOption Option(QString::fromLatin1(Qt.Name));
        if (Qt.TakesValue)
            Option.setValueName(QStringLiteral("value"));
        Option.setFlags(QCommandLineOption::HiddenFromHelp);
        Parser.addOption(Option);
    }

    // Without an application object the parser names no program in its first line; give it ours.
    QString Usage = Parser.helpText();
    Usage.replace(0, Usage.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(ProgramName(Arguments)));
    const auto Refuse = [&](const QString& Reason) {
        return TCommandLineAnswer{ProgramName(Arguments) + QStringLiteral(": ") + Reason + u'\n' + Usage,
                                  true, 2};
    };

    if (!Parser.parse(Arguments))
        return Refuse(Parser.errorText());
    if (Parser.isSet(HelpOption))
        return TCommandLineAnswer{Usage, false, 0};
    if (Parser.isSet(VersionOption))
        return TCommandLineAnswer{Version + u'\n', false, 0};
    if (!Parser.positionalArguments().isEmpty())
        return Refuse(QStringLiteral("Unexpected argument '%1'.").arg(Parser.positionalArguments().first()));
    return std::nullopt;
}

std::optional<int> AnswerCommandLine(int Argc, char** Argv)
{
    QStringList Arguments;
    for (int i = 0; i < Argc; ++i)
        Arguments << QString::fromLocal8Bit(Argv[i]);
    const std::optional<TCommandLineAnswer> Answer = ParseCommandLine(Arguments);
    if (!Answer)
        return std::nullopt;
    std::FILE* Stream = Answer->ToStandardError ? stderr : stdout;
    const QByteArray Bytes = Answer->Text.toLocal8Bit();
    // A help or version text that could not be written (to a full disk, say) is a failure.
    if (std::fwrite(Bytes.constData(), 1, Bytes.size(), Stream) != std::size_t(Bytes.size()) ||
        std::fflush(Stream) != 0)
        return Answer->ExitStatus == 0 ? 1 : Answer->ExitStatus;
    return Answer->ExitStatus;
}

void DescribeApplication()
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ZelmorVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryId));
}
