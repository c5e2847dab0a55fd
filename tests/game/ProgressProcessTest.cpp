// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored progress against real processes: one killed at random moments while it writes, and two copies
// of the game playing on one store at the same time.

#include "../settings/ProbeProcess.h"
#include "../settings/TempSettings.h"
#include "Progress.h"
#include "WinningProcess.h"

#include <QSet>
#include <QThread>
#include <iostream>
#include <memory>
#include <random>

namespace {

QString Flags(const QSet<int>& Solved)
{
    QString Text(LevelCount, u'0');
    for (int Level : Solved)
        Text[Level] = u'1';
    return Text;
}

} // namespace

class ProgressProcessTest : public TempSettings
{
protected:
    void SetUp() override
    {
        TempSettings::SetUp();
        // Working copies left by killed processes stay inside the test's folder.
        UseOwnTemporaryFolder();
    }

    // The program the crash test kills: the progress probe; the game can take its place here.
    std::unique_ptr<TWinningProcess> NewWinner() const { return std::make_unique<TProbeWinner>(Reg); }

    bool StartCopy(TProbeProcess& Copy)
    {
        return Copy.Start(QStringLiteral(PROGRESS_PROBE),
                          {Reg.CompanyName(), Reg.ProgramName(), Reg.ProgramVersion()},
                          QProcessEnvironment::systemEnvironment());
    }

    // Checks that the settings file reads and holds one flag per level, every level in Solved among them.
    void ExpectIntact(const QSet<int>& Solved, int Round)
    {
        QString Stored;
        const TRaised Raised = RaisedBy([&] {
            Stored = Reg.HasValue(QStringLiteral("NiveisF")) ? Reg.ReadText(QStringLiteral("NiveisF"))
                                                             : QStringLiteral("<absent>");
        });
        ASSERT_EQ(Raised.Kind, "none") << "round " << Round << ": " << Raised.Text.toStdString();
        if (Stored == "<absent>") {
            ASSERT_TRUE(Solved.isEmpty()) << "round " << Round << ": stored wins are gone";
            return;
        }
        ASSERT_EQ(Stored.size(), LevelCount) << "round " << Round;
        ASSERT_EQ(Stored.count(u'0') + Stored.count(u'1'), LevelCount) << "round " << Round;
        for (int Level : Solved)
            ASSERT_EQ(Stored[Level], u'1') << "round " << Round << ": level " << Level << " was lost";
    }
};

TEST_F(ProgressProcessTest, StoredWinsSurviveAKillAtAnyMoment)
{
    // Each round starts the game's progress handling, lets it win level after level for a random while and
    // kills it, in its start-up, between two writes or in the middle of one.
    std::mt19937 Random(20261213);
    std::uniform_int_distribution<int> Delay(0, 1200);
    QSet<int> Solved;
    int Wins = 0;
    int RoundsWithWins = 0;
    for (int Round = 0; Round < 40; ++Round) {
        const std::unique_ptr<TWinningProcess> Winner = NewWinner();
        ASSERT_TRUE(Winner->Start());
        QThread::msleep(Delay(Random));
        Winner->Kill();
        const QList<int> Stored = Winner->StoredWins();
        Wins += Stored.size();
        RoundsWithWins += Stored.isEmpty() ? 0 : 1;
        for (int Level : Stored)
            Solved << Level;
        ExpectIntact(Solved, Round);
        if (HasFatalFailure())
            return;
        if (Solved.size() > LevelCount - 100) {
            // Nearly all solved: start afresh, as a player would with a new game.
            ASSERT_TRUE(QFile::remove(GameFile()));
            Solved.clear();
        }
    }
    EXPECT_GT(Wins, 0) << "no round got as far as a win";
    std::cout << "[          ] " << Wins << " wins stored in 40 rounds, " << RoundsWithWins
              << " rounds killed after their first win\n";
}

TEST_F(ProgressProcessTest, TwoCopiesWinningAtOnceKeepEveryLevel)
{
    // Both copies start on the same empty progress, then one wins the even levels and the other the odd
    // ones, at the same time.
    TProbeProcess Even, Odd;
    ASSERT_TRUE(StartCopy(Even));
    ASSERT_TRUE(StartCopy(Odd));
    ASSERT_EQ(Even.Run({"load"}).Text, QStringLiteral("0 0"));
    ASSERT_EQ(Odd.Run({"load"}).Text, QStringLiteral("0 0"));
    const int Count = 150;
    Even.Send({"play-levels", "0", "2", QString::number(Count)});
    Odd.Send({"play-levels", "1", "2", QString::number(Count)});
    ASSERT_EQ(Even.Answer(120000).Kind, "none");
    ASSERT_EQ(Odd.Answer(120000).Kind, "none");
    for (const TProbeProcess* Copy : {&Even, &Odd})
        for (const QByteArray& Report : Copy->Reports())
            EXPECT_TRUE(Report.startsWith("solved ")) << Report.toStdString();

    QSet<int> All;
    for (int Level = 0; Level < 2 * Count; ++Level)
        All << Level;
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), Flags(All));
    // A further win in one copy takes in every level the other one solved.
    EXPECT_EQ(Even.Run({"win", "1000"}).Text, QString::number(2 * Count) + " 0");
}

TEST_F(ProgressProcessTest, NewGameInOneCopyClearsWhatTheOtherSolvedBeforeIt)
{
    // Levels 0 to 9 solved in earlier runs; copies A, B and C start on them.
    QSet<int> Solved;
    for (int Level = 0; Level < 10; ++Level)
        Solved << Level;
    Reg.WriteText(QStringLiteral("NiveisF"), Flags(Solved));
    TProbeProcess A, B, C;
    for (TProbeProcess* Copy : {&A, &B, &C}) {
        ASSERT_TRUE(StartCopy(*Copy));
        ASSERT_EQ(Copy->Run({"load"}).Text, QStringLiteral("10 0"));
    }

    // Each win keeps the other copy's: B is offered 11, since A solved 10.
    EXPECT_EQ(A.Run({"win", "10"}).Text, QStringLiteral("11 0"));
    EXPECT_EQ(B.Run({"win", "20"}).Text, QStringLiteral("11 0"));
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), Flags(Solved + QSet<int>{10, 20}));

    // New game in A. B still has 0 to 10 and 20 in memory, but they were solved before the new game: its
    // next win keeps only that win, and B learns that the rest was cleared.
    EXPECT_EQ(A.Run({"reset"}).Kind, "none");
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), Flags({}));
    // B's win is a level it had solved before too: won after the new game, it is stored.
    EXPECT_EQ(B.Run({"win", "3"}).Text, QStringLiteral("0 0"));
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), Flags({3}));
    EXPECT_EQ(B.Run({"flags"}).Text, Flags({3}));
    // C has not written since it read the flags at start-up: those are what its first win compares with.
    EXPECT_EQ(C.Run({"win", "30"}).Text, QStringLiteral("0 0"));
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), Flags({3, 30}));
    EXPECT_EQ(C.Run({"flags"}).Text, Flags({3, 30}));

    // Wins after the new game, in either copy, all stay.
    EXPECT_EQ(A.Run({"win", "0"}).Text, QStringLiteral("1 0"));
    EXPECT_EQ(B.Run({"win", "21"}).Text, QStringLiteral("1 0"));
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), Flags({0, 3, 21, 30}));
}
