// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EasyReg.h"

#include <QString>
#include <memory>

class QSettings;

// What the settings store asks of the storage beneath it. Each platform has one: the registry on Windows
// (Registry.cpp), INI files elsewhere (SettingsPath.cpp names the file of a key, IniFile.cpp reads it and
// replaces it). The lock that keeps other processes out while a key changes is SettingsLock.h's.

// The root a key lies under, as this platform names it: the registry root, or the folder that holds the
// root's files. Empty when the root cannot be opened here.
QString RootKeyOf(TEasyReg::TRootKey Root);

// Where a key lies: the full registry path, or the INI file. Empty when RootKey is empty. KeyPath is the
// composed "Software\<company>\<program>\<version>\"; the names are those it was composed of.
QString KeyLocation(const QString& RootKey, const QString& KeyPath, const QString& Company,
                    const QString& Program, const QString& Version);

// The lock file of the key stored at Location.
QString LockNameOf(const QString& Location);
// Makes what must exist before the lock of the key at Location can be taken, as an operation would make it.
void PrepareKeyLock(const QString& Location);

// The key opened for one operation, closed again when it goes out of scope.
class TOpenKey
{
public:
    enum TMode { omRead, omWrite };

    // RootKey and KeyPath as the store resolved them; Location as KeyLocation gives it. A key opened for
    // writing holds its lock until it is closed. Raises ERegistryException for storage that exists but
    // cannot be read.
    TOpenKey(const QString& RootKey, const QString& KeyPath, const QString& Location, TMode Mode);
    ~TOpenKey();
    TOpenKey(const TOpenKey&) = delete;
    TOpenKey& operator=(const TOpenKey&) = delete;

    bool Opened() const { return FSettings != nullptr; }
    QSettings& Settings() { return *FSettings; }
    // True when a write may be tried: what an early look can tell without writing.
    bool Writable() const;
    // Writes everything set so far through to storage; false when that failed.
    bool Flush();

private:
    struct TState; // what the platform's storage keeps while the key is open
    std::unique_ptr<TState> FState;
    QSettings* FSettings = nullptr;
};
