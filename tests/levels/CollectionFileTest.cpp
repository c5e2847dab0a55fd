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
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// A level of the collection as its file writes it: "; N", the 20 rows, an empty line.
std::string LevelText(int number, int level, const std::string& lineEnd = "\n")
{
    std::string text = "; " + std::to_string(number) + lineEnd;
    for (std::string_view row : Level(level)) {
        text += std::string(row) + lineEnd;
    }
    return text + lineEnd;
}

TEST(CollectionFile, ReadsLevelsInEitherLineEnd)
{
    const TScratch scratch;
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        const std::string path =
            scratch.Write("levels.xsb", LevelText(0, 0, lineEnd) + LevelText(1, 1, lineEnd));
        std::vector<TLevelText> levels;
        std::string error;
        ASSERT_TRUE(ReadCollection(path, levels, error)) << error;
        ASSERT_EQ(levels.size(), 2u);
        for (int n = 0; n < 2; ++n) {
            const LevelRows rows = Level(n);
            EXPECT_EQ(levels[n], TLevelText(rows.begin(), rows.end())) << n;
        }
    }
}

// Each damaged file, with the message that names what is wrong and where.
TEST(CollectionFile, RefusesEveryDepartureFromItsForm)
{
    const std::string level0 = LevelText(0, 0);
    const std::string rows1 = LevelText(1, 1).substr(4); // level 1 without its "; 1" line
    struct TCase
    {
        const char* name;
        std::string text;
        std::string message; // after "PATH:"
    };
    const std::vector<TCase> cases = {
        {"a number out of order", level0 + "; 2\n" + rows1, "23: expected \"; 1\", found \"; 2\""},
        {"no number line", rows1, "1: expected \"; 0\", found \"" + std::string(Level(1)[0]) + "\""},
        {"a short row", "; 0\n" + rows1.substr(0, 26 * 5) + "#####\n" + rows1.substr(26 * 6),
         "7: row of 5 characters, not 25"},
        {"a long row", "; 0\n" + std::string(Level(1)[0]) + "#\n" + rows1.substr(26),
         "2: row of 26 characters, not 25"},
        {"a character outside the level's", "; 0\n!" + rows1.substr(1), "2: character outside \"# $.*@+\""},
        {"a level cut short", "; 0\n" + rows1.substr(0, 26 * 19), "20: level ends before its 20th row"},
        {"a 21st row", "; 0\n" + rows1.substr(0, 26 * 20) + rows1.substr(0, 26) + "\n",
         "22: a level has exactly 20 rows, then an empty line"},
    };
    const TScratch scratch;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.Write("levels.xsb", c.text);
        std::vector<TLevelText> levels;
        std::string error;
        EXPECT_FALSE(ReadCollection(path, levels, error));
        EXPECT_EQ(error, path + ":" + c.message);
    }
    std::vector<TLevelText> levels;
    std::string error;
    const std::string missing = (scratch.dir / "missing.xsb").string();
    EXPECT_FALSE(ReadCollection(missing, levels, error));
    EXPECT_EQ(error, missing + ": cannot open");
}

TEST(CollectionFile, ReadsSolutionLinesIntoTheirLevels)
{
    const TScratch scratch;
    std::vector<std::string> solutions;
    std::string error;
    // Lines in any order, an empty line, CR LF, a line for a level past the count; a level without a line
    // stays empty.
    const std::string path = scratch.Write("solutions.txt", "2: rrUL\r\n\n0: lURd\n4: D\n");
    ASSERT_TRUE(ReadSolutions(path, 3, solutions, error)) << error;
    EXPECT_EQ(solutions, (std::vector<std::string>{"lURd", "", "rrUL", "", "D"}));

    for (const std::string bad : {"0 lURd\n", "x: lURd\n", "0: u\n-1: d\n", "100001: u\n"}) {
        SCOPED_TRACE(bad);
        const std::string damaged = scratch.Write("solutions.txt", bad);
        EXPECT_FALSE(ReadSolutions(damaged, 3, solutions, error));
        const std::string line = bad.rfind("0: u", 0) == 0 ? "2" : "1";
        EXPECT_EQ(error, damaged + ":" + line + ": expected \"N: LURD\"");
    }
}

// Every character of a solution text either names one of the four directions, as a walk or a push, and is
// what MoveLetter writes for it, or names none.
TEST(MoveLetters, EachDirectionHasOneWalkAndOnePushLetter)
{
    int named = 0;
    for (int c = 0; c < 256; ++c) {
        const char letter = static_cast<char>(c);
        const TDirection direction = DirectionOfLetter(letter);
        if (direction == drNone) {
            continue;
        }
        ++named;
        EXPECT_EQ(MoveLetter(direction, IsPushLetter(letter)), letter) << c;
    }
    EXPECT_EQ(named, 8);
    EXPECT_EQ(std::string({MoveLetter(drUp, false), MoveLetter(drDown, false), MoveLetter(drRight, false),
                           MoveLetter(drLeft, false), MoveLetter(drUp, true), MoveLetter(drLeft, true)}),
              "udrlUL");
}

// The build's converter: a file the reader refuses stops it with the reader's message, so a damaged
// collection never reaches the program; a good file becomes the table the game compiles in.
TEST(Xsb2inc, StopsOnADamagedFileAndCompilesAGoodOne)
{
    const TScratch scratch;
    const auto run = [&](const std::string& input, std::string& errors) {
        QProcess converter;
        const std::string output = (scratch.dir / "LevelData.inc").string();
        converter.start(QStringLiteral(XSB2INC),
                        {QString::fromStdString(input), QString::fromStdString(output)});
        EXPECT_TRUE(converter.waitForFinished(30000));
        errors = converter.readAllStandardError().toStdString();
        return converter.exitCode();
    };
    std::string errors;
    const std::string damaged = scratch.Write("damaged.xsb", LevelText(0, 0) + LevelText(2, 1));
    EXPECT_EQ(run(damaged, errors), 1);
    EXPECT_EQ(errors, damaged + ":23: expected \"; 1\", found \"; 2\"\n");

    const std::string empty = scratch.Write("empty.xsb", "\n");
    EXPECT_EQ(run(empty, errors), 1);
    EXPECT_EQ(errors, empty + ": no level\n");

    // The same level twice: the table holds its rows once and both levels point to them.
    const std::string good = scratch.Write("good.xsb", LevelText(0, 7) + LevelText(1, 7));
    ASSERT_EQ(run(good, errors), 0) << errors;
    std::ifstream in(scratch.dir / "LevelData.inc");
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(table.find("constexpr int kCollectionSize = 2;"), std::string::npos);
    const auto index = table.find("kLevelRowIndex[2][20] = {\n");
    ASSERT_NE(index, std::string::npos);
    const auto first = table.find('{', index + 25);
    const auto second = table.find('{', first + 1);
    EXPECT_EQ(table.substr(first, table.find('}', first) - first),
              table.substr(second, table.find('}', second) - second));
}

} // namespace
