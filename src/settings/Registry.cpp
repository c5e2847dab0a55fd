// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsStorage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>

// A key kept in the Windows registry, reached through QSettings' native format (built on Windows only).

QString RootKeyOf(TEasyReg::TRootKey Root)
{
    switch (Root) {
    case TEasyReg::bkHKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case TEasyReg::bkHKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case TEasyReg::bkHKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case TEasyReg::bkHKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        // HKEY_CURRENT_CONFIG, and any value outside the enumeration: QSettings has no way in.
        return QString();
    }
}

QString KeyLocation(const QString& RootKey, const QString& KeyPath, const QString&, const QString&,
                    const QString&)
{
    return RootKey.isEmpty() ? QString() : RootKey + u'\\' + KeyPath;
}

QString LockNameOf(const QString& Location)
{
    // One in the temporary folder, named after the key.
    return QDir::tempPath() + QStringLiteral("/zelmor-settings-") +
           QString::fromLatin1(
               QCryptographicHash::hash(Location.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".lock");
}

void PrepareKeyLock(const QString&)
{
    // The temporary folder is there already.
}

struct TOpenKey::TState
{
    std::unique_ptr<QSettings> FRegistry;
};

TOpenKey::TOpenKey(const QString& RootKey, const QString& KeyPath, const QString&, TMode)
    : FState(std::make_unique<TState>())
{
    // QSettings reaches only the roots it knows by name; an empty RootKey is one it cannot open.
    if (RootKey.isEmpty())
        return;
    QString Path = RootKey + u'\\' + KeyPath;
    Path.chop(1);
    FState->FRegistry = std::make_unique<QSettings>(Path, QSettings::NativeFormat);
    // Any access opens the key, creating what is missing.
    FState->FRegistry->childKeys();
    if (FState->FRegistry->status() == QSettings::NoError)
        FSettings = FState->FRegistry.get();
}

TOpenKey::~TOpenKey() = default;

bool TOpenKey::Writable() const
{
    return FSettings->isWritable();
}

bool TOpenKey::Flush()
{
    // The registry takes every value as it is set; QSettings keeps nothing back for later.
    FSettings->sync();
    return FSettings->status() == QSettings::NoError;
}
