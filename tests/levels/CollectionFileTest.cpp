// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level collection's files as the build converter, the level tools, the tests and the benchmarks read
// them: every departure from the collection's form is refused with the line it is on, solution lines are
// read into their level's entry, move letters name their direction, and the converter xsb2inc stops on a
// file the reader refuses and compiles a good one.

#include "CollectionFile.h"

#include "Levels.h"

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch folder, removed with its files at the end of the test.
struct TScratch
{
    fs::path dir =
        fs::temp_directory_path() / ("collection_file_test-" + std::to_string(std::random_device{}()));
    TScratch() { fs::create_directories(dir); }
    ~TScratch() { fs::remove_all(dir); }
    std::string Write(const std::string& Name, const std::string& Text) const
    {
        const std::string Path = (dir / Name).string();
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }
};

// A level of the collection as its file writes it: "; N", the 20 rows, an empty line.
std::string LevelText(int Number, int Which, const std::string& LineEnd = "\n")
{
    std::string Text = "; " + std::to_string(Number) + LineEnd;
    for (std::string_view Row : Level(Which)) {
        Text += std::string(Row) + LineEnd;
    }
    return Text + LineEnd;
}

TEST(CollectionFile, ReadsLevelsInEitherLineEnd)
{
    const TScratch Scratch;
    for (const std::string LineEnd : {"\n", "\r\n"}) {
        const std::string Path =
            Scratch.Write("levels.xsb", LevelText(0, 0, LineEnd) + LevelText(1, 1, LineEnd));
        std::vector<TLevelText> Levels;
        std::string Error;
        ASSERT_TRUE(ReadCollection(Path, Levels, Error)) << Error;
        ASSERT_EQ(Levels.size(), 2u);
        for (int n = 0; n < 2; ++n) {
            const LevelRows Rows = Level(n);
            EXPECT_EQ(Levels[n], TLevelText(Rows.begin(), Rows.end())) << n;
        }
    }
}

// Each damaged file, with the message that names what is wrong and where.
TEST(CollectionFile, RefusesEveryDepartureFromItsForm)
{
    const std::string Level0 = LevelText(0, 0);
    const std::string Rows1 = LevelText(1, 1).substr(4); // level 1 without its "; 1" line
    struct TCase
    {
        const char* name;
        std::string text;
        std::string message; // after "PATH:"
    };
    const std::vector<TCase> Cases = {
        {"a number out of order", Level0 + "; 2\n" + Rows1, "23: expected \"; 1\", found \"; 2\""},
        {"no number line", Rows1, "1: expected \"; 0\", found \"" + std::string(Level(1)[0]) + "\""},
        {"a short row", "; 0\n" + Rows1.substr(0, 26 * 5) + "#####\n" + Rows1.substr(26 * 6),
         "7: row of 5 characters, not 25"},
        {"a long row", "; 0\n" + std::string(Level(1)[0]) + "#\n" + Rows1.substr(26),
         "2: row of 26 characters, not 25"},
        {"a character outside the level's", "; 0\n!" + Rows1.substr(1), "2: character outside \"# $.*@+\""},
        {"a level cut short", "; 0\n" + Rows1.substr(0, 26 * 19), "20: level ends before its 20th row"},
        {"a 21st row", "; 0\n" + Rows1.substr(0, 26 * 20) + Rows1.substr(0, 26) + "\n",
         "22: a level has exactly 20 rows, then an empty line"},
    };
    const TScratch Scratch;
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const std::string Path = Scratch.Write("levels.xsb", c.text);
        std::vector<TLevelText> Levels;
        std::string Error;
        EXPECT_FALSE(ReadCollection(Path, Levels, Error));
        EXPECT_EQ(Error, Path + ":" + c.message);
    }
    std::vector<TLevelText> Levels;
    std::string Error;
    const std::string Missing = (Scratch.dir / "missing.xsb").string();
    EXPECT_FALSE(ReadCollection(Missing, Levels, Error));
    EXPECT_EQ(Error, Missing + ": cannot open");
}

TEST(CollectionFile, ReadsSolutionLinesIntoTheirLevels)
{
    const TScratch Scratch;
    std::vector<std::string> Solutions;
    std::string Error;
    // Lines in any order, an empty line, CR LF, a line for a level past the count; a level without a line
    // stays empty.
    const std::string Path = Scratch.Write("solutions.txt", "2: rrUL\r\n\n0: lURd\n4: D\n");
    ASSERT_TRUE(ReadSolutions(Path, 3, Solutions, Error)) << Error;
    EXPECT_EQ(Solutions, (std::vector<std::string>{"lURd", "", "rrUL", "", "D"}));

    // Each damaged file with the line its message names and what it says: the number must be plain decimal
    // digits followed by ": ", and every move a letter of the table.
    const std::string NotALine = "expected \"N: LURD\"";
    const std::tuple<std::string, int, std::string> Damages[] = {
        {"0 lURd\n", 1, NotALine},
        {"x: lURd\n", 1, NotALine},
        {"0: u\n-1: d\n", 2, NotALine},
        {"100001: u\n", 1, NotALine},
        {"0: u\n12x: hello\n", 2, NotALine},
        {" 3: u\n", 1, NotALine},
        {"+3: u\n", 1, NotALine},
        {"3:u\n", 1, NotALine},
        {": u\n", 1, NotALine},
        {"3\n", 1, NotALine},
        {"3: ZZ\n", 1, "'Z' is not a move letter"},
        {"0: lURd\n1: lU d\n", 2, "' ' is not a move letter"},
        {"2: rrUL\r\n1: u\r\r\n", 2, "'\r' is not a move letter"},
    };
    for (const auto& [Bad, Line, Message] : Damages) {
        SCOPED_TRACE(Bad);
        const std::string Damaged = Scratch.Write("solutions.txt", Bad);
        EXPECT_FALSE(ReadSolutions(Damaged, 3, Solutions, Error));
        EXPECT_EQ(Error, Damaged + ":" + std::to_string(Line) + ": " + Message);
    }
}

// Every character of a solution text either names one of the four directions, as a walk or a push, and is
// what MoveLetter writes for it, or names none.
TEST(MoveLetters, EachDirectionHasOneWalkAndOnePushLetter)
{
    int Named = 0;
    for (int c = 0; c < 256; ++c) {
        const char Letter = static_cast<char>(c);
        const TDirection Direction = DirectionOfLetter(Letter);
        if (Direction == drNone) {
            continue;
        }
        ++Named;
        EXPECT_EQ(MoveLetter(Direction, IsPushLetter(Letter)), Letter) << c;
    }
    EXPECT_EQ(Named, 8);
    EXPECT_EQ(std::string({MoveLetter(drUp, false), MoveLetter(drDown, false), MoveLetter(drRight, false),
                           MoveLetter(drLeft, false), MoveLetter(drUp, true), MoveLetter(drLeft, true)}),
              "udrlUL");
}

// The build's converter: a file the reader refuses stops it with the reader's message, so a damaged
// collection never reaches the program; a good file becomes the table the game compiles in.
TEST(Xsb2inc, StopsOnADamagedFileAndCompilesAGoodOne)
{
    const TScratch Scratch;
    const auto Run = [&](const std::string& Input, std::string& Errors) {
        QProcess Converter;
        const std::string Output = (Scratch.dir / "LevelData.inc").string();
        Converter.start(QStringLiteral(XSB2INC),
                        {QString::fromStdString(Input), QString::fromStdString(Output)});
        EXPECT_TRUE(Converter.waitForFinished(30000));
        Errors = Converter.readAllStandardError().toStdString();
        return Converter.exitCode();
    };
    std::string Errors;
    const std::string Damaged = Scratch.Write("damaged.xsb", LevelText(0, 0) + LevelText(2, 1));
    EXPECT_EQ(Run(Damaged, Errors), 1);
    EXPECT_EQ(Errors, Damaged + ":23: expected \"; 1\", found \"; 2\"\n");

    const std::string Empty = Scratch.Write("empty.xsb", "\n");
    EXPECT_EQ(Run(Empty, Errors), 1);
    EXPECT_EQ(Errors, Empty + ": no level\n");

    // The same level twice: the table holds its rows once and both levels point to them.
    const std::string Good = Scratch.Write("good.xsb", LevelText(0, 7) + LevelText(1, 7));
    ASSERT_EQ(Run(Good, Errors), 0) << Errors;
    std::ifstream in(Scratch.dir / "LevelData.inc");
    const std::string Table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(Table.find("constexpr int kCollectionSize = 2;"), std::string::npos);
    const auto Index = Table.find("kLevelRowIndex[2][20] = {\n");
    ASSERT_NE(Index, std::string::npos);
    const auto First = Table.find('{', Index + 25);
    const auto Second = Table.find('{', First + 1);
    EXPECT_EQ(Table.substr(First, Table.find('}', First) - First),
              Table.substr(Second, Table.find('}', Second) - Second));
}

} // namespace
