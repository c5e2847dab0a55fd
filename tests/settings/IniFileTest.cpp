// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A key's INI file as the store reads, checks and replaces it: every call sees the file on disk now, a
// write that fails leaves the file and the process as they were, a damaged file is left as it is.

#include "ProbeProcess.h"
#include "StoreCases.h"
#include "TempSettings.h"

#include <QDateTime>
#include <sys/stat.h>
#include <unistd.h>

using IniFileTest = TempSettings;

TEST_F(IniFileTest, AReadOnlySettingsFileRefusesTheWrite)
{
    // The probe runs unprivileged when this test runs as root, whom file permissions do not bind.
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    const QByteArray Before = ReadFile(GameFile());
    OpenToOtherUsers();
    ASSERT_TRUE(QFile::setPermissions(GameFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TProbeProcess Probe;
    if (!StartSettingsProbe(Probe, Reg, true))
        GTEST_SKIP() << "no way to run the probe unprivileged (setpriv)";

    EXPECT_EQ(Probe.Run({"write", "Clicks", "4"}).Text, NotCreated);
    const TRaised Read = Probe.Run({"read", "Clicks"});
    EXPECT_EQ(Read.Kind, "none") << Read.Text.toStdString();
    EXPECT_EQ(Read.Text, "3") << "the refused value must not show up later";
    EXPECT_EQ(ReadFile(GameFile()), Before);
}

TEST_F(IniFileTest, AWriteThatFailsHalfwayLeavesNoTraceInTheProcess)
{
    // A file-size limit makes storing a long value fail in the middle of writing, even for root.
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    const QByteArray Before = ReadFile(GameFile());
    TProbeProcess Probe;
    ASSERT_TRUE(StartSettingsProbe(Probe, Reg));
    ASSERT_EQ(Probe.Run({"limit-file-size", "65536"}).Kind, "none");
    const QString Long(200000, u'1');

    for (const char* Name : {"Clicks", "NiveisF"}) {
        const TRaised Raised = Probe.Run({"write", Name, Long});
        EXPECT_EQ(Raised.Kind, "TEasyRegException") << Name;
        EXPECT_EQ(Raised.Text, NotCreated) << Name;
    }
    // The process goes on with what is stored, never with the value that failed.
    EXPECT_EQ(Probe.Run({"read", "Clicks"}).Text, "3");
    EXPECT_EQ(Probe.Run({"has", "NiveisF"}).Text, "false");
    EXPECT_EQ(ReadFile(GameFile()), Before);
    EXPECT_EQ(Probe.Run({"write", "Clicks", "4"}).Kind, "none") << "a short value still fits";
    EXPECT_EQ(Stored(QStringLiteral("Clicks")), "4");
    EXPECT_EQ(Stored(QStringLiteral("NiveisF")), "<absent>");
}

TEST_F(IniFileTest, AnUnreadableSettingsFileIsReportedAtEveryCallAndLeftAsItIs)
{
    // One process reads the file, then finds it unreadable, then readable again.
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    const QByteArray Before = ReadFile(GameFile());
    OpenToOtherUsers();
    TProbeProcess Probe;
    if (!StartSettingsProbe(Probe, Reg, true))
        GTEST_SKIP() << "no way to run the probe unprivileged (setpriv)";
    ASSERT_EQ(Probe.Run({"read", "Clicks"}).Text, "3");

    const auto Readable = QFile::permissions(GameFile());
    ASSERT_TRUE(QFile::setPermissions(GameFile(), QFile::Permissions()));
    const QString CannotBeRead = QStringLiteral("The settings file '%1' cannot be read").arg(GameFile());
    for (const QStringList& Command :
         {QStringList{"read", "Clicks"}, QStringList{"has", "Clicks"}, QStringList{"write", "Clicks", "4"}}) {
        const TRaised Raised = Probe.Run(Command);
        EXPECT_EQ(Raised.Kind, "ERegistryException") << Command.join(' ').toStdString();
        EXPECT_EQ(Raised.Text, CannotBeRead) << Command.join(' ').toStdString();
    }
    ASSERT_TRUE(QFile::setPermissions(GameFile(), Readable));
    EXPECT_EQ(ReadFile(GameFile()), Before);
    EXPECT_EQ(Probe.Run({"read", "Clicks"}).Text, "3");
}

TEST_F(IniFileTest, EveryCallSeesTheFileAsItIsOnDiskNow)
{
    // Another hand rewrites the file between two calls, keeping its size and its time of change.
    const auto Rewrite = [&](const QByteArray& From, const QByteArray& To) {
        ASSERT_EQ(From.size(), To.size());
        const QDateTime Changed = QFileInfo(GameFile()).lastModified();
        QByteArray Bytes = ReadFile(GameFile());
        ASSERT_TRUE(Bytes.contains(From)) << Bytes.toStdString();
        WriteFile(GameFile(), Bytes.replace(From, To));
        QFile File(GameFile());
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        ASSERT_TRUE(File.setFileTime(Changed, QFileDevice::FileModificationTime));
    };
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT"));
    ASSERT_EQ(Reg.ReadText(QStringLiteral("Clicks")), "3");

    Rewrite("Clicks=3", "Clicks=4");
    EXPECT_EQ(Reg.ReadText(QStringLiteral("Clicks")), "4");

    // A write keeps what changed beside it.
    Rewrite("Clicks=4", "Clicks=5");
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("UK"));
    EXPECT_EQ(ReadFile(GameFile()), "[General]\nClicks=5\nLinguagem=UK\n");

    Rewrite("Linguagem=UK", "[Linguagem U");
    const QString Damaged =
        QStringLiteral("The settings file '%1' is damaged; it was left as it is").arg(GameFile());
    for (const auto& [Name, Operation] : Operations)
        EXPECT_EQ(RaisedBy([&, Op = Operation] { Op(Reg); }).Text, Damaged) << Name;

    Rewrite("[Linguagem U", "Linguagem=UK");
    EXPECT_EQ(Reg.ReadText(QStringLiteral("Linguagem")), "UK");
}

TEST_F(IniFileTest, AWriteReplacesTheFileWholeInsteadOfRewritingIt)
{
    // A second name for the file as it is: a write must leave that one alone and put a new file in place,
    // so that a crash in the middle of it can never leave a file that is half old and half new.
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    const QByteArray Before = ReadFile(GameFile());
    ASSERT_EQ(
        ::link(QFile::encodeName(GameFile()).constData(), QFile::encodeName(Path("old.ini")).constData()), 0);
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("4"));
    EXPECT_EQ(ReadFile(Path("old.ini")), Before);
    EXPECT_EQ(ReadFile(GameFile()), "[General]\nClicks=4\n");
    EXPECT_FALSE(QFileInfo::exists(GameFile() + ".lock"));
}

TEST_F(IniFileTest, AValueWrittenAgainUnchangedLeavesTheFileAsItIs)
{
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT"));
    ASSERT_EQ(
        ::link(QFile::encodeName(GameFile()).constData(), QFile::encodeName(Path("same.ini")).constData()),
        0);
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT"));
    struct stat Game
    {
    }, Same{};
    ASSERT_EQ(::stat(QFile::encodeName(GameFile()).constData(), &Game), 0);
    ASSERT_EQ(::stat(QFile::encodeName(Path("same.ini")).constData(), &Same), 0);
    EXPECT_EQ(Game.st_ino, Same.st_ino) << "the file was replaced";
    // A value of another type, or other text, is written as always.
    WriteFile(GameFile(), "[General]\nLinguagem=@ByteArray(PT)\n");
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT"));
    EXPECT_EQ(ReadFile(GameFile()), "[General]\nLinguagem=PT\n");
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("UK"));
    EXPECT_EQ(ReadFile(GameFile()), "[General]\nLinguagem=UK\n");
}

TEST_F(IniFileTest, WorkingCopiesLeftByAKilledProcessAreSweptAway)
{
    UseOwnTemporaryFolder();
    const QDateTime TwoHoursAgo = QDateTime::currentDateTime().addSecs(-7200);
    const QStringList Old = {"zelmor-settings-7-AbCdEf.ini", "zelmor-settings-7-AbCdEf.ini.lock",
                             ".zelmor-settings-9-UvWxYz.ini"};
    const QStringList Kept = {"zelmor-settings-8-GhIjKl.ini", "zelmor-other-1-MnOpQr.ini"};
    for (const QString& Name : Old + Kept) {
        WriteFile(Path("tmp/" + Name), "[General]\n");
        if (Old.contains(Name)) {
            QFile File(Path("tmp/" + Name));
            ASSERT_TRUE(File.open(QIODevice::ReadWrite));
            ASSERT_TRUE(File.setFileTime(TwoHoursAgo, QFileDevice::FileModificationTime));
        }
    }
    // The sweep runs once per process, at its first operation.
    TProbeProcess Probe;
    ASSERT_TRUE(StartSettingsProbe(Probe, Reg));
    ASSERT_EQ(Probe.Run({"has", "Clicks"}).Kind, "none");
    QStringList Left = QDir(Path("tmp")).entryList(QDir::Files | QDir::Hidden);
    Left.sort();
    EXPECT_EQ(Left, QStringList({"zelmor-other-1-MnOpQr.ini", "zelmor-settings-8-GhIjKl.ini"}));
}

TEST_F(IniFileTest, ADamagedSettingsFileIsReportedAndLeftAsItIs)
{
    const std::vector<QByteArray> Contents = {
        "[General]\nNiveisF=0101\n[broken\nClicks=3\n",
        "[General]\nClicks=3\na line without an equals sign\n",
        QByteArray("\x00\xff\xfe[[\x01\x02\n=\n", 10),
    };
    int Index = 0;
    for (const QByteArray& Content : Contents) {
        Reg.SetProgramVersion(QString::number(++Index));
        const QString File = Reg.StorageLocation();
        WriteFile(File, Content);
        for (const auto& [Name, Operation] : Operations) {
            const TRaised Raised = RaisedBy([&, Op = Operation] { Op(Reg); });
            EXPECT_EQ(Raised.Kind, "ERegistryException") << Name << " case " << Index;
            EXPECT_EQ(Raised.Text,
                      QStringLiteral("The settings file '%1' is damaged; it was left as it is").arg(File));
        }
        EXPECT_EQ(ReadFile(File), Content) << "case " << Index;
    }

    // Once mended, the file is read again.
    WriteFile(Reg.StorageLocation(), "[General]\nClicks=3\n");
    EXPECT_EQ(Reg.ReadText(QStringLiteral("Clicks")), "3");
}

// Reading a readable settings file needs nothing but that file: when the temporary folder takes no working
// copy (missing, not a folder, read-only), the copy is made beside the settings file and removed again.
TEST_F(IniFileTest, ATemporaryFolderThatTakesNoCopyStopsNothing)
{
    Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3"));
    const QString Folder = QFileInfo(GameFile()).absolutePath();
    OpenToOtherUsers();
    WriteFile(Path("a-file"), "not a folder");
    // The settings folder and its file may be written by the unprivileged probe, as a user's own are;
    // tmp/ is made read-only for it.
    const auto Open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& Up : {Path("config"), Path("config/Zelmor"), Folder})
        ASSERT_TRUE(QFile::setPermissions(Up, Open | QFile::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(GameFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                      QFile::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(Path("tmp"), Open));

    struct TCase
    {
        const char* Name;
        QString TemporaryFolder;
        bool Unprivileged;
    };
    const TCase Cases[] = {
        {"missing", Path("nonexistent"), false},
        {"a file", Path("a-file"), false},
        {"read-only", Path("tmp"), true},
    };
    for (const TCase& Case : Cases) {
        qputenv("TMPDIR", Case.TemporaryFolder.toLocal8Bit());
        TProbeProcess Probe;
        if (!StartSettingsProbe(Probe, Reg, Case.Unprivileged))
            GTEST_SKIP() << "no way to run the probe unprivileged (setpriv)";
        const auto Answer = [&](const QStringList& Command) {
            const TRaised Raised = Probe.Run(Command);
            return QString::fromStdString(Raised.Kind) + u' ' + Raised.Text;
        };
        EXPECT_EQ(Answer({"read", "Clicks"}), "none 3") << Case.Name;
        EXPECT_EQ(Answer({"has", "Clicks"}), "none true") << Case.Name;
        EXPECT_EQ(Answer({"write", "Clicks", "4"}), "none ") << Case.Name;
        EXPECT_EQ(Answer({"read", "Clicks"}), "none 4") << Case.Name;
        EXPECT_EQ(Answer({"write", "Clicks", "3"}), "none ") << Case.Name;
        EXPECT_EQ(QDir(Folder).entryList(QDir::Files | QDir::Hidden), QStringList({"2.ini"}))
            << Case.Name << ": no working copy is left behind";
    }

    // When neither folder takes a copy, the message names both, never an empty name.
    ASSERT_TRUE(QFile::setPermissions(Folder, Open));
    qputenv("TMPDIR", Path("nonexistent").toLocal8Bit());
    TProbeProcess Probe;
    ASSERT_TRUE(StartSettingsProbe(Probe, Reg, true));
    const TRaised Raised = Probe.Run({"read", "Clicks"});
    EXPECT_EQ(Raised.Kind, "ERegistryException");
    EXPECT_EQ(Raised.Text,
              QStringLiteral("The settings file '%1' cannot be read: no working copy can be made "
                             "in '%2' nor in '%3'")
                  .arg(GameFile(), Path("nonexistent"), Folder));
}
