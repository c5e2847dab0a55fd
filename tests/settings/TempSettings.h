// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../support/TextPrinters.h"
#include "EasyReg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

// What an operation raised: the exception's class and text, or "none".
struct TRaised
{
    std::string Kind;
    QString Text;
};

inline TRaised RaisedBy(const std::function<void()>& Operation)
{
    try {
        Operation();
    } catch (const TEasyRegException& E) {
        return {"TEasyRegException", E.Message()};
    } catch (const ERegistryException& E) {
        return {"ERegistryException", E.Message()};
    }
    return {"none", QString()};
}

// Every test gets its own configuration folders inside a fresh temporary folder (the user's under config/,
// the machine's under system/, a home under home/), so no test reads or writes real settings; and a store
// named like the game's.
class TempSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        for (const char* Name : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "TMPDIR"})
            FSavedEnv[Name] = qgetenv(Name);
        Reset();
    }

    // Back to the folders and names every test starts with.
    void Reset()
    {
        qputenv("HOME", Path("home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Path("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", Path("system").toLocal8Bit());
        Reg.SetCompanyName(QStringLiteral("Zelmor"));
        Reg.SetProgramName(QStringLiteral("Zelmor Soko"));
        Reg.SetProgramVersion(QStringLiteral("2"));
        Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    }

    void TearDown() override
    {
        for (const auto& [Name, Value] : FSavedEnv)
            if (Value.isNull())
                qunsetenv(Name.c_str());
            else
                qputenv(Name.c_str(), Value);
    }

    // Gives every process of the test (this one and the probes it starts) the temporary folder tmp/.
    void UseOwnTemporaryFolder()
    {
        ASSERT_TRUE(QDir().mkpath(Path("tmp")));
        qputenv("TMPDIR", Path("tmp").toLocal8Bit());
    }

    // Lets another user reach the folders (not the files) of this test and write in its temporary folder:
    // for a probe that runs unprivileged.
    void OpenToOtherUsers()
    {
        const auto Open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(FTemp.path(), Open));
        UseOwnTemporaryFolder();
        ASSERT_TRUE(QFile::setPermissions(Path("tmp"), Open | QFile::WriteGroup | QFile::WriteOther));
    }

    QString Path(const QString& Relative) const { return FTemp.filePath(Relative); }
    // Where the game's values lie for the current user.
    QString GameFile() const { return Path(QStringLiteral("config/Zelmor/Zelmor Soko/2.ini")); }

    static QByteArray ReadFile(const QString& File)
    {
        QFile F(File);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    static void WriteFile(const QString& File, const QByteArray& Bytes)
    {
        QDir().mkpath(QFileInfo(File).absolutePath());
        QFile F(File);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(F.write(Bytes), Bytes.size());
    }

    // A value under Reg's key as a fresh store reads it.
    QString Stored(const QString& Name) const
    {
        TEasyReg Other;
        Other.SetCompanyName(Reg.CompanyName());
        Other.SetProgramName(Reg.ProgramName());
        Other.SetProgramVersion(Reg.ProgramVersion());
        Other.SetRegBaseKey(Reg.RegBaseKey());
        return Other.HasValue(Name) ? Other.ReadText(Name) : QStringLiteral("<absent>");
    }

    TEasyReg Reg;

private:
    QTemporaryDir FTemp;
    std::map<std::string, QByteArray> FSavedEnv;
};
