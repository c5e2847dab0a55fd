// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Progress.h"

#include "../settings/TempSettings.h"

#include <QStringList>
#include <functional>

namespace {

// One '0' for each level, LevelCount characters in all, which is the flag text of a store where
// nothing is solved.
const QString AllUnsolved(LevelCount, u'0');

// Pads Start to LevelCount characters with Rest. For example, Flags("11") is "11" followed by
// LevelCount - 2 zeros, and Flags("", u'1') is every level solved.
QString Flags(const QString& Start, QChar Rest = u'0')
{
    return Start + QString(LevelCount - Start.size(), Rest);
}

} // namespace

// The game's store in a temporary folder, the record over it, and the settings accesses in the order they
// happen ("Has NiveisF", "Read Completo", "Write Clicks", ...).
class ProgressTest : public TempSettings
{
protected:
    // The base SetUp runs first so that Reg is ready before its signal is connected. Each access
    // Reg announces is then recorded as a verb and a name, such as "Read Clicks".
    void SetUp() override
    {
        TempSettings::SetUp();
        QObject::connect(&Reg, &TEasyReg::Accessing,
                         [this](TEasyReg*, TEasyReg::TAccess Access, const QString& Name) {
                             // Verbs is indexed by the TAccess value, so its order has to match
                             // the enumerators' values.
                             static const char* const Verbs[] = {"Write", "Read", "Has"};
                             Accesses << QString::fromLatin1(Verbs[Access]) + u' ' + Name;
                         });
    }

    // Stores values the way an earlier run would have left them.
    void Store(const std::vector<std::pair<QString, QString>>& Values)
    {
        // A second TEasyReg given the same four names reaches the same store as Reg. Only Reg's
        // signal is connected, so these writes never show up in Accesses.
        TEasyReg Earlier;
        Earlier.SetCompanyName(Reg.CompanyName());
        Earlier.SetProgramName(Reg.ProgramName());
        Earlier.SetProgramVersion(Reg.ProgramVersion());
        Earlier.SetRegBaseKey(Reg.RegBaseKey());
        for (const auto& [Name, Value] : Values)
            Earlier.WriteText(Name, Value);
    }

    // Progress works through Reg, so every access it makes is recorded by the handler connected in
    // SetUp.
    TProgress Progress{Reg};
    QStringList Accesses;
};

TEST_F(ProgressTest, StartUpOnAnEmptyStoreWritesTheStartingValues)
{
    // The start level text is already "0" before LoadProgress has run.
    EXPECT_EQ(Progress.StartLevelText(), "0") << "before any load";
    const TLoadedProgress Loaded = Progress.LoadProgress();
    EXPECT_EQ(Loaded.StartLevelText, "0");
    EXPECT_FALSE(Loaded.Completed);
    // For each of the three values, LoadProgress first asks whether it is there and, finding it
    // absent, writes the starting value. The values are handled in a fixed order.
    EXPECT_EQ(Accesses, QStringList({"Has NiveisF", "Write NiveisF", "Has Completo", "Write Completo",
                                     "Has Clicks", "Write Clicks"}));
    EXPECT_EQ(Stored("NiveisF"), AllUnsolved);
    EXPECT_EQ(Stored("Completo"), "0");
    EXPECT_EQ(Stored("Clicks"), "0");
    // Loading writes none of the level keys. Stored gives "<absent>" for a name that is not in the
    // store.
    for (const char* Name : {"Nivel", "NivelMax", "NivelSeguinte"})
        EXPECT_EQ(Stored(Name), "<absent>") << Name;
    EXPECT_EQ(Progress.ClickCount(), 0);
    // Without a new game, MaxLevel is LevelCount. After ResetProgress it becomes 0, as
    // NivelMaxIsWrittenOnlyAfterNewGame shows.
    EXPECT_EQ(Progress.MaxLevel(), LevelCount);
    EXPECT_EQ(Progress.SolvedText(), AllUnsolved);
}

TEST_F(ProgressTest, StartUpReadsStoredProgress)
{
    struct TCase
    {
        const char* Name;
        QString NiveisF, Completo, Clicks;
        QString StartLevel;
        bool Completed;
        int ClickCount;
    };
    // The start level is the first '0' in the flags, or "0" when there is none. "11111" gives 5,
    // and "1101" gives 2. Completo counts as completed for "1" and "10" but not for "" or " 1".
    // Clicks accepts blanks and a sign, and reads "010" as ten.
    const std::vector<TCase> Cases = {
        {"levels 0 to 4 solved", Flags("11111"), "0", "12", "5", false, 12},
        {"every level solved, not completed", Flags("", u'1'), "0", "0", "0", false, 0},
        {"completed with levels left", Flags("1101"), "1", "0", "2", true, 0},
        {"Completo 10", AllUnsolved, "10", "0", "0", true, 0},
        {"Completo empty", AllUnsolved, "", "0", "0", false, 0},
        {"Completo blank then 1", AllUnsolved, " 1", "0", "0", false, 0},
        {"other flag characters count as solved", Flags("1x?1 0"), "0", "0", "5", false, 0},
        {"too long: the extra characters are ignored", Flags("", u'1') + "000", "0", "0", "0", false, 0},
        {"too short: the levels past its end are unsolved", "111", "0", "0", "3", false, 0},
        {"empty", "", "0", "0", "0", false, 0},
        {"Clicks with blanks and a sign", AllUnsolved, "0", " -7 ", "0", false, -7},
        {"Clicks with a leading zero is decimal", AllUnsolved, "0", "010", "0", false, 10},
    };
    for (const TCase& Case : Cases) {
        // Each case gets its own key through the program version, so nothing from the case before
        // carries over.
        Reset();
        Reg.SetProgramVersion(Case.Name); // a key of its own per case
        Store({{"NiveisF", Case.NiveisF}, {"Completo", Case.Completo}, {"Clicks", Case.Clicks}});
        // Only LoadProgress's own accesses are compared, not the writes made by Store.
        Accesses.clear();

        const TLoadedProgress Loaded = Progress.LoadProgress();
        EXPECT_EQ(Loaded.StartLevelText, Case.StartLevel) << Case.Name;
        EXPECT_EQ(Progress.StartLevelText(), Case.StartLevel) << Case.Name;
        EXPECT_EQ(Loaded.Completed, Case.Completed) << Case.Name;
        EXPECT_EQ(Progress.ClickCount(), Case.ClickCount) << Case.Name;
        EXPECT_EQ(Accesses, QStringList({"Has NiveisF", "Read NiveisF", "Has Completo", "Read Completo",
                                         "Has Clicks", "Read Clicks"}))
            << Case.Name;
        for (int n = 0; n < LevelCount; ++n) {
            // The expected flag is the stored character at n, or '0' past the end of a short text.
            // In "1x?1 0", levels 1 and 2 hold 'x' and '?', so IsSolved is false for them. Yet
            // they are passed over as the start level, which is 5, the first '0'.
            const QString Expected = n < Case.NiveisF.size() ? Case.NiveisF.mid(n, 1) : "0";
            // An ASSERT failure here leaves the whole test, so the cases after it do not run.
            ASSERT_EQ(Progress.SolvedFlags()[n], Expected) << Case.Name << ", level " << n;
            ASSERT_EQ(Progress.IsSolved(n), Expected == "1") << Case.Name << ", level " << n;
        }
        // Loading writes only values that are absent. A stored text that is too short, too long or
        // empty is read but left as it is.
        EXPECT_EQ(Stored("NiveisF"), Case.NiveisF) << "start-up rewrites nothing that is there";
    }
}

// Every value here must be refused: the empty text, trailing letters, 2147483648 (one past the
// largest int), a fraction and a hexadecimal form.
TEST_F(ProgressTest, AClicksValueThatIsNoNumberStopsStartUpWithAConversionError)
{
    // Decimal only: "0x10" is no number here.
    for (const QString& Clicks :
         {QStringLiteral("abc"), QString(), QStringLiteral("12x"), QStringLiteral("2147483648"),
          QStringLiteral("1.5"), QStringLiteral("0x10")}) {
        Reset();
        // The key is derived from a hash of the value, so each value gets a store of its own.
        Reg.SetProgramVersion(QStringLiteral("v") + QString::number(qHash(Clicks)));
        Store({{"NiveisF", Flags("11")}, {"Completo", "0"}, {"Clicks", Clicks}});
        try {
            Progress.LoadProgress();
            ADD_FAILURE() << "no error for Clicks '" << Clicks.toStdString() << "'";
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(), QStringLiteral("'%1' is not a valid integer value").arg(Clicks));
        }
        // The click count stays 0 because the failing step is the Clicks read, which comes after
        // the flags were read and the start level was set.
        EXPECT_EQ(Progress.ClickCount(), 0);
        EXPECT_EQ(Progress.NextUnsolved(), 2) << "the flags were loaded before the failing step";
        EXPECT_EQ(Progress.StartLevelText(), "2") << "and so was the start level";
        EXPECT_EQ(Stored("Clicks"), Clicks) << "the stored value stays";
    }
}

TEST_F(ProgressTest, MarkSolvedStoresExactlyOneFlagPerLevelAndOffersTheLowestUnsolved)
{
    // Seven '1's, fewer than LevelCount. The flags past the seventh count as unsolved.
    Store({{"NiveisF", "1111111"}, {"Completo", "0"}, {"Clicks", "0"}}); // too short
    Progress.LoadProgress();
    Accesses.clear();
    // MarkSolved reads the stored flags again before it writes, so it follows the Has, Read, Write
    // order asserted below.
    TSolvedLevel Next = Progress.MarkSolved("9");
    // The stored flags are read first, for what another copy of the game may have changed.
    EXPECT_EQ(Accesses, QStringList({"Has NiveisF", "Read NiveisF", "Write NiveisF"}));
    EXPECT_EQ(Next.NextLevelText, "7");
    EXPECT_FALSE(Next.AllSolved);
    // Levels 0 to 6 come from the store and 9 from the win. Levels 7 and 8 stay '0', and the text
    // is padded to one flag per level.
    EXPECT_EQ(Stored("NiveisF"), Flags("1111111001"));

    // Solving 8 while 7 is unsolved offers 7, not 9.
    EXPECT_EQ(Progress.MarkSolved("8").NextLevelText, "7");
    EXPECT_TRUE(Progress.IsSolved(8));

    // A stored text that is too long is cut to one flag per level by the next win.
    Store({{"NiveisF", Flags("", u'1') + "0000"}});
    Progress.LoadProgress();
    Next = Progress.MarkSolved("0");
    // With no '0' within LevelCount, the win reports AllSolved and offers "0" as the next level.
    EXPECT_TRUE(Next.AllSolved);
    EXPECT_EQ(Next.NextLevelText, "0");
    EXPECT_EQ(Stored("NiveisF"), Flags("", u'1'));
}

// A NiveisF that is not text (a hand edit with a comma turns it into a list) stops start-up with its error,
// but never a win: the win stores this copy's flags in its place, whether the value was there at start-up
// or another copy left it there since.
TEST_F(ProgressTest, AStoredNiveisFThatIsNotTextIsReplacedByTheNextWin)
{
    // Three file lines whose NiveisF value the store reads as something other than text. The
    // second and third use the @ByteArray and @Variant forms of Qt's ini format.
    const QByteArray NotText[] = {"NiveisF=1000000000, 0\n", "NiveisF=@ByteArray(11)\n",
                                  "NiveisF=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"};
    for (const QByteArray& Line : NotText) {
        SCOPED_TRACE(Line.toStdString());
        Reset();
        Reg.SetProgramVersion(QStringLiteral("v") + QString::number(qHash(Line)));
        // The file is written directly rather than through Reg, so its folder has to be created
        // first.
        const QString File = Reg.StorageLocation();
        QDir().mkpath(QFileInfo(File).absolutePath());
        WriteFile(File, "[General]\nCompleto=0\nClicks=3\n" + Line);
        const TRaised AtStart = RaisedBy([&] { Progress.LoadProgress(); });
        EXPECT_EQ(AtStart.Text, "Invalid data type for 'NiveisF'");
        // After the failed load, the start level is still the "0" it has before any load.
        EXPECT_EQ(Progress.StartLevelText(), "0");

        TSolvedLevel Next;
        // The win succeeds, and it stores the flags this copy holds in memory (all unsolved) with
        // level 0 set.
        EXPECT_EQ(RaisedBy([&] { Next = Progress.MarkSolved("0"); }).Kind, "none");
        EXPECT_EQ(Next.NextLevelText, "1");
        EXPECT_EQ(Stored("NiveisF"), Flags("1"));
        // Only NiveisF is replaced; Clicks keeps the 3 from the hand-written file.
        EXPECT_EQ(Stored("Clicks"), "3") << "the rest of the file stays";

        // Another copy leaves a list behind after this one's last write: the next win replaces it too.
        WriteFile(File, "[General]\n" + Line);
        EXPECT_EQ(RaisedBy([&] { Next = Progress.MarkSolved("1"); }).Kind, "none");
        EXPECT_EQ(Next.NextLevelText, "2");
        // Level 0 comes from this copy's earlier win, level 1 from this one, and nothing comes
        // from the file.
        EXPECT_EQ(Stored("NiveisF"), Flags("11"));
    }
}

TEST_F(ProgressTest, SolvingTheLastUnsolvedLevelSolvesTheCollection)
{
    // Every flag is '1' except the one at 1775.
    Store({{"NiveisF", Flags("", u'1').replace(1775, 1, u'0')}});
    Progress.LoadProgress();
    EXPECT_EQ(Progress.NextUnsolved(), 1775);
    const TSolvedLevel Next = Progress.MarkSolved("1775");
    EXPECT_TRUE(Next.AllSolved);
    EXPECT_EQ(Next.NextLevelText, "0");
    Accesses.clear();
    // Completo is written only when WriteCompleted is called, and not by the win itself. The next
    // load then reads it as completed.
    Progress.WriteCompleted();
    EXPECT_EQ(Accesses, QStringList({"Write Completo"}));
    EXPECT_TRUE(Progress.LoadProgress().Completed);
}

TEST_F(ProgressTest, MarkSolvedRefusesATextThatNamesNoLevelBeforeChangingAnything)
{
    Progress.LoadProgress();
    Accesses.clear();
    // Text that is no number raises EConvertError. A number outside 0 to LevelCount - 1 raises
    // std::out_of_range. In all three cases nothing is read or written.
    EXPECT_THROW(Progress.MarkSolved("abc"), EConvertError);
    EXPECT_THROW(Progress.MarkSolved("1776"), std::out_of_range);
    EXPECT_THROW(Progress.MarkSolved("-1"), std::out_of_range);
    EXPECT_TRUE(Accesses.isEmpty());
    EXPECT_EQ(Progress.SolvedText(), AllUnsolved);
    // IsSolved gives false for an index outside the levels rather than raising.
    EXPECT_FALSE(Progress.IsSolved(-1));
    EXPECT_FALSE(Progress.IsSolved(LevelCount));
}

TEST_F(ProgressTest, NivelMaxIsWrittenOnlyAfterNewGame)
{
    Progress.LoadProgress();
    // In every call below, WriteNextLevel comes after a win.
    Progress.MarkSolved("0");
    Accesses.clear();
    Progress.WriteNextLevel("1");
    EXPECT_EQ(Accesses, QStringList({"Write Nivel"}));
    EXPECT_EQ(Stored("Nivel"), "1");
    EXPECT_EQ(Stored("NivelMax"), "<absent>");

    // ResetProgress sets MaxLevel to 0. From then on, WriteNextLevel also writes NivelMax whenever
    // a level is higher than MaxLevel.
    Progress.ResetProgress();
    EXPECT_EQ(Progress.MaxLevel(), 0);
    Progress.MarkSolved("0");
    Accesses.clear();
    Progress.WriteNextLevel("1");
    EXPECT_EQ(Accesses, QStringList({"Write Nivel", "Write NivelMax"}));
    EXPECT_EQ(Stored("NivelMax"), "1");
    EXPECT_EQ(Progress.MaxLevel(), 1);

    // The same level again, then a lower one: Nivel follows, NivelMax stays.
    for (const char* Level : {"1", "0"}) {
        Accesses.clear();
        Progress.WriteNextLevel(Level);
        EXPECT_EQ(Accesses, QStringList({"Write Nivel"})) << Level;
        EXPECT_EQ(Stored("Nivel"), Level);
        EXPECT_EQ(Stored("NivelMax"), "1");
        EXPECT_EQ(Progress.MaxLevel(), 1);
    }
}

TEST_F(ProgressTest, NewGameWritesTheResetValuesInOrder)
{
    Store({{"NiveisF", Flags("1011")}, {"Completo", "1"}, {"Clicks", "40"}});
    Progress.LoadProgress();
    // One counted key lifts the click count from 40 to 41, so the 0 checked below shows that the
    // reset cleared it.
    Progress.CountKey();
    Accesses.clear();
    Progress.ResetProgress();
    // A new game writes four values in this order, reading none of them first.
    EXPECT_EQ(Accesses,
              QStringList({"Write NiveisF", "Write Completo", "Write NivelSeguinte", "Write Clicks"}));
    EXPECT_EQ(Stored("NiveisF"), AllUnsolved);
    EXPECT_EQ(Stored("Completo"), "0");
    EXPECT_EQ(Stored("NivelSeguinte"), "0");
    EXPECT_EQ(Stored("Clicks"), "0");
    EXPECT_EQ(Progress.ClickCount(), 0);
    EXPECT_EQ(Progress.MaxLevel(), 0);
    EXPECT_EQ(Progress.NextUnsolved(), 0);
}

TEST_F(ProgressTest, NewGameFailingAtEachWriteKeepsWhatWasAlreadyWritten)
{
    // The order in which ResetProgress writes, as NewGameWritesTheResetValuesInOrder checks.
    const QStringList Order = {"NiveisF", "Completo", "NivelSeguinte", "Clicks"};
    const std::map<QString, QString> Before = {
        {"NiveisF", Flags("1")}, {"Completo", "1"}, {"NivelSeguinte", "7"}, {"Clicks", "40"}};
    const std::map<QString, QString> After = {
        {"NiveisF", AllUnsolved}, {"Completo", "0"}, {"NivelSeguinte", "0"}, {"Clicks", "0"}};

    // Failing is the index of the write that fails, from 0 to 3.
    for (int Failing = 0; Failing < Order.size(); ++Failing) {
        Reset();
        Reg.SetProgramVersion(QString::number(Failing));
        Store({Before.begin(), Before.end()});
        Progress.LoadProgress();
        const QString File = Reg.StorageLocation();

        // At the chosen write a folder takes the settings file's place, so that write cannot open its key.
        int Writes = 0;
        // The handler is connected after the load and ResetProgress only writes, so the Failing-th
        // access it sees is the Failing-th write. It runs at the signal, ahead of the write it
        // announces, so the folder is already in the file's place when that write opens its key.
        const auto Blocker =
            QObject::connect(&Reg, &TEasyReg::Accessing, [&](TEasyReg*, TEasyReg::TAccess, const QString&) {
                if (Writes++ == Failing) {
                    ASSERT_TRUE(QFile::rename(File, File + ".aside"));
                    ASSERT_TRUE(QDir().mkdir(File));
                }
            });
        try {
            Progress.ResetProgress();
            ADD_FAILURE() << "write " << Failing << " did not fail";
        } catch (const TEasyRegException& E) {
            EXPECT_EQ(E.Message(), QString::fromUtf8("Erro: Valor não criado"));
        }
        // The blocker is dropped and the file put back before the checks, so Stored reads the real
        // file.
        QObject::disconnect(Blocker);
        ASSERT_TRUE(QDir().rmdir(File));
        ASSERT_TRUE(QFile::rename(File + ".aside", File));

        for (int k = 0; k < Order.size(); ++k) {
            // Writes before the failing one hold the new values; the failing write and the ones
            // after it still hold the old values. Flags("1") and AllUnsolved differ in their first
            // character, so 20 characters are enough to compare.
            const auto& Expected = k < Failing ? After : Before;
            EXPECT_EQ(Stored(Order[k]).left(20), Expected.at(Order[k]).left(20))
                << Order[k].toStdString() << " with write " << Failing << " failing";
        }
        // The counter is cleared before the first write, so it is 0 even when write 0 fails.
        EXPECT_EQ(Progress.ClickCount(), 0) << "the counter was reset before the writes";
        // MaxLevel is set to 0 only after all four writes, so it is still the LevelCount it had
        // after loading.
        EXPECT_EQ(Progress.MaxLevel(), LevelCount) << "the last step was not reached";
    }
}

TEST_F(ProgressTest, TheKeyCountIsStoredAtClosing)
{
    Store({{"Clicks", "5"}});
    Progress.LoadProgress();
    for (int i = 0; i < 3; ++i)
        Progress.CountKey();
    Accesses.clear();
    Progress.SaveClickCount();
    EXPECT_EQ(Accesses, QStringList({"Write Clicks"}));
    // 5 was loaded and three keys were counted, so 5 + 3 = 8.
    EXPECT_EQ(Stored("Clicks"), "8");
}

TEST_F(ProgressTest, StartUpOnUnusableStorageStopsWithAClearErrorAndLosesNothing)
{
    // A file with a section header that is never closed.
    const QString Damaged = QStringLiteral("[General]\nNiveisF=0101\n[broken\n");
    struct TCase
    {
        const char* Name;
        std::function<void(const QString& File)> Prepare;
        std::string Kind;
        QString Message;
    };
    const std::vector<TCase> Cases = {
        {"damaged file", [&](const QString& File) { WriteFile(File, Damaged.toUtf8()); },
         "ERegistryException", "The settings file '%1' is damaged; it was left as it is"},
        {"folder in place of the file", [](const QString& File) { QDir().mkpath(File); }, "TEasyRegException",
         QString::fromUtf8("Erro: Valor não criado")},
    };
    for (const TCase& Case : Cases) {
        Reset();
        // An earlier load that worked, so nothing below holds only because it was never set.
        Store({{"NiveisF", Flags("11")}, {"Clicks", "9"}});
        Progress.LoadProgress();
        ASSERT_EQ(Progress.StartLevelText(), "2");
        // A new version gives a new storage location, which the case then damages.
        Reg.SetProgramVersion(Case.Name);
        const QString File = Reg.StorageLocation();
        Case.Prepare(File);
        Accesses.clear();
        const TRaised Raised = RaisedBy([&] { Progress.LoadProgress(); });
        EXPECT_EQ(Raised.Kind, Case.Kind) << Case.Name;
        EXPECT_EQ(Raised.Text, QString(Case.Message).replace(QStringLiteral("%1"), File)) << Case.Name;
        // The damaged file fails at the first access. With the folder, there is a second access
        // before the failure.
        EXPECT_EQ(Accesses.size(), Raised.Kind == "TEasyRegException" ? 2 : 1) << Case.Name;
        // The failed load drops what the earlier load had held: no flags solved, no clicks, start
        // level "0".
        EXPECT_EQ(Progress.SolvedText(), AllUnsolved) << Case.Name;
        EXPECT_EQ(Progress.ClickCount(), 0) << Case.Name;
        EXPECT_EQ(Progress.StartLevelText(), "0") << Case.Name;
        // Only the damaged-file case still has a file, and its text must be unchanged.
        if (QFileInfo(File).isFile()) {
            EXPECT_EQ(QString::fromUtf8(ReadFile(File)), Damaged) << Case.Name;
        }
    }
}
