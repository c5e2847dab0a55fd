// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's command line, through the real program started as from a terminal without a display: no
// DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM, so any attempt to open a window would fail loudly.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun
{
    bool Finished = false;
    QProcess::ExitStatus Status = QProcess::NormalExit;
    int ExitCode = -1;
    QString Out;
    QString Err;
};

QProcessEnvironment WithoutDisplay(const QString& ConfigHome)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Environment.remove(QString::fromLatin1(Name));
    Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome);
    return Environment;
}

class CommandLine : public testing::Test
{
protected:
    QTemporaryDir FConfigHome;

    // Starts the game with Arguments and waits up to 30 s for it to end; a game still running is killed.
    TRun Run(const QStringList& Arguments, const QString& StandardOutputFile = {})
    {
        QProcess Game;
        Game.setProcessEnvironment(WithoutDisplay(FConfigHome.path()));
        Game.setWorkingDirectory(FConfigHome.path());
        if (!StandardOutputFile.isEmpty())
            Game.setStandardOutputFile(StandardOutputFile);
        Game.start(QStringLiteral(ZELMOR_GAME), Arguments);
        TRun Result;
        Result.Finished = Game.waitForFinished(30000);
        if (!Result.Finished) {
            Game.kill();
            Game.waitForFinished();
        }
        Result.Status = Game.exitStatus();
        Result.ExitCode = Game.exitCode();
        Result.Out = QString::fromLocal8Bit(Game.readAllStandardOutput());
        Result.Err = QString::fromLocal8Bit(Game.readAllStandardError());
        return Result;
    }

    // Runs the game with Arguments and expects it to end by itself, with an exit status.
    TRun RunToEnd(const QStringList& Arguments, const QString& StandardOutputFile = {})
    {
        const TRun Result = Run(Arguments, StandardOutputFile);
        EXPECT_TRUE(Result.Finished);
        EXPECT_EQ(Result.Status, QProcess::NormalExit) << Result.Err.toStdString();
        return Result;
    }
};

const QString VersionLine = QStringLiteral("Zelmor Sokoban " ZELMOR_VERSION "\n");

} // namespace

TEST_F(CommandLine, HelpAndVersionAnswerOnStandardOutputWithoutADisplay)
{
    struct TCase
    {
        QStringList Arguments;
        bool Help;
    };
    const TCase Cases[] = {
        {{"--version"}, false},
        {{"-v"}, false},
        {{"--help"}, true},
        {{"-h"}, true},
        {{"-?"}, true},
        // Qt's own options stand beside ours.
        {{"-platform", "offscreen", "-style", "fusion", "-reverse", "--version"}, false},
        {{"--session", "s1", "-qwindowtitle", "Soko", "--help"}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments.join(u' ').toStdString());
        const TRun Result = RunToEnd(Case.Arguments);
        EXPECT_EQ(Result.ExitCode, 0);
        EXPECT_EQ(Result.Err, QString());
        if (Case.Help) {
            EXPECT_TRUE(Result.Out.startsWith(u"Usage: zelmor-sokoban [options]\n"))
                << Result.Out.toStdString();
            EXPECT_TRUE(Result.Out.contains(VersionLine.trimmed())) << Result.Out.toStdString();
            EXPECT_TRUE(Result.Out.contains(u"--version")) << Result.Out.toStdString();
            // Qt's options are mentioned, not listed one by one.
            EXPECT_FALSE(Result.Out.contains(u"--platform")) << Result.Out.toStdString();
        } else {
            EXPECT_EQ(Result.Out, VersionLine);
        }
    }
}

TEST_F(CommandLine, AnythingElseGivesTheReasonAndTheUsageWithStatusTwo)
{
    struct TCase
    {
        QStringList Arguments;
        const char* Reason;
    };
    const TCase Cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"-x"}, "Unknown option 'x'."},
        {{"-platform", "offscreen", "--fullscreen"}, "Unknown option 'fullscreen'."},
        {{"--version", "--bogus"}, "Unknown option 'bogus'."},
        {{"level7.xsb"}, "Unexpected argument 'level7.xsb'."},
        {{"--", "--help"}, "Unexpected argument '--help'."},
        {{"-platform"}, "Missing value after '-platform'."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Arguments.join(u' ').toStdString());
        const TRun Result = RunToEnd(Case.Arguments);
        EXPECT_EQ(Result.ExitCode, 2);
        EXPECT_EQ(Result.Out, QString());
        EXPECT_TRUE(
            Result.Err.startsWith(QStringLiteral("zelmor-sokoban: %1\n").arg(QLatin1String(Case.Reason))))
            << Result.Err.toStdString();
        EXPECT_TRUE(Result.Err.contains(u"Usage: zelmor-sokoban [options]\n")) << Result.Err.toStdString();
    }
}

TEST_F(CommandLine, AVersionThatCannotBeWrittenIsAFailure)
{
    const TRun Result = RunToEnd({QStringLiteral("--version")}, QStringLiteral("/dev/full"));
    EXPECT_EQ(Result.ExitCode, 1);
}

TEST_F(CommandLine, QtsOwnOptionsReachQt)
{
    // A platform that does not exist: Qt itself, not our parser, refuses it and names it.
    const TRun NoPlatform = Run({QStringLiteral("-platform"), QStringLiteral("nosuchplatform")});
    ASSERT_TRUE(NoPlatform.Finished);
    EXPECT_TRUE(NoPlatform.Err.contains(u"\"nosuchplatform\"")) << NoPlatform.Err.toStdString();
    EXPECT_FALSE(NoPlatform.Err.contains(u"Usage:")) << NoPlatform.Err.toStdString();
    EXPECT_NE(NoPlatform.ExitCode, 2);

    // With a platform that needs no display the game starts, and Qt reports the style it was given.
    QProcess Game;
    Game.setProcessEnvironment(WithoutDisplay(FConfigHome.path()));
    Game.setWorkingDirectory(FConfigHome.path());
    Game.setReadChannel(QProcess::StandardError);
    Game.start(QStringLiteral(ZELMOR_GAME), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                             QStringLiteral("-style"), QStringLiteral("nosuchstyle")});
    QString Err;
    for (int Waited = 0; Waited < 300 && !Err.contains(u"nosuchstyle"); ++Waited) {
        Game.waitForReadyRead(100);
        Err += QString::fromLocal8Bit(Game.readAllStandardError());
    }
    EXPECT_TRUE(Err.contains(u"nosuchstyle")) << Err.toStdString();
    EXPECT_FALSE(Err.contains(u"Usage:")) << Err.toStdString();
    EXPECT_EQ(Game.state(), QProcess::Running) << Err.toStdString();
    Game.kill();
    Game.waitForFinished();
}
