// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the game's settings file as the player's disk may hold it. The input's bytes stand as
// the INI file; then the store and the progress record go through what the main window does with it: the
// language at start-up, the progress record's load, a win on the level it offers, the key count at closing.
//
// The game may refuse a file only the ways it reports to the player: a damaged file or a value that is not
// text (ERegistryException), a key count that is not a number (EConvertError), a write the store refuses
// ("Erro: Valor não criado", the file left exactly as it was). Anything else fails: a crash, a sanitizer
// report, another exception, a refused write that changed the file, a value that reads back other than the
// game last wrote or read it, a value the game never touched that a write changed or dropped, or progress
// that does not hold exactly one flag per level with every earlier win kept.

#include "EasyReg.h"
#include "Levels.h"
#include "Progress.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

const QString Linguagem = QStringLiteral("Linguagem");
const QString NiveisF = QStringLiteral("NiveisF");
const QString Completo = QStringLiteral("Completo");
const QString Clicks = QStringLiteral("Clicks");
const QString Nivel = QStringLiteral("Nivel");
const QString NivelMax = QStringLiteral("NivelMax");

QTemporaryDir* Scratch = nullptr;
QString GameFile;

[[noreturn]] void Fail(const char* What, const QString& Detail = QString())
{
    std::fprintf(stderr, "settings_fuzz: %s %s\n", What, Detail.toUtf8().constData());
    std::abort();
}

void Expect(bool Holds, const char* What, const QString& Detail = QString())
{
    if (!Holds)
        Fail(What, Detail);
}

void WriteGameFile(const QByteArray& Bytes)
{
    QFile File(GameFile);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
        Fail("cannot write the scratch settings file");
}

// Every value QSettings finds in the bytes, or nothing when it takes them for a damaged file. Read from a
// file of its own in the scratch folder, named anew each time so no earlier parse is handed back.
std::optional<std::map<QString, QVariant>> ValuesIn(const QByteArray& Bytes)
{
    static int Count = 0;
    const QString Name = Scratch->filePath(QStringLiteral("values-%1.ini").arg(++Count));
    {
        QFile File(Name);
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            Fail("cannot write a scratch copy");
    }
    std::optional<std::map<QString, QVariant>> Values;
    {
        QSettings Settings(Name, QSettings::IniFormat);
        const QStringList Keys = Settings.allKeys();
        if (Settings.status() == QSettings::NoError) {
            Values.emplace();
            for (const QString& Key : Keys)
                (*Values)[Key] = Settings.value(Key);
        }
    }
    QFile::remove(Name);
    return Values;
}

// The name QSettings looks a key up under: backslashes count as slashes, runs of slashes as one, and slashes
// at either end are dropped.
QString LookedUpAs(QString Key)
{
    Key.replace(u'\\', u'/');
    while (Key.contains(QStringLiteral("//")))
        Key.replace(QStringLiteral("//"), QStringLiteral("/"));
    while (Key.startsWith(u'/'))
        Key.remove(0, 1);
    while (Key.endsWith(u'/'))
        Key.chop(1);
    return Key;
}

QByteArray GameFileBytes()
{
    QFile File(GameFile);
    if (!File.open(QIODevice::ReadOnly))
        Fail("the settings file cannot be read back");
    return File.readAll();
}

// The store as the main window sets it up.
void NameLikeTheGame(TEasyReg& Reg)
{
    Reg.SetCompanyName(QStringLiteral("Zelmor"));
    Reg.SetProgramName(QStringLiteral("Zelmor Soko"));
    Reg.SetProgramVersion(QStringLiteral("2"));
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
}

// The store and what the game last read from it or wrote to it, value by value.
class TWatchedStore
{
public:
    TWatchedStore() { NameLikeTheGame(Reg); }

    bool Has(const QString& Name) { return Reg.HasValue(Name); }
    QString Read(const QString& Name)
    {
        const QString Text = Reg.ReadText(Name);
        Known[Name] = Text;
        return Text;
    }
    void Write(const QString& Name, const QString& Text)
    {
        Reg.WriteText(Name, Text);
        Known[Name] = Text;
    }

    TEasyReg Reg;
    std::map<QString, QString> Known;
};

// A win on the level start-up offered, as the main window stores it: one flag per level, every earlier win
// kept, then the level that comes next (or the finished collection).
void Win(TWatchedStore& Store, TProgress& Progress, const QString& LevelText, const QString& StoredFlags)
{
    const int Level = StrToInt(LevelText);
    const TSolvedLevel Won = Progress.MarkSolved(LevelText);
    const QString Flags = Store.Read(NiveisF);
    Expect(Flags.size() == LevelCount, "NiveisF after a win is not one flag per level",
           QString::number(Flags.size()));
    Expect(Flags.at(Level) == u'1', "the win was not stored");
    for (int n = 0; n < LevelCount && n < StoredFlags.size(); ++n)
        Expect(StoredFlags.at(n) != u'1' || Flags.at(n) == u'1', "an earlier win was lost",
               QString::number(n));
    if (Won.AllSolved) {
        Progress.WriteCompleted();
        Store.Known[Completo] = QStringLiteral("1");
    } else {
        Progress.WriteNextLevel(Won.NextLevelText);
        Store.Known[Nivel] = Won.NextLevelText;
        if (Progress.MaxLevel() == StrToInt(Won.NextLevelText))
            Store.Known[NivelMax] = Won.NextLevelText;
    }
}

// Start-up, a win and closing, as the main window runs them. Returns normally when the game went all the
// way or stopped on a failure it reports to the player.
void PlayOnce(const std::optional<std::map<QString, QVariant>>& Before)
{
    TWatchedStore Store;
    TProgress Progress(Store.Reg);
    // The file as it was when the latest write began, through the store's notice of every operation.
    QByteArray BeforeWrite;
    QObject::connect(&Store.Reg, &TEasyReg::Accessing,
                     [&](TEasyReg*, TEasyReg::TAccess Access, const QString&) {
                         if (Access == TEasyReg::acWriteText)
                             BeforeWrite = GameFileBytes();
                     });

    QString StoredFlags;
    try {
        // The language: the stored one when it is one of ours, else Portuguese; then written back.
        QString Language = QStringLiteral("PT");
        if (Store.Has(Linguagem))
            Language = Store.Read(Linguagem);
        else
            Store.Write(Linguagem, QStringLiteral("PT"));
        Language = Language == u"UK" ? QStringLiteral("UK") : QStringLiteral("PT");
        Store.Write(Linguagem, Language);

        if (Store.Has(NiveisF))
            StoredFlags = Store.Read(NiveisF);
        if (Store.Has(Completo))
            Store.Read(Completo);
        const bool HadClicks = Store.Has(Clicks);
        if (HadClicks)
            Store.Read(Clicks);

        const TLoadedProgress Loaded = Progress.LoadProgress();
        if (Store.Known.count(NiveisF))
            Expect(Progress.SolvedText() == StoredFlags, "the progress record read other flags than stored");
        else
            Store.Known[NiveisF] = Progress.SolvedText();
        if (!Store.Known.count(Completo))
            Store.Known[Completo] = QStringLiteral("0");
        if (!HadClicks)
            Store.Known[Clicks] = QStringLiteral("0");

        const int Start = StrToInt(Loaded.StartLevelText);
        Expect(Start >= 0 && Start < LevelCount, "start level outside the collection", Loaded.StartLevelText);
        Expect(!Progress.IsSolved(Start) || !Progress.NextUnsolved(), "the start level is solved already");
        // A finished collection is announced and the game plays on level 0, writing nothing more until
        // closing; otherwise the player solves the level offered, and the game moves on.
        if (!Loaded.Completed)
            Win(Store, Progress, Loaded.StartLevelText, StoredFlags);

        // Closing.
        Progress.CountKey();
        Progress.SaveClickCount();
        Store.Known[Clicks] = QString::number(Progress.ClickCount());
    } catch (const TEasyRegException&) {
        // A write the store refused, which the player is told of: the file must be as it was before it.
        // (Some files QSettings reads but cannot write back as the same values, such as a list whose items
        // hold NUL characters; the store then refuses every write rather than change them.)
        Expect(GameFileBytes() == BeforeWrite, "a refused write changed the file");
        return;
    } catch (const ERegistryException&) {
        return; // a damaged file or a value that is not text: shown to the player, the file left alone
    } catch (const EConvertError&) {
        return; // a key count that is not a whole number stops start-up with its message
    }

    // Everything the game read or wrote reads back the same through a store of its own.
    TEasyReg Fresh;
    NameLikeTheGame(Fresh);
    for (const auto& [Name, Text] : Store.Known)
        Expect(Fresh.ReadText(Name) == Text, "a value reads back other than the game left it", Name);

    // Values the game never wrote are as they were.
    const std::optional<std::map<QString, QVariant>> After = ValuesIn(GameFileBytes());
    Expect(After.has_value(), "the game left a settings file it cannot read");
    if (Before) {
        for (const auto& [Key, Value] : *Before) {
            // QSettings looks a key up by its plain spelling: "NiveisF/" (a group with an empty name in the
            // file) reads as NiveisF, which is the game's own value.
            const QString Plain = LookedUpAs(Key);
            if (Plain == Linguagem || Plain == NiveisF || Plain == Completo || Plain == Clicks ||
                Plain == Nivel || Plain == NivelMax)
                continue;
            const auto Found = After->find(Key);
            Expect(Found != After->end(), "a value the game never wrote was dropped", Key);
            Expect(Found->second == Value, "a value the game never wrote was changed", Key);
        }
    }
}

void DropQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type == QtFatalMsg)
        Fail("Qt fatal message:", Message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int Argc = 1;
    static char Name[] = "settings_fuzz";
    static char* Argv[] = {Name, nullptr};
    static QCoreApplication App(Argc, Argv);
    qInstallMessageHandler(DropQtMessages);

    // Every folder the store might reach lies in a scratch folder in the temporary folder: no real settings
    // are touched. run_fuzz.sh points TMPDIR at memory where the system offers it, as a write waits for the
    // disk before it replaces the file.
    Scratch = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/settings_fuzz-XXXXXX"));
    if (!Scratch->isValid())
        Fail("no scratch folder");
    for (const char* Folder : {"home", "config", "system", "tmp"})
        QDir().mkpath(Scratch->filePath(QString::fromLatin1(Folder)));
    qputenv("HOME", Scratch->filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Scratch->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", Scratch->filePath(QStringLiteral("system")).toLocal8Bit());
    qputenv("TMPDIR", Scratch->filePath(QStringLiteral("tmp")).toLocal8Bit());
    TEasyReg Reg;
    NameLikeTheGame(Reg);
    GameFile = Reg.StorageLocation();
    QDir().mkpath(QFileInfo(GameFile).absolutePath());
    std::atexit([] { delete Scratch; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    WriteGameFile(Bytes);
    PlayOnce(ValuesIn(Bytes));
    return 0;
}
