// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EasyReg.h"

#include "SettingsStorage.h"

#include <QSettings>
#include <QVariant>

namespace {

const char* const ValueNotCreated = "Erro: Valor não criado";

// Blank: nothing left once the characters 0 to 32 are stripped from both ends.
bool IsBlank(const QString& Text)
{
    for (QChar C : Text)
        if (C.unicode() > 32)
            return false;
    return true;
}

// A value as QSettings hands it back is text only when it is a string; a list, a byte array, a number kept
// as a number, a geometry value or an unreadable "@Variant(...)" is not.
QString AsText(const QVariant& Value, const QString& Name)
{
    if (Value.metaType().id() != QMetaType::QString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return Value.toString();
}

} // namespace

TEasyReg::TEasyReg(QObject* Parent) : QObject(Parent) {}

void TEasyReg::ComposeKeyPath()
{
    if (IsBlank(FCompanyName))
        throw TEasyRegException(QStringLiteral("Zelmor"));
    if (IsBlank(FProgramName))
        throw TEasyRegException(QStringLiteral("Zelmor X"));
    if (IsBlank(FProgramVersion))
        throw TEasyRegException(QString::fromUtf8("Versão 0"));
    FKeyPath =
        QStringLiteral("Software\\") + FCompanyName + u'\\' + FProgramName + u'\\' + FProgramVersion + u'\\';
}

void TEasyReg::ResolveRootKey()
{
    FRootKey = RootKeyOf(FRegBaseKey);
}

QString TEasyReg::StorageLocation()
{
    ComposeKeyPath();
    ResolveRootKey();
    return KeyLocation(FRootKey, FKeyPath, FCompanyName, FProgramName, FProgramVersion);
}

void TEasyReg::WriteText(const QString& Name, const QString& Value)
{
    emit Accessing(this, acWriteText, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File, TOpenKey::omWrite);
    bool Written = false;
    if (Key.Opened() && !Name.isEmpty() && Key.Writable()) {
        QSettings& Settings = Key.Settings();
        const QVariant Stored = Settings.value(Name);
        if (Settings.contains(Name) && Stored.metaType().id() == QMetaType::QString &&
            Stored.toString() == Value) {
            // Already stored just so (the language at every start): nothing to replace, nothing to sync.
            Written = true;
        } else {
            Settings.setValue(Name, Value);
            Written = Key.Flush();
        }
    }
    if (!Written || !Key.Settings().contains(Name))
        throw TEasyRegException(QString::fromUtf8(ValueNotCreated));
}

QString TEasyReg::ReadText(const QString& Name)
{
    emit Accessing(this, acReadText, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File, TOpenKey::omRead);
    if (!Key.Opened() || Name.isEmpty() || !Key.Settings().contains(Name))
        return QString();
    return AsText(Key.Settings().value(Name), Name);
}

bool TEasyReg::HasValue(const QString& Name)
{
    emit Accessing(this, acHasValue, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File, TOpenKey::omRead);
    return Key.Opened() && !Name.isEmpty() && Key.Settings().contains(Name);
}

void TEasyReg::Dispatch(unsigned Message)
{
    switch (Message) {
    case 1:
        emit OnCreate(this);
        break;
    case 6:
        emit OnActivate(this);
        break;
    case 2:
        emit OnDestroy(this);
        break;
    default:
        break;
    }
}
