// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayListFile.h"

#include "../support/PlayListLines.h"
#include "FileNameBytes.h"
#include "MediaFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every input here must come back with EndStays set. Only the lines are returned for comparison.
std::vector<TLine> LinesOf(const QByteArray& Bytes)
{
    const TReadLines Read = ReadLines(Bytes);
    EXPECT_TRUE(Read.EndStays) << "the end stays the end";
    return Read.Lines;
}

// Returns the EPlayListError message, or "(nothing raised)", which matches no expected message, so
// an operation that should fail but succeeds shows up in the comparison. Other exception types
// pass through.
QString Raised(const std::function<void()>& Operation)
{
    try {
        Operation();
    } catch (const EPlayListError& Error) {
        return Error.Message();
    }
    return QStringLiteral("(nothing raised)");
}

class PlayListFileTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder; the test stops if the folder could not be made.
    void SetUp() override { ASSERT_TRUE(FTemp.isValid()); }

    QString Path(const QString& Name) const { return FTemp.filePath(Name); }
    // Files hold one byte by default, so they are never empty. The path is returned even when the
    // write failed; the EXPECT reports that failure.
    QString Touch(const QString& Name, const QByteArray& Bytes = "x") const
    {
        EXPECT_TRUE(WriteFile(Path(Name), Bytes)) << Name.toStdString();
        return Path(Name);
    }
    // Every call writes list.ZPL again, so each case replaces the list of the case before.
    QString List(const QByteArray& Bytes) const { return Touch(QStringLiteral("list.ZPL"), Bytes); }

    QTemporaryDir FTemp;
};

} // namespace

TEST(PlayListReaderTest, SplitsLinesAtLineFeedsAndStopsAtTheEndMark)
{
    // This line has exactly the longest length the reader keeps whole.
    const QByteArray Max(TPlayListReader::MaxLineBytes, 'm');
    struct TCase
    {
        const char* What;
        QByteArray Input;
        // Each TLine pairs the line's bytes with a flag. In these cases the flag is true only for
        // a line longer than the limit, and such a line keeps just its first bytes.
        std::vector<TLine> Lines;
    };
    // A CR stays in the line unless an LF follows it. 0x1A ends reading only where a line begins.
    // In the long-line case, 200000 'y' bytes come back as 65536 bytes with the flag set, then
    // "b". The rest of the long line is skipped, not returned as further lines.
    const std::vector<TCase> Cases = {
        {"empty file", "", {}},
        {"the empty list", "\r\n", {{""}}},
        {"CR LF", "a\r\nb\r\n", {{"a"}, {"b"}}},
        {"LF only", "a\nb\n", {{"a"}, {"b"}}},
        {"mixed, last line without an end", "a\nb\r\nc", {{"a"}, {"b"}, {"c"}}},
        {"CR only belongs to the line", "a\rb\r", {{"a\rb\r"}}},
        {"only the CR right before LF goes", "a\r\r\n\rb\n", {{"a\r"}, {"\rb"}}},
        {"empty lines", "\n\n\r\n", {{""}, {""}, {""}}},
        {"end mark where a line begins",
         "a\r\n\x1A"
         "b\r\n",
         {{"a"}}},
        {"end mark first",
         "\x1A"
         "a\r\n",
         {}},
        {"end mark inside a line",
         "a\x1A"
         "b\n\r\x1A\n",
         {{"a\x1A"
           "b"},
          {"\r\x1A"}}},
        {"NUL bytes are text", QByteArray("a\0b\n", 4), {{QByteArray("a\0b", 3)}}},
        {"a line of the longest length", Max + "\r\n" + "b", {{Max}, {"b"}}},
        {"one byte longer", Max + "m\r\nb\n", {{Max, true}, {"b"}}},
        {"a long line across blocks",
         QByteArray(200000, 'y') + "\nb",
         {{QByteArray(65536, 'y'), true}, {"b"}}},
        // The reader takes 64 KiB at a time: here the CR ends one block and the LF begins the next.
        {"CR and LF in different blocks",
         QByteArray(65535, 'z') + "\r\nb",
         {{QByteArray(65535, 'z')}, {"b"}}},
        {"a CR at the very end stays", "a\r", {{"a\r"}}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(LinesOf(Case.Input), Case.Lines) << Case.What;
}

TEST_F(PlayListFileTest, KeepsTheLinesThatNameExistingFilesInFileOrder)
{
    // This name has a non-ASCII character, so the lists below carry it through toLocal8Bit.
    const QString One = Touch("one.mp3");
    const QString Two = Touch(QString::fromUtf8("dois ç.wav"));
    QDir(FTemp.path()).mkdir("folder.mp3");
    // The named pipe lets the pipe case show that a pipe is not taken as a file.
    ASSERT_EQ(mkfifo(Path("pipe.mp3").toLocal8Bit().constData(), 0600), 0);
    const QByteArray A = One.toLocal8Bit();
    const QByteArray B = Two.toLocal8Bit();
    const QByteArray Missing = Path("gone.mp3").toLocal8Bit();
    const QByteArray Folder = FTemp.path().toLocal8Bit() + "/";
    struct TCase
    {
        const char* What;
        QByteArray Input;
        QStringList Entries;
    };
    // Entries keep the list's order and its duplicates. A line that names no existing regular file
    // is dropped without an error.
    const std::vector<TCase> Cases = {
        {"existing, missing and empty lines", A + "\r\n" + Missing + "\r\n\r\n" + B + "\r\n", {One, Two}},
        {"LF only, last line without an end", A + "\n" + B, {One, Two}},
        {"the same file twice", A + "\r\n" + A + "\r\n", {One, One}},
        {"folders, devices and pipes are no files",
         Path("folder.mp3").toLocal8Bit() + "\r\n/dev/null\r\n" + Path("pipe.mp3").toLocal8Bit() + "\r\n" + A,
         {One}},
        {"relative to the list's folder", "one.mp3\r\n./sub/../one.mp3\r\n", {One, One}},
        {"nothing after the end mark", A + "\r\n\x1A" + B + "\r\n", {One}},
        {"a NUL ends no name early", A + QByteArray("\0tail\r\n", 7) + B, {Two}},
        {"CR-only line ends make one line that names nothing", A + "\r" + B + "\r", {}},
        {"binary", QByteArray::fromHex("00ff1a0d0a89504e470d0a1a0a"), {}},
        {"the empty list", "\r\n", {}},
    };
    // Each case overwrites the same list.ZPL and reads it back.
    for (const TCase& Case : Cases)
        EXPECT_EQ(ReadPlayList(List(Case.Input)), Case.Entries) << Case.What;
}

// Lists written by the Windows game are in its ANSI code page, and file names on Linux are any bytes.
TEST_F(PlayListFileTest, ALineNamesTheFileWithItsBytesOrElseTheOneItNamesInWindows1252)
{
    // encodeName gives the folder as file-system bytes, so appending raw name bytes forms a
    // byte-level path.
    const QByteArray Folder = QFile::encodeName(FTemp.path()) + "/";
    const QByteArray Latin = Folder + "dois \xe7.wav";
    // TFileAt makes a file whose name is the raw Latin-1 bytes; Qt could not make it.
    const TFileAt LatinFile(Latin, "x");
    ASSERT_TRUE(LatinFile.Made());
    const QString Utf8 = Touch(QString::fromUtf8("dois ç.wav"));
    const QString Quoted = Touch(QString::fromUtf8("€ “três” ç.mp3"));
    const QString Mojibake = Touch(QString::fromUtf8("Ã§.mp3"));
    // This is the QString the reader must return for that byte name, so the test builds it the
    // same way with DecodeFileName.
    const QString LatinEntry = DecodeFileName(Latin);
    struct TCase
    {
        const char* What;
        QByteArray Input;
        QStringList Entries;
    };
    // A line is first tried as the exact bytes of a file name. Only when no such file exists is it
    // read as Windows-1252. A line that is valid UTF-8 is never reinterpreted.
    const std::vector<TCase> Cases = {
        {"a name in Latin-1 bytes, beside the same name in UTF-8",
         Latin + "\r\n" + Folder + "dois \xc3\xa7.wav\r\n",
         {LatinEntry, Utf8}},
        {"relative to the list's folder", "dois \xe7.wav\r\n./dois \xe7.wav\r\n", {LatinEntry, LatinEntry}},
        {"Windows-1252 naming a file named in UTF-8", Folder + "\x80 \x93tr\xeas\x94 \xe7.mp3\r\n", {Quoted}},
        {"relative Windows-1252", "\x80 \x93tr\xeas\x94 \xe7.mp3\r\n", {Quoted}},
        {"bytes first: the Latin-1 file, not its UTF-8 namesake", "dois \xe7.wav\r\n", {LatinEntry}},
        {"neither as bytes nor in Windows-1252", Folder + "tr\xeas.wav\r\n" + Latin + "\r\n", {LatinEntry}},
        {"valid UTF-8 is never read as Windows-1252",
         Folder + "\xc3\xa7.mp3\r\n" + Mojibake.toUtf8(),
         {Mojibake}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ReadPlayList(List(Case.Input)), Case.Entries) << Case.What;

    // Saved again, an entry read from its bytes goes back as those bytes.
    const QString Again = Path("again.ZPL");
    // The relative line resolves against the list's folder. Both entries therefore come back as
    // the same file and are written as the same absolute bytes.
    WritePlayList(Again, ReadPlayList(List(Latin + "\r\ndois \xe7.wav\r\n")));
    EXPECT_EQ(ReadFile(Again), Latin + "\r\n" + Latin + "\r\n");
}

TEST(FileNameBytesTest, NamesOfAnyBytesComeBackWholeAndShowAsWindows1252)
{
    struct TCase
    {
        const char* What;
        QByteArray Bytes;
        QString Shown;
        bool Escaped;
    };
    // In every case, decoding and then encoding must give back the original bytes. Escaped says
    // whether any byte was not valid UTF-8 and so had to be kept in escaped form.
    const std::vector<TCase> Cases = {
        {"ASCII", "/m/a b.mp3", "/m/a b.mp3", false},
        {"UTF-8", "/m/can\xc3\xa7\xc3\xa3o \xe2\x82\xac \xf0\x9f\x8e\xb5.mid",
         QString::fromUtf8("/m/canção € 🎵.mid"), false},
        {"Latin-1", "/m/can\xe7\xe3o.mid", QString::fromUtf8("/m/canção.mid"), true},
        {"Windows-1252 from 0x80 to 0x9F", "\x80\x82\x8a\x93\x94\x99\x9f", QString::fromUtf8("€‚Š“”™Ÿ"),
         true},
        {"bytes Windows-1252 leaves undefined", "\x81\x8d\x8f\x90\x9d",
         QString(5, QChar::ReplacementCharacter), true},
        {"an overlong slash", "\xc0\xaf", QString::fromUtf8("À¯"), true},
        {"a surrogate in UTF-8", "\xed\xa0\x80", QString::fromUtf8("í\u00a0€"), true},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", QString::fromUtf8("ô\ufffd€€"), true},
        {"a sequence cut short, at the end", "a\xe2\x82", QString::fromUtf8("aâ‚"), true},
        {"a lead byte before ASCII", "\xc3(", QString::fromUtf8("Ã("), true},
        // U+10080 is the pair D800 DC80: its low half is no escape, the byte after it is.
        {"a pair whose low half looks like an escape", "\xf0\x90\x82\x80\xe7",
         QString::fromUtf8("\xf0\x90\x82\x80ç"), true},
        {"NUL and control bytes are text", QByteArray("a\0\x01\x7f", 4),
         QString::fromUtf8(QByteArray("a\0\x01\x7f", 4)), false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        const QString Name = DecodeFileName(Case.Bytes);
        EXPECT_EQ(EncodeFileName(Name), Case.Bytes);
        // DisplayFileName shows escaped bytes as Windows-1252, and bytes that Windows-1252 leaves
        // undefined as U+FFFD.
        EXPECT_EQ(DisplayFileName(Name), Case.Shown);
        EXPECT_EQ(HasEscapedBytes(Name), Case.Escaped);
        if (!Case.Escaped) {
            EXPECT_EQ(Name, QString::fromUtf8(Case.Bytes)) << "valid UTF-8 is read as Qt reads it";
        }
    }
    // FromWindows1252 differs from the display: the undefined byte 0x81 becomes U+0081, not a
    // replacement character.
    EXPECT_EQ(FromWindows1252("a\x80\x81\x9f\xa0\xe7\xff"), QString::fromUtf8("a€\u0081Ÿ\u00a0çÿ"));
}

TEST_F(PlayListFileTest, RowsRoundTripThroughTheFileByteForByte)
{
    const QString One = Touch("one.mp3");
    const QString Accented = Touch(QString::fromUtf8("canção ü.mid"));
    struct TCase
    {
        QStringList Rows;
        QByteArray Bytes;
        QStringList ReadBack;
    };
    // No rows and one empty row both write a single CRLF and read back empty. Every other row ends
    // in CRLF.
    const std::vector<TCase> Cases = {
        {{}, "\r\n", {}},
        {{""}, "\r\n", {}},
        {{One}, One.toLocal8Bit() + "\r\n", {One}},
        {{One, Accented, One},
         One.toLocal8Bit() + "\r\n" + Accented.toUtf8() + "\r\n" + One.toLocal8Bit() + "\r\n",
         {One, Accented, One}},
    };
    // After the loop the folder must hold exactly three files: one.mp3, the .mid file and
    // round.ZPL.
    for (const TCase& Case : Cases) {
        const QString File = Path("round.ZPL");
        WritePlayList(File, Case.Rows);
        EXPECT_EQ(ReadFile(File), Case.Bytes) << Case.Rows.join('|').toStdString();
        EXPECT_EQ(ReadPlayList(File), Case.ReadBack);
    }
    // Written whole or not at all: no temporary file stays behind.
    EXPECT_EQ(QDir(FTemp.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(PlayListFileTest, FilesThatCannotBeReadOrWrittenRaiseTheFileSystemsText)
{
    QDir(FTemp.path()).mkdir("folder");
    ASSERT_EQ(mkfifo(Path("pipe.ZPL").toLocal8Bit().constData(), 0600), 0);
    // The message is the path, then ": ", then the file system's own text.
    const QString Missing = Raised([&] { ReadPlayList(Path("gone.ZPL")); });
    EXPECT_TRUE(Missing.startsWith(Path("gone.ZPL") + ": ")) << Missing.toStdString();
    EXPECT_TRUE(Missing.contains("No such file", Qt::CaseInsensitive)) << Missing.toStdString();
    // A pipe or a device would keep the reader waiting or reading for ever.
    for (const QString& NoFile : {Path("folder"), Path("pipe.ZPL"), QStringLiteral("/dev/zero")})
        EXPECT_EQ(Raised([&] { ReadPlayList(NoFile); }), NoFile + ": not a file");

    // The path runs through a regular file named "file", so its folder cannot exist; the message
    // still begins with the path.
    const QString Blocked = Raised([&] { WritePlayList(Touch("file") + "/list.ZPL", {"a"}); });
    EXPECT_TRUE(Blocked.startsWith(Path("file/list.ZPL") + ": ")) << Blocked.toStdString();
    // Writing onto a folder must raise, but the text is not fixed.
    EXPECT_FALSE(Raised([&] { WritePlayList(Path("folder"), {"a"}); }).isEmpty());
}

TEST_F(PlayListFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    const QString File = List("old list\r\n");
    // As root no permission stops a write, but a file-size limit does: the new list cannot be written in
    // full.
    rlimit Saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
    // With SIGXFSZ ignored, a write over the size limit fails with an error instead of ending the
    // process.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Small = Saved;
    Small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
    // 100 rows of 50 bytes, each with CRLF, need 5200 bytes, which is over the 1000-byte limit.
    const QString Error = Raised([&] { WritePlayList(File, QStringList(100, QString(50, u'n'))); });
    // The limit and the handler are restored before any check, because a failed ASSERT would
    // return early and leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);

    // The text after the path is the system's message for a write past the size limit.
    EXPECT_EQ(Error, File + ": File too large");
    EXPECT_EQ(ReadFile(File), "old list\r\n");
    // Only list.ZPL is left, so the partly written new file did not stay behind.
    EXPECT_EQ(QDir(FTemp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.ZPL"});
}

TEST_F(PlayListFileTest, HugeAndBinaryListsAreReadInFull)
{
    const QString One = Touch("one.mp3");
    const QString File = Path("huge.ZPL");
    {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        // 100 MB: one endless line, then random bytes with NULs, CRs and end marks inside lines, then a
        // real entry.
        const QByteArray Block(1 << 20, 'x');
        // 50 × 1 MiB gives 52428800 bytes with no line end.
        for (int I = 0; I < 50; ++I)
            Out.write(Block);
        Out.write("\r\n");
        // A fixed seed makes the noise the same on every run.
        QRandomGenerator Random(26);
        QByteArray Noise(1 << 20, Qt::Uninitialized);
        // Before carries over between blocks, so a 26 that follows a line feed at the end of the
        // previous block is also replaced.
        char Before = '\n';
        for (int I = 0; I < 50; ++I) {
            // 1 MiB / 4 = 262144 words, which fills the whole block.
            Random.fillRange(reinterpret_cast<quint32*>(Noise.data()), Noise.size() / 4);
            // An end mark where a line begins would end the list here.
            for (char& Byte : Noise) {
                if (Byte == 26 && Before == '\n')
                    Byte = 27;
                Before = Byte;
            }
            Out.write(Noise);
        }
        // The leading line feed makes the real entry start its own line after the noise.
        Out.write("\n" + One.toLocal8Bit() + "\r\n");
    }
    const QStringList Entries = ReadPlayList(File);
    EXPECT_EQ(Entries, QStringList{One});
}

TEST_F(PlayListFileTest, ProgressIsToldAndCanStopTheReading)
{
    const QString One = Touch("one.mp3");
    // 3 MB: one entry, then lines naming nothing.
    const QString File =
        List(One.toLocal8Bit() + "\r\n" + QByteArray(63, 'n').append('\n').repeated(48 * 1024));
    std::vector<qint64> Told;
    EXPECT_EQ(ReadPlayList(File,
                           [&](qint64 Done, qint64 Total) {
                               EXPECT_EQ(Total, QFileInfo(File).size());
                               Told.push_back(Done);
                               return true;
                           }),
              QStringList{One});
    // A 3 MB file must give at least three progress calls. Done never goes down and never passes
    // the file size.
    ASSERT_GE(Told.size(), 3u);
    EXPECT_TRUE(std::is_sorted(Told.begin(), Told.end()));
    EXPECT_LE(Told.back(), QFileInfo(File).size());

    int Calls = 0;
    // The callback returns true on its first call and false on its second. Reading must then stop
    // with EPlayListCancelled, with no third call.
    EXPECT_THROW(ReadPlayList(File, [&](qint64, qint64) { return ++Calls < 2; }), EPlayListCancelled);
    EXPECT_EQ(Calls, 2);
}

TEST(PlayListFileNameTest, TheExtensionBecomesZPL)
{
    // Everything after the last dot in the file name is replaced, and a name without a dot gets
    // ".ZPL" added. Dots in folder names are left alone, and ".hidden" counts as all extension.
    const std::vector<std::pair<QString, QString>> Cases = {
        {"/m/mylist", "/m/mylist.ZPL"},
        {"/m/mylist.txt", "/m/mylist.ZPL"},
        {"/m/mylist.zpl", "/m/mylist.ZPL"},
        {"/m/mylist.ZPL", "/m/mylist.ZPL"},
        {"/m/my.list.txt", "/m/my.list.ZPL"},
        {"/m/mylist.", "/m/mylist.ZPL"},
        {"/m.d/mylist", "/m.d/mylist.ZPL"},
        {"/m/.hidden", "/m/.ZPL"},
        {"mylist", "mylist.ZPL"},
    };
    for (const auto& [Chosen, Saved] : Cases)
        EXPECT_EQ(PlayListFileName(Chosen), Saved) << Chosen.toStdString();
}

TEST_F(PlayListFileTest, AFolderGivesItsMusicFilesByNameWithoutRegardToCase)
{
    for (const char* Name : {"a.mp3", "B.MP3", "c.ogg", "d.wav", ".e.mid", "Z.wma", "_u.mid", "k.Mp3",
                             "noext", "y.mp3.bak", "song.midi"})
        Touch(Name);
    QDir(FTemp.path()).mkdir("x.mp3");
    ASSERT_EQ(mkfifo(Path("f.mp3").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(symlink("nowhere", Path("g.wav").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink("a.mp3", Path("h.wma").toLocal8Bit().constData()), 0);

    QStringList Expected;
    // The result must be exactly this list, in this order. The pipe f.mp3 and the dangling link
    // g.wav are absent, while h.wma, a link to a.mp3, is present.
    for (const char* Name : {".e.mid", "a.mp3", "d.wav", "h.wma", "x.mp3", "Z.wma", "_u.mid"})
        Expected.append(FTemp.path() + "/" + Name);
    EXPECT_EQ(MusicFilesIn(FTemp.path()), Expected);
    // A trailing slash gives the same paths, with no doubled separator.
    EXPECT_EQ(MusicFilesIn(FTemp.path() + "/"), Expected) << "one separator between folder and name";

    // A folder that cannot be listed holds no music.
    EXPECT_EQ(MusicFilesIn(Path("missing")), QStringList());
    // A regular file given as the folder also gives an empty list.
    EXPECT_EQ(MusicFilesIn(Path("a.mp3")), QStringList());
}
