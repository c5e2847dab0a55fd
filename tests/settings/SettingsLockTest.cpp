// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lock beside a key's INI file, which other processes' writes wait for.

#include "ProbeProcess.h"
#include "StoreCases.h"
#include "TempSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <optional>
#include <thread>

using SettingsLockTest = TempSettings;

TEST_F(SettingsLockTest, AWriteWaitsForTheLockBesideTheFileAFewSecondsAtMost)
{
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    const QByteArray Before = ReadFile(GameFile());
    const QString Lock = GameFile() + QStringLiteral(".lock");
    struct TCase
    {
        const char* Name;
        std::function<void(TProbeProcess& Holder)> Block;
        bool Writes;         // false: the write gives up
        int NotBeforeMs = 0; // how old the lock is at least when the write goes through
    };
    QDateTime LockMade;
    const auto HoldLock = [&](TProbeProcess& Holder) {
        ASSERT_TRUE(StartSettingsProbe(Holder, Reg));
        ASSERT_EQ(Holder.Run({"lock"}).Text, "true");
    };
    const auto UnknownLock = [&](const QByteArray& Content, const QDateTime& Changed) {
        LockMade = Changed;
        WriteFile(Lock, Content);
        QFile File(Lock);
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        ASSERT_TRUE(File.setFileTime(Changed, QFileDevice::FileModificationTime));
    };
    const std::vector<TCase> Cases = {
        {"a folder in the lock's place", [&](TProbeProcess&) { QDir().mkpath(Lock + "/inside"); }, false},
        {"a lock another process holds", HoldLock, false},
        {"a lock whose owner was killed",
         [&](TProbeProcess& Holder) {
             HoldLock(Holder);
             Holder.Kill();
             ASSERT_TRUE(QFileInfo::exists(Lock));
         },
         true},
        // Left by an owner killed before it wrote its name: taken over once it is a second and a half old,
        // not before (a live owner writes its name within milliseconds).
        {"an empty lock file, just made",
         [&](TProbeProcess&) { UnknownLock("", QDateTime::currentDateTime()); }, true, 1500},
        // Whose owner cannot be told: it may still be alive, until the lock is ten seconds old.
        {"a lock file of unknown content, just made",
         [&](TProbeProcess&) { UnknownLock("?", QDateTime::currentDateTime()); }, false},
        {"a lock file of unknown content, left an hour ago",
         [&](TProbeProcess&) { UnknownLock("?", QDateTime::currentDateTime().addSecs(-3600)); }, true},
    };
    for (const TCase& Case : Cases) {
        TProbeProcess Holder;
        Case.Block(Holder);
        TProbeProcess Writer;
        ASSERT_TRUE(StartSettingsProbe(Writer, Reg));
        // The answer must come well before a hang could be told from a slow machine.
        const TRaised Raised = Writer.Run({"write", "Clicks", "4"}, 15000);
        if (Case.Writes) {
            EXPECT_EQ(Raised.Kind, "none") << Case.Name << ": " << Raised.Text.toStdString();
            EXPECT_EQ(Stored(QStringLiteral("Clicks")), "4") << Case.Name;
            if (Case.NotBeforeMs > 0) {
                EXPECT_GE(LockMade.msecsTo(QFileInfo(GameFile()).lastModified()), Case.NotBeforeMs)
                    << Case.Name;
            }
        } else {
            EXPECT_EQ(Raised.Kind, "TEasyRegException") << Case.Name;
            EXPECT_EQ(Raised.Text, NotCreated) << Case.Name;
            EXPECT_EQ(ReadFile(GameFile()), Before) << Case.Name;
            // The writer goes on: it still reads, and writes again once the way is clear.
            EXPECT_EQ(Writer.Run({"read", "Clicks"}).Text, "3") << Case.Name;
            Holder.Kill();
            QDir(Lock).removeRecursively();
            QFile::remove(Lock);
            EXPECT_EQ(Writer.Run({"write", "Clicks", "4"}).Kind, "none") << Case.Name;
        }
        Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
        EXPECT_FALSE(QFileInfo::exists(Lock)) << Case.Name << ": no lock is left behind";
    }
}

// A key's lock keeps other threads of the same process out too: only the thread that holds it goes on
// without waiting. A second thread's lock waits until the first lets go, or gives up after a few seconds.
TEST_F(SettingsLockTest, AnotherThreadWaitsForTheLockAsAnotherProcessDoes)
{
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    for (const int HoldMs : {400, 5000}) {
        SCOPED_TRACE(HoldMs);
        QElapsedTimer Clock;
        Clock.start();
        std::optional<TEasyRegLock> First(std::in_place, Reg);
        ASSERT_TRUE(First->Locked());
        {
            // Taking it again in the same thread is counted, not waited for.
            const TEasyRegLock Again(Reg);
            EXPECT_TRUE(Again.Locked());
            EXPECT_LT(Clock.elapsed(), 300);
        }
        bool SecondLocked = false;
        qint64 SecondAt = 0;
        std::thread Second([&] {
            TEasyReg Other;
            Other.SetCompanyName(Reg.CompanyName());
            Other.SetProgramName(Reg.ProgramName());
            Other.SetProgramVersion(Reg.ProgramVersion());
            Other.SetRegBaseKey(Reg.RegBaseKey());
            const TEasyRegLock Lock(Other);
            SecondLocked = Lock.Locked();
            SecondAt = Clock.elapsed();
        });
        QThread::msleep(HoldMs);
        const qint64 ReleasedAt = Clock.elapsed();
        First.reset();
        Second.join();
        if (HoldMs < 1000) {
            EXPECT_TRUE(SecondLocked);
            EXPECT_GE(SecondAt, ReleasedAt) << "the second thread had the lock while the first held it";
        } else {
            EXPECT_FALSE(SecondLocked) << "after " << SecondAt << " ms";
            EXPECT_LT(SecondAt, ReleasedAt);
        }
        EXPECT_FALSE(QFileInfo::exists(GameFile() + QStringLiteral(".lock")));
    }
}
