// The stored progress against real processes: one killed at random moments while it writes.

#include "ProbeProcess.h"
#include "Progress.h"
#include "TempSettings.h"
#include "WinningProcess.h"

#include <QSet>
#include <QThread>
#include <iostream>
#include <random>

class ProgressProcessTest : public TempSettings
{
protected:
    void SetUp() override
    {
        TempSettings::SetUp();
        // Working copies left by killed processes stay inside the test's folder.
        UseOwnTemporaryFolder();
    }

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
    int KilledWhilePlaying = 0;
    for (int Round = 0; Round < 40; ++Round) {
        TProbeWinner Winner(Reg);
        ASSERT_TRUE(Winner.Start());
        QThread::msleep(Delay(Random));
        Winner.Kill();
        const QList<int> Stored = Winner.StoredWins();
        Wins += Stored.size();
        KilledWhilePlaying += Stored.isEmpty() ? 0 : 1;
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
    std::cout << "[          ] " << Wins << " wins stored in 40 rounds, " << KilledWhilePlaying
              << " rounds killed while winning\n";
}
