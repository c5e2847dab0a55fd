// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The locks of settings keys, one lock file per key, kept in one table for the whole process: a lock is
// taken against every other process, and taking it again in the thread that holds it (a TEasyRegLock, then
// a write inside it) is counted, not waited for.

// Takes the lock file Name, waiting a few seconds at most for another process to let it go; false when it
// could not be taken.
bool TakeLock(const QString& Name);
// Lets go of one taking of the lock file Name; the file goes with the last.
void ReleaseLock(const QString& Name);

// One hold of a key's lock, let go when it goes out of scope.
class TLockHold
{
public:
    explicit TLockHold(const QString& Name) : FName(Name), FHeld(TakeLock(Name)) {}
    ~TLockHold()
    {
        if (FHeld)
            ReleaseLock(FName);
    }
    TLockHold(const TLockHold&) = delete;
    TLockHold& operator=(const TLockHold&) = delete;

    bool Held() const { return FHeld; }

private:
    QString FName;
    bool FHeld;
};
