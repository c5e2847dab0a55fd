// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsLock.h"

#include "EasyReg.h"
#include "SettingsStorage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <map>
#include <memory>

namespace {

// How long taking the lock of a key waits for another process to let it go, and after how long a lock whose
// owner cannot be told alive counts as left behind. A write holds the lock for a few milliseconds.
constexpr int LockWaitMs = 3000;
constexpr int StaleLockMs = 10000;
// After how long an empty lock file counts as left behind: see RemoveIfOwnerless.
constexpr int OwnerlessLockMs = 1500;

// A lock file that is empty: its owner was killed between making the file and writing its name into it.
// QLockFile would take it for a live lock until it is StaleLockMs old, and every write would fail until
// then; but the window is where a lock taker reads the machine's names, long enough for a killed game to
// hit it now and then, while a live owner fills its file within milliseconds. So an empty lock file older
// than OwnerlessLockMs is removed, under QLockFile's own removal lock, as QLockFile removes a stale one.
void RemoveIfOwnerless(const QString& Name)
{
    const QFileInfo Info(Name);
    if (!Info.isFile() || Info.size() != 0 ||
        Info.lastModified().msecsTo(QDateTime::currentDateTime()) < OwnerlessLockMs)
        return;
    QLockFile Removing(Name + QStringLiteral(".rmlock"));
    if (!Removing.tryLock(0))
        return;
    const QFileInfo Again(Name);
    if (Again.isFile() && Again.size() == 0 && Again.lastModified() == Info.lastModified())
        QFile::remove(Name);
}

// Locks of keys this process holds, by lock file name, with the thread that holds each and how many times it
// took it.
struct THeldLock
{
    std::unique_ptr<QLockFile> File;
    int Count = 0;
    Qt::HANDLE Thread = nullptr;
};

QMutex HeldLocksMutex;
std::map<QString, THeldLock> HeldLocks;

} // namespace

bool TakeLock(const QString& Name)
{
    {
        QMutexLocker Guard(&HeldLocksMutex);
        const auto Found = HeldLocks.find(Name);
        if (Found != HeldLocks.end() && Found->second.Thread == QThread::currentThreadId()) {
            ++Found->second.Count;
            return true;
        }
    }
    // QLockFile removes a lock whose owner on this machine has ended, or that is older than StaleLockMs; a
    // folder in the lock's place, or a lock that stays taken, makes the wait end unlocked. Its own wait
    // sleeps longer and longer, up to seconds, which lets a busy writer in another process take the lock
    // again and again in between; short pauses of random length give every writer its turn.
    auto File = std::make_unique<QLockFile>(Name);
    File->setStaleLockTime(StaleLockMs);
    QElapsedTimer Waited;
    Waited.start();
    while (!File->tryLock(0)) {
        if (File->error() != QLockFile::LockFailedError || Waited.hasExpired(LockWaitMs))
            return false;
        RemoveIfOwnerless(Name);
        QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
    }
    QMutexLocker Guard(&HeldLocksMutex);
    HeldLocks[Name] = {std::move(File), 1, QThread::currentThreadId()};
    return true;
}

void ReleaseLock(const QString& Name)
{
    QMutexLocker Guard(&HeldLocksMutex);
    const auto Found = HeldLocks.find(Name);
    if (Found != HeldLocks.end() && --Found->second.Count == 0) {
        Found->second.File->unlock();
        HeldLocks.erase(Found);
    }
}

TEasyRegLock::TEasyRegLock(TEasyReg& Reg)
{
    const QString Location = Reg.StorageLocation();
    if (Location.isEmpty())
        return;
    PrepareKeyLock(Location);
    FLockName = LockNameOf(Location);
    FLocked = TakeLock(FLockName);
}

TEasyRegLock::~TEasyRegLock()
{
    if (FLocked)
        ReleaseLock(FLockName);
}
