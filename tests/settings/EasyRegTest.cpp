#include "ProbeProcess.h"
#include "TempSettings.h"

#include <QDateTime>
#include <QSignalSpy>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The three operations, so a case can be checked against each of them.
const std::vector<std::pair<const char*, std::function<void(TEasyReg&)>>> Operations = {
    {"WriteText", [](TEasyReg& R) { R.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT")); }},
    {"ReadText", [](TEasyReg& R) { R.ReadText(QStringLiteral("Linguagem")); }},
    {"HasValue", [](TEasyReg& R) { R.HasValue(QStringLiteral("Linguagem")); }},
};

const QString NotCreated = QString::fromUtf8("Erro: Valor não criado");

} // namespace

using EasyRegTest = TempSettings;

TEST_F(EasyRegTest, BlankNamesAreRefusedInOrderBeforeAnythingIsCreated)
{
    struct TCase
    {
        QString Company, Program, Version;
        QString Message;
    };
    const QString Blanks = QString(QChar(0)) + QStringLiteral("\x01\t\r\n ") + QChar(32);
    const std::vector<TCase> Cases = {
        {"", "", "", "Zelmor"},
        {Blanks, "Zelmor Soko", "2", "Zelmor"},
        {"", "", "2", "Zelmor"},
        {"Zelmor", "  ", "", "Zelmor X"},
        {"Zelmor", Blanks, "2", "Zelmor X"},
        {"Zelmor", "Zelmor Soko", "", QString::fromUtf8("Versão 0")},
        {"Zelmor", "Zelmor Soko", "\t", QString::fromUtf8("Versão 0")},
    };
    for (const TCase& Case : Cases) {
        Reg.SetCompanyName(Case.Company);
        Reg.SetProgramName(Case.Program);
        Reg.SetProgramVersion(Case.Version);
        for (const auto& [Name, Operation] : Operations) {
            const TRaised Raised = RaisedBy([&, Op = Operation] { Op(Reg); });
            EXPECT_EQ(Raised.Kind, "TEasyRegException") << Name << " with " << Case.Message.toStdString();
            EXPECT_EQ(Raised.Text, Case.Message) << Name;
        }
    }
    EXPECT_FALSE(QFileInfo::exists(Path("config"))) << "a refused name must not create the key";

    // A fresh store has no names at all.
    TEasyReg Fresh;
    EXPECT_EQ(Fresh.RegBaseKey(), TEasyReg::bkHKEY_LOCAL_MACHINE);
    EXPECT_EQ(RaisedBy([&] { Fresh.HasValue(QStringLiteral("x")); }).Text, "Zelmor");
}

TEST_F(EasyRegTest, NamesEnterThePathUntrimmed)
{
    Reg.SetCompanyName(QStringLiteral(" Zelmor "));
    Reg.SetProgramName(QString::fromUtf8("Zelmor Soko\u00A0"));
    EXPECT_FALSE(Reg.HasValue(QStringLiteral("Linguagem")));
    EXPECT_EQ(Reg.KeyPath(), QString::fromUtf8("Software\\ Zelmor \\Zelmor Soko\u00A0\\2\\"));
    const QString File = Path(QString::fromUtf8("config/ Zelmor /Zelmor Soko\u00A0/2.ini"));
    EXPECT_EQ(Reg.StorageLocation(), File);
    EXPECT_TRUE(QFileInfo(File).isFile());
}

TEST_F(EasyRegTest, EveryOperationOpensOrCreatesTheKey)
{
    const std::vector<std::pair<const char*, std::function<void()>>> Cases = {
        {"ReadText of an absent value", [&] { EXPECT_EQ(Reg.ReadText(QStringLiteral("Nivel")), QString()); }},
        {"HasValue of an absent value", [&] { EXPECT_FALSE(Reg.HasValue(QStringLiteral("Nivel"))); }},
        {"HasValue with an empty name", [&] { EXPECT_FALSE(Reg.HasValue(QString())); }},
        {"WriteText of empty text", [&] { Reg.WriteText(QStringLiteral("Nivel"), QString()); }},
    };
    for (const auto& [Name, Operation] : Cases) {
        QDir(Path("config")).removeRecursively();
        Operation();
        EXPECT_TRUE(QFileInfo(GameFile()).isFile()) << Name;
    }
    // The empty text written last is a value like any other.
    EXPECT_TRUE(Reg.HasValue(QStringLiteral("Nivel")));
    EXPECT_EQ(Reg.ReadText(QStringLiteral("Nivel")), QString());
}

TEST_F(EasyRegTest, TextSurvivesARoundTripExactly)
{
    QString Binary;
    for (int Code = 0; Code < 256; ++Code)
        Binary += QChar(Code);
    const std::vector<QString> Values = {
        QStringLiteral("PT"),
        QString::fromUtf8("Os niveis já foram todos resolvidos.\rSeleciona um nível"),
        QStringLiteral("  blanks at both ends  "),
        QStringLiteral("a, b"),
        QStringLiteral("\"quoted\"; x=y [General] \\ / %"),
        QStringLiteral("@Variant(not really)"),
        QStringLiteral("@ByteArray(plain text)"),
        QStringLiteral("\n\r\n"),
        Binary,
        QString(200000, u'1'),
    };
    for (const QString& Value : Values) {
        Reg.WriteText(QStringLiteral("Value"), Value);
        EXPECT_EQ(Stored(QStringLiteral("Value")), Value) << Value.left(40).toStdString();
    }
    // The file is UTF-8.
    Reg.WriteText(QStringLiteral("Linguagem"), QString::fromUtf8("Versão"));
    EXPECT_TRUE(ReadFile(GameFile()).contains("Linguagem=Vers\xC3\xA3o\n"));
}

TEST_F(EasyRegTest, AWrittenValueIsSeenAtOnceByAnotherProcess)
{
    const QString Value = QString::fromUtf8("PARABÉNS! ç ã\rlinha 2");
    Reg.WriteText(QStringLiteral("Linguagem"), Value);

    TProbeProcess Probe;
    ASSERT_TRUE(StartSettingsProbe(Probe, Reg));
    const TRaised Read = Probe.Run({"read", "Linguagem"});
    EXPECT_EQ(Read.Kind, "none") << Read.Text.toStdString();
    EXPECT_EQ(Read.Text, Value);
}

TEST_F(EasyRegTest, AFailedWriteReportsValueNotCreatedAndKeepsWhatIsStored)
{
    struct TCase
    {
        const char* Name;
        std::function<void()> Block;
    };
    const std::vector<TCase> Cases = {
        {"configuration folder below a regular file",
         [&] {
             WriteFile(Path("plain"), "not a folder");
             qputenv("XDG_CONFIG_HOME", Path("plain/config").toLocal8Bit());
         }},
        {"folder in place of the settings file", [&] { QDir().mkpath(GameFile() + "/inside"); }},
        {"machine-wide root that cannot be written",
         [&] {
             WriteFile(Path("plain"), "not a folder");
             qputenv("XDG_CONFIG_DIRS", Path("plain/xdg").toLocal8Bit());
             Reg.SetRegBaseKey(TEasyReg::bkHKEY_LOCAL_MACHINE);
         }},
    };
    for (const TCase& Case : Cases) {
        Reset();
        QDir(Path("config")).removeRecursively();
        QFile::remove(Path("plain"));
        Case.Block();
        const TRaised Raised =
            RaisedBy([&] { Reg.WriteText(QStringLiteral("Clicks"), QStringLiteral("3")); });
        EXPECT_EQ(Raised.Kind, "TEasyRegException") << Case.Name;
        EXPECT_EQ(Raised.Text, NotCreated) << Case.Name;
        // A key that cannot be opened reads as empty.
        EXPECT_FALSE(Reg.HasValue(QStringLiteral("Clicks"))) << Case.Name;
        EXPECT_EQ(Reg.ReadText(QStringLiteral("Clicks")), QString()) << Case.Name;
        // Whatever stood in the way is still there as it was.
        if (QFileInfo::exists(Path("plain"))) {
            EXPECT_EQ(ReadFile(Path("plain")), "not a folder") << Case.Name;
        } else {
            EXPECT_TRUE(QDir(GameFile() + "/inside").exists()) << Case.Name;
        }
    }

    // An empty name can never be created.
    Reset();
    EXPECT_EQ(RaisedBy([&] { Reg.WriteText(QString(), QStringLiteral("x")); }).Text, NotCreated);
}

TEST_F(EasyRegTest, AReadOnlySettingsFileRefusesTheWrite)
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

TEST_F(EasyRegTest, AWriteThatFailsHalfwayLeavesNoTraceInTheProcess)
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

TEST_F(EasyRegTest, AnUnreadableSettingsFileIsReportedAtEveryCallAndLeftAsItIs)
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

TEST_F(EasyRegTest, EveryCallSeesTheFileAsItIsOnDiskNow)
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

TEST_F(EasyRegTest, AWriteWaitsForTheLockBesideTheFileAFewSecondsAtMost)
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

TEST_F(EasyRegTest, AWriteReplacesTheFileWholeInsteadOfRewritingIt)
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

TEST_F(EasyRegTest, AValueWrittenAgainUnchangedLeavesTheFileAsItIs)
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

TEST_F(EasyRegTest, WorkingCopiesLeftByAKilledProcessAreSweptAway)
{
    UseOwnTemporaryFolder();
    const QDateTime TwoHoursAgo = QDateTime::currentDateTime().addSecs(-7200);
    const QStringList Old = {"zelmor-settings-7-AbCdEf.ini", "zelmor-settings-7-AbCdEf.ini.lock"};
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
    QStringList Left = QDir(Path("tmp")).entryList(QDir::Files);
    Left.sort();
    EXPECT_EQ(Left, QStringList({"zelmor-other-1-MnOpQr.ini", "zelmor-settings-8-GhIjKl.ini"}));
}

TEST_F(EasyRegTest, AValueThatIsNotTextRaisesTheRegistryError)
{
    // Lines as they may stand in a settings file, and what ReadText makes of them.
    struct TCase
    {
        QByteArray Line;
        QString Text; // empty: not text
    };
    const std::vector<TCase> Cases = {
        {"V=@ByteArray(abc)", {}},
        {"V=@Variant(\\0\\0\\0\\x2\\0\\0\\0*)", {}}, // an int, 42
        {"V=@Variant(garbage)", {}},
        {"V=@Invalid()", {}},
        {"V=@Rect(1 2 3 4)", {}},
        {"V=a, b", {}}, // a list
        {"V=42", "42"},
        {"V=@String(x)", "x"},
        {"V=\"a, b\"", "a, b"},
        {"V=@@Variant(x)", "@Variant(x)"},
    };
    int Index = 0;
    for (const TCase& Case : Cases) {
        // A folder per case, so every case is a file this process has never read.
        Reg.SetProgramVersion(QString::number(++Index));
        const QByteArray Content = "[General]\n" + Case.Line + "\n";
        WriteFile(Reg.StorageLocation(), Content);
        EXPECT_TRUE(Reg.HasValue(QStringLiteral("V"))) << Case.Line.toStdString();
        const TRaised Raised = RaisedBy([&] { EXPECT_EQ(Reg.ReadText(QStringLiteral("V")), Case.Text); });
        if (Case.Text.isEmpty()) {
            EXPECT_EQ(Raised.Kind, "ERegistryException") << Case.Line.toStdString();
            EXPECT_EQ(Raised.Text, "Invalid data type for 'V'");
        } else {
            EXPECT_EQ(Raised.Kind, "none") << Case.Line.toStdString();
        }
        EXPECT_EQ(ReadFile(Reg.StorageLocation()), Content) << "reading must leave the file as it is";
    }
}

TEST_F(EasyRegTest, ADamagedSettingsFileIsReportedAndLeftAsItIs)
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

TEST_F(EasyRegTest, APropertyChangeTakesEffectAtTheNextCall)
{
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT"));
    Reg.SetCompanyName(QStringLiteral("Outra"));
    EXPECT_FALSE(Reg.HasValue(QStringLiteral("Linguagem")));
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("UK"));
    EXPECT_EQ(Reg.KeyPath(), "Software\\Outra\\Zelmor Soko\\2\\");

    Reg.SetCompanyName(QStringLiteral("Zelmor"));
    EXPECT_EQ(Reg.ReadText(QStringLiteral("Linguagem")), "PT");
    EXPECT_TRUE(ReadFile(Path("config/Outra/Zelmor Soko/2.ini")).contains("Linguagem=UK"));
    EXPECT_TRUE(ReadFile(GameFile()).contains("Linguagem=PT"));

    // The folders are looked up again at every call too.
    qputenv("XDG_CONFIG_HOME", Path("elsewhere").toLocal8Bit());
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("UK"));
    EXPECT_TRUE(ReadFile(Path("elsewhere/Zelmor/Zelmor Soko/2.ini")).contains("Linguagem=UK"));
    EXPECT_TRUE(ReadFile(GameFile()).contains("Linguagem=PT"));
}

TEST_F(EasyRegTest, EachRootHasItsOwnFile)
{
    const std::vector<std::pair<TEasyReg::TRootKey, QString>> Roots = {
        {TEasyReg::bkHKEY_LOCAL_MACHINE, "system/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_CLASSES_ROOT, "config/.HKEY_CLASSES_ROOT/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_CURRENT_USER, "config/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_USERS, "system/.HKEY_USERS/Zelmor/Zelmor Soko/2.ini"},
        {TEasyReg::bkHKEY_CURRENT_CONFIG, "system/.HKEY_CURRENT_CONFIG/Zelmor/Zelmor Soko/2.ini"},
    };
    for (const auto& [Root, File] : Roots) {
        Reg.SetRegBaseKey(Root);
        EXPECT_EQ(Reg.StorageLocation(), Path(File));
        Reg.WriteText(QStringLiteral("Root"), File);
    }
    for (const auto& [Root, File] : Roots) {
        Reg.SetRegBaseKey(Root);
        EXPECT_EQ(Reg.ReadText(QStringLiteral("Root")), File);
    }

    // Without a usable XDG_CONFIG_HOME the user's files go to ~/.config, and without a usable
    // XDG_CONFIG_DIRS the machine's go to /etc/xdg.
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(Reg.StorageLocation(), Path("home/.config/Zelmor/Zelmor Soko/2.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Reg.StorageLocation(), Path("home/.config/Zelmor/Zelmor Soko/2.ini"));
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_LOCAL_MACHINE);
    qputenv("XDG_CONFIG_DIRS", "relative:");
    EXPECT_EQ(Reg.StorageLocation(), "/etc/xdg/Zelmor/Zelmor Soko/2.ini");
    qputenv("XDG_CONFIG_DIRS", ("relative:" + Path("first") + ":" + Path("second")).toLocal8Bit());
    EXPECT_EQ(Reg.StorageLocation(), Path("first/Zelmor/Zelmor Soko/2.ini"));
}

TEST_F(EasyRegTest, ANameStaysOneFolderInsideItsRoot)
{
    const std::vector<std::pair<QString, QString>> Cases = {
        {"..", "%2E."},   {"../../x", "%2E.%2F..%2Fx"}, {".HKEY_USERS", "%2EHKEY_USERS"},
        {"a/b", "a%2Fb"}, {"100%", "100%25"},           {"a.b\\c", "a.b\\c"},
    };
    for (const auto& [Company, Folder] : Cases) {
        Reg.SetCompanyName(Company);
        EXPECT_EQ(Reg.StorageLocation(), Path("config/" + Folder + "/Zelmor Soko/2.ini"))
            << Company.toStdString();
        Reg.WriteText(QStringLiteral("Company"), Company);
        EXPECT_EQ(Reg.ReadText(QStringLiteral("Company")), Company);
    }
}

TEST_F(EasyRegTest, DispatchRaisesTheEventOfItsMessage)
{
    QSignalSpy Created(&Reg, &TEasyReg::OnCreate);
    QSignalSpy Activated(&Reg, &TEasyReg::OnActivate);
    QSignalSpy Destroyed(&Reg, &TEasyReg::OnDestroy);
    for (unsigned Message : {0u, 1u, 2u, 3u, 5u, 6u, 6u, 7u, 0x10u})
        Reg.Dispatch(Message);
    ASSERT_EQ(Created.count(), 1);
    EXPECT_EQ(Activated.count(), 2);
    EXPECT_EQ(Destroyed.count(), 1);
    EXPECT_EQ(Created.at(0).at(0).value<TEasyReg*>(), &Reg);
    EXPECT_FALSE(QFileInfo::exists(Path("config"))) << "events touch no settings";
}
