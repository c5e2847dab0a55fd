// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsStorage.h"

#include <QDir>
#include <QStandardPaths>

// Where a key's INI file lies: one file per root, company, program and version, in the folders of the XDG
// base directory rules, each name one folder or file name of its own.

namespace {

// One name as one folder or file name: it may not climb out of its folder, nest, or start with the dot
// that marks the folders of the less common roots.
QString FileNamePart(const QString& Name)
{
    QString Part;
    Part.reserve(Name.size());
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const QChar C = Name.at(i);
        if (C == u'%')
            Part += u"%25";
        else if (C == u'/')
            Part += u"%2F";
        else if (C.isNull())
            Part += u"%00";
        else if (C == u'.' && i == 0)
            Part += u"%2E";
        else
            Part += C;
    }
    return Part;
}

// The machine-wide configuration folder: the first absolute entry of XDG_CONFIG_DIRS, else /etc/xdg.
QString SystemConfigFolder()
{
    const QStringList Dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString& Dir : Dirs)
        if (QDir::isAbsolutePath(Dir))
            return QDir::cleanPath(Dir);
    return QStringLiteral("/etc/xdg");
}

// The user's configuration folder: XDG_CONFIG_HOME, or ~/.config when it is unset or, against the rule for
// these variables, not an absolute path.
QString UserConfigFolder()
{
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::isAbsolutePath(Folder) ? Folder : QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

QString RootKeyOf(TEasyReg::TRootKey Root)
{
    switch (Root) {
    case TEasyReg::bkHKEY_LOCAL_MACHINE:
        return SystemConfigFolder();
    case TEasyReg::bkHKEY_CLASSES_ROOT:
        return UserConfigFolder() + QStringLiteral("/.HKEY_CLASSES_ROOT");
    case TEasyReg::bkHKEY_CURRENT_USER:
        return UserConfigFolder();
    case TEasyReg::bkHKEY_USERS:
        return SystemConfigFolder() + QStringLiteral("/.HKEY_USERS");
    case TEasyReg::bkHKEY_CURRENT_CONFIG:
        return SystemConfigFolder() + QStringLiteral("/.HKEY_CURRENT_CONFIG");
    default:
        return QString();
    }
}

QString KeyLocation(const QString& RootKey, const QString&, const QString& Company, const QString& Program,
                    const QString& Version)
{
    if (RootKey.isEmpty())
        return QString();
    return RootKey + u'/' + FileNamePart(Company) + u'/' + FileNamePart(Program) + u'/' +
           FileNamePart(Version) + QStringLiteral(".ini");
}
