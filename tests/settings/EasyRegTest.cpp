// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store as its callers see it: the names that form its key, the three operations and their
// errors, and the events.

#include "ProbeProcess.h"
#include "StoreCases.h"
#include "TempSettings.h"

#include <QSignalSpy>
#include <functional>

using EasyRegTest = TempSettings;

// Each row expects the message for the first blank name in company, program, version order, so a
// blank company is reported even when the program or version is also blank, and a blank version is
// reported only once the other two are set.
TEST_F(EasyRegTest, BlankNamesAreRefusedInOrderBeforeAnythingIsCreated)
{
    struct TCase
    {
        QString Company, Program, Version;
        QString Message;
    };
    // Blanks mixes a NUL, control characters, a tab, line breaks and spaces; the rows expect it to
    // be refused like an empty name, so a name made only of such characters counts as blank.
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
        // Every operation in Operations must raise the same exception and text for the row, so the
        // name check comes before anything else each operation does.
        for (const auto& [Name, Operation] : Operations) {
            const TRaised Raised = RaisedBy([&, Op = Operation] { Op(Reg); });
            EXPECT_EQ(Raised.Kind, "TEasyRegException") << Name << " with " << Case.Message.toStdString();
            EXPECT_EQ(Raised.Text, Case.Message) << Name;
        }
    }
    // Checked once after all rows and operations: no refused call, read or write, may create the
    // configuration folder.
    EXPECT_FALSE(QFileInfo::exists(Path("config"))) << "a refused name must not create the key";

    // A fresh store has no names at all.
    TEasyReg Fresh;
    // A default-constructed store uses the local-machine root and, with no names set, raises the
    // same message as the all-empty row.
    EXPECT_EQ(Fresh.RegBaseKey(), TEasyReg::bkHKEY_LOCAL_MACHINE);
    EXPECT_EQ(RaisedBy([&] { Fresh.HasValue(QStringLiteral("x")); }).Text, "Zelmor");
}

TEST_F(EasyRegTest, EveryOperationOpensOrCreatesTheKey)
{
    // The cases include reads and an empty value name, so even a read with nothing to find must
    // create the key's file.
    const std::vector<std::pair<const char*, std::function<void()>>> Cases = {
        {"ReadText of an absent value", [&] { EXPECT_EQ(Reg.ReadText(QStringLiteral("Nivel")), QString()); }},
        {"HasValue of an absent value", [&] { EXPECT_FALSE(Reg.HasValue(QStringLiteral("Nivel"))); }},
        {"HasValue with an empty name", [&] { EXPECT_FALSE(Reg.HasValue(QString())); }},
        {"WriteText of empty text", [&] { Reg.WriteText(QStringLiteral("Nivel"), QString()); }},
    };
    for (const auto& [Name, Operation] : Cases) {
        // Removing the folder before each case means the file can exist afterwards only because
        // that one operation created it.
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
    // Binary holds every code point from 0 to 255, including NUL and control characters, and the
    // last value checks a 200000-character string.
    QString Binary;
    for (int Code = 0; Code < 256; ++Code)
        Binary += QChar(Code);
    // Several values imitate the syntax of Qt's INI format (@Variant, @ByteArray, quotes, commas,
    // sections); each must come back as the same plain text, not reinterpreted.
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
    // The two bytes C3 A3 are the UTF-8 encoding of the accented letter, written directly with no
    // escaping.
    EXPECT_TRUE(ReadFile(GameFile()).contains("Linguagem=Vers\xC3\xA3o\n"));
}

TEST_F(EasyRegTest, AWrittenValueIsSeenAtOnceByAnotherProcess)
{
    const QString Value = QString::fromUtf8("PARABÉNS! ç ã\rlinha 2");
    Reg.WriteText(QStringLiteral("Linguagem"), Value);

    TProbeProcess Probe;
    // The probe starts after the write, in its own process, so it can only see the value through
    // the file on disk, line breaks and accents included.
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
    // Each case blocks key creation differently: the user configuration folder placed under a
    // regular file, a folder where the settings file belongs, or the machine-wide folder placed
    // under a regular file with the local-machine root selected.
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
        // Both obstructions are cleared first so one case's blocker cannot cause the next case's
        // failure.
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
    // An empty value name fails as a write that could not create the value, not as a blank-name
    // error.
    EXPECT_EQ(RaisedBy([&] { Reg.WriteText(QString(), QStringLiteral("x")); }).Text, NotCreated);
}

TEST_F(EasyRegTest, AValueThatIsNotTextRaisesTheRegistryError)
{
    // Lines as they may stand in a settings file, and what ReadText makes of them.
    struct TCase
    {
        QByteArray Line;
        QString Text; // empty: not text
    };
    // Rows with empty Text must raise the type error; an unquoted "a, b" is a list in the INI
    // format while the quoted one is text, and "@@" stands for a literal leading @.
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
        // StorageLocation follows the version just set, so the file written here is exactly the
        // one the store reads next.
        WriteFile(Reg.StorageLocation(), Content);
        EXPECT_TRUE(Reg.HasValue(QStringLiteral("V"))) << Case.Line.toStdString();
        const TRaised Raised = RaisedBy([&] { EXPECT_EQ(Reg.ReadText(QStringLiteral("V")), Case.Text); });
        if (Case.Text.isEmpty()) {
            EXPECT_EQ(Raised.Kind, "ERegistryException") << Case.Line.toStdString();
            EXPECT_EQ(Raised.Text, "Invalid data type for 'V'");
        } else {
            EXPECT_EQ(Raised.Kind, "none") << Case.Line.toStdString();
        }
        // Also holds for the rows that raise: a failed read never rewrites the file.
        EXPECT_EQ(ReadFile(Reg.StorageLocation()), Content) << "reading must leave the file as it is";
    }
}

TEST_F(EasyRegTest, APropertyChangeTakesEffectAtTheNextCall)
{
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("PT"));
    // The company change takes effect at the next call without reopening, so the value written
    // under the old company is not visible.
    Reg.SetCompanyName(QStringLiteral("Outra"));
    EXPECT_FALSE(Reg.HasValue(QStringLiteral("Linguagem")));
    Reg.WriteText(QStringLiteral("Linguagem"), QStringLiteral("UK"));
    // KeyPath joins the three names with backslashes after "Software" and ends with a backslash.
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

TEST_F(EasyRegTest, DispatchRaisesTheEventOfItsMessage)
{
    QSignalSpy Created(&Reg, &TEasyReg::OnCreate);
    QSignalSpy Activated(&Reg, &TEasyReg::OnActivate);
    QSignalSpy Destroyed(&Reg, &TEasyReg::OnDestroy);
    // Of the nine dispatched messages, which include 6 twice, the spies expect one create, two
    // activate and one destroy event, so at least five raise none of the spied events.
    for (unsigned Message : {0u, 1u, 2u, 3u, 5u, 6u, 6u, 7u, 0x10u})
        Reg.Dispatch(Message);
    ASSERT_EQ(Created.count(), 1);
    EXPECT_EQ(Activated.count(), 2);
    EXPECT_EQ(Destroyed.count(), 1);
    // The event's only argument is a pointer to the store that dispatched it.
    EXPECT_EQ(Created.at(0).at(0).value<TEasyReg*>(), &Reg);
    // Dispatching events must not create or touch any settings file.
    EXPECT_FALSE(QFileInfo::exists(Path("config"))) << "events touch no settings";
}
