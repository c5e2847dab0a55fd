// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TextError.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <stdexcept>

// A failure of the settings storage itself: a value that is not text, a settings file that cannot be read.
class ERegistryException : public ETextError
{
public:
    using ETextError::ETextError;
};

// The store's own refusals: a blank company, program or version name, or a value that could not be written.
class TEasyRegException : public ERegistryException
{
public:
    using ERegistryException::ERegistryException;
};

// Named text values of one program, kept under a key made of a company name, a program name and a version.
//
// On Windows the key is the registry key <root>\Software\<company>\<program>\<version>\ and every value is
// a REG_SZ string. Elsewhere the key is one INI file (UTF-8) per root, company, program and version:
//
//   bkHKEY_CURRENT_USER     $XDG_CONFIG_HOME (default ~/.config)/<company>/<program>/<version>.ini
//   bkHKEY_LOCAL_MACHINE    <first of $XDG_CONFIG_DIRS, default /etc/xdg>/<company>/<program>/<version>.ini
//   bkHKEY_CLASSES_ROOT     $XDG_CONFIG_HOME/.HKEY_CLASSES_ROOT/<company>/<program>/<version>.ini
//   bkHKEY_USERS            <first of $XDG_CONFIG_DIRS>/.HKEY_USERS/<company>/<program>/<version>.ini
//   bkHKEY_CURRENT_CONFIG   <first of
//   $XDG_CONFIG_DIRS>/.HKEY_CURRENT_CONFIG/<company>/<program>/<version>.ini
//
// In the folder and file names each name keeps its blanks; "%", "/" and NUL and a leading "." are written
// as %25, %2F, %00 and %2E, so a name never leaves its folder, never nests, and never meets a root's folder.
//
// Every operation composes the key from the properties as they are at that moment, opens the key (creating
// what is missing, also when it only reads or tests), does its one thing, writes through to storage and
// closes again: nothing stays open between calls, and a value written is on disk when WriteText returns.
// Every operation sees the storage as it is at that moment, never what this process read of it before. A
// write of an INI file holds the lock file beside it while it reads the file, changes the one value and
// replaces the whole file by a rename, so the file on disk is always either the old one or the new one.
class TEasyReg : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TRootKey RegBaseKey READ RegBaseKey WRITE SetRegBaseKey)
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName)
    Q_PROPERTY(QString ProgramName READ ProgramName WRITE SetProgramName)
    Q_PROPERTY(QString ProgramVersion READ ProgramVersion WRITE SetProgramVersion)

public:
    enum TRootKey : std::uint8_t {
        bkHKEY_LOCAL_MACHINE,
        bkHKEY_CLASSES_ROOT,
        bkHKEY_CURRENT_USER,
        bkHKEY_USERS,
        bkHKEY_CURRENT_CONFIG
    };
    Q_ENUM(TRootKey)

    // What an operation is about to do; see Accessing.
    enum TAccess : std::uint8_t { acWriteText, acReadText, acHasValue };
    Q_ENUM(TAccess)

    explicit TEasyReg(QObject* Parent = nullptr);

    TRootKey RegBaseKey() const { return FRegBaseKey; }
    void SetRegBaseKey(TRootKey Value) { FRegBaseKey = Value; }
    QString CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QString& Value) { FCompanyName = Value; }
    QString ProgramName() const { return FProgramName; }
    void SetProgramName(const QString& Value) { FProgramName = Value; }
    QString ProgramVersion() const { return FProgramVersion; }
    void SetProgramVersion(const QString& Value) { FProgramVersion = Value; }

    // Stores Value as the text value Name. Raises TEasyRegException "Erro: Valor não criado" when the value
    // is not there afterwards: storage that cannot be created or written, an empty Name, or a lock beside
    // the settings file that another process keeps for longer than the few seconds a write waits for it.
    void WriteText(const QString& Name, const QString& Value);
    // The text of value Name; empty text when it is absent or the key cannot be opened. Raises
    // ERegistryException for a value that is not text (see docs/settings.md).
    QString ReadText(const QString& Name);
    // True when value Name exists, whatever its type. An empty Name is false without a lookup.
    bool HasValue(const QString& Name);

    // The key path the latest operation composed: "Software\<company>\<program>\<version>\".
    QString KeyPath() const { return FKeyPath; }
    // Where the key for the current properties lies: the INI file, or the full registry path on Windows.
    // Raises like the operations when a name is blank.
    QString StorageLocation();

    // Window messages 1 (creation), 6 (activation) and 2 (destruction) raise OnCreate, OnActivate and
    // OnDestroy; any other message does nothing. The store has no window, so only a caller that hands it a
    // message by hand reaches these.
    void Dispatch(unsigned Message);

signals:
    void OnCreate(TEasyReg* Sender);
    void OnActivate(TEasyReg* Sender);
    void OnDestroy(TEasyReg* Sender);
    // Emitted at the start of every operation, before anything is opened: lets an owner log or watch the
    // order in which settings are touched.
    void Accessing(TEasyReg* Sender, TEasyReg::TAccess Access, const QString& Name);

private:
    void ComposeKeyPath();
    void ResolveRootKey();

    // The root as this platform names it: the registry root, or the folder that holds the root's files.
    // Empty when the root cannot be opened here.
    QString FRootKey;
    TRootKey FRegBaseKey = bkHKEY_LOCAL_MACHINE;
    QString FCompanyName;
    QString FProgramVersion;
    QString FProgramName;
    QString FKeyPath;
};

// Keeps the key of a store locked against every other process for as long as it lives, so that reading a
// value and writing what follows from it are one step for them (the progress record adds the levels another
// copy of the game solved this way). The key is the one the store's properties name when the lock is taken;
// the store's own operations on it, in the thread that took the lock, go on without waiting for it. Taking
// the lock waits a few seconds at most, like a write: Locked() tells whether it was taken. Raises like the
// operations when a name is blank.
class TEasyRegLock
{
public:
    explicit TEasyRegLock(TEasyReg& Reg);
    ~TEasyRegLock();
    TEasyRegLock(const TEasyRegLock&) = delete;
    TEasyRegLock& operator=(const TEasyRegLock&) = delete;

    bool Locked() const { return FLocked; }

private:
    QString FLockName;
    bool FLocked = false;
};
