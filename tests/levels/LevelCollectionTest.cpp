// The compiled-in level collection: every level obeys the rules the board relies on, sits centred in
// the frame and differs from every other level (also turned or mirrored); levels 0 and 1 are the title
// and first levels the game has always had.

#include "Levels.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

bool IsWall(const LevelRows& rows, int x, int y)
{
    return rows[y][x] == '#';
}

// Cells the player reaches through non-wall cells, boxes counted as passable.
std::vector<std::pair<int, int>> PlayerRegion(const LevelRows& rows)
{
    std::vector<std::pair<int, int>> region;
    std::vector<bool> seen(LevelColumns * LevelRowCount, false);
    for (int y = 0; y < LevelRowCount; ++y) {
        for (int x = 0; x < LevelColumns; ++x) {
            if (rows[y][x] == '@' || rows[y][x] == '+') {
                region.push_back({x, y});
                seen[y * LevelColumns + x] = true;
            }
        }
    }
    const int dx[4] = {0, 0, 1, -1};
    const int dy[4] = {-1, 1, 0, 0};
    for (std::size_t i = 0; i < region.size(); ++i) {
        for (int d = 0; d < 4; ++d) {
            const int x = region[i].first + dx[d];
            const int y = region[i].second + dy[d];
            if (x < 0 || y < 0 || x >= LevelColumns || y >= LevelRowCount || IsWall(rows, x, y) ||
                seen[y * LevelColumns + x]) {
                continue;
            }
            seen[y * LevelColumns + x] = true;
            region.push_back({x, y});
        }
    }
    return region;
}

struct TBounds
{
    int x0, x1, y0, y1; // inclusive
};

// The smallest box around the non-wall cells.
TBounds Bounds(const LevelRows& rows)
{
    TBounds b{LevelColumns, -1, LevelRowCount, -1};
    for (int y = 0; y < LevelRowCount; ++y) {
        for (int x = 0; x < LevelColumns; ++x) {
            if (!IsWall(rows, x, y)) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
        }
    }
    return b;
}

// The layout cut to the bounding box of its non-wall cells, under one of the eight symmetries.
std::string Trimmed(const LevelRows& rows, int symmetry)
{
    const auto [x0, x1, y0, y1] = Bounds(rows);
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    const bool turned = (symmetry & 4) != 0;
    const int ow = turned ? h : w;
    const int oh = turned ? w : h;
    std::string out = std::to_string(ow) + "x" + std::to_string(oh) + ":";
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            int sx = turned ? y : x;
            int sy = turned ? x : y;
            if (symmetry & 1) {
                sx = w - 1 - sx;
            }
            if (symmetry & 2) {
                sy = h - 1 - sy;
            }
            out.push_back(rows[y0 + sy][x0 + sx]);
        }
        out.push_back('/');
    }
    return out;
}

TEST(LevelCollection, HoldsEveryLevel)
{
    EXPECT_EQ(LevelsInCollection(), LevelCount);
}

TEST(LevelCollection, EveryLevelObeysTheBoardRules)
{
    for (int n = 0; n < LevelsInCollection(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelRows rows = Level(n);
        int players = 0, boxes = 0, goals = 0, looseBoxes = 0;
        for (int y = 0; y < LevelRowCount; ++y) {
            ASSERT_EQ(rows[y].size(), static_cast<std::size_t>(LevelColumns));
            for (int x = 0; x < LevelColumns; ++x) {
                const char c = rows[y][x];
                ASSERT_NE(std::string_view("# $.*@+").find(c), std::string_view::npos)
                    << "at " << x << "," << y;
                players += (c == '@' || c == '+') ? 1 : 0;
                boxes += (c == '$' || c == '*') ? 1 : 0;
                goals += (c == '.' || c == '*' || c == '+') ? 1 : 0;
                looseBoxes += c == '$' ? 1 : 0;
                const bool frame = x <= 1 || x == LevelColumns - 1 || y == 0 || y == LevelRowCount - 1;
                if (frame) {
                    EXPECT_EQ(c, '#') << "frame cell " << x << "," << y << " is not a wall";
                }
            }
        }
        EXPECT_EQ(players, 1);
        EXPECT_EQ(boxes, goals);
        EXPECT_GE(looseBoxes, 1);

        int regionBoxes = 0, regionGoals = 0;
        for (auto [x, y] : PlayerRegion(rows)) {
            EXPECT_FALSE(x == 0 || y == 0 || x == LevelColumns - 1 || y == LevelRowCount - 1)
                << "the player's region reaches the outer ring at " << x << "," << y;
            const char c = rows[y][x];
            regionBoxes += (c == '$' || c == '*') ? 1 : 0;
            regionGoals += (c == '.' || c == '*' || c == '+') ? 1 : 0;
        }
        EXPECT_EQ(regionBoxes, regionGoals);
    }
}

TEST(LevelCollection, EveryLayoutIsCentred)
{
    for (int n = 0; n < LevelsInCollection(); ++n) {
        const LevelRows rows = Level(n);
        const auto [x0, x1, y0, y1] = Bounds(rows);
        EXPECT_LE(std::abs(x0 - (LevelColumns - 1 - x1)), 1) << "level " << n << " is off-centre sideways";
        EXPECT_LE(std::abs(y0 - (LevelRowCount - 1 - y1)), 1) << "level " << n << " is off-centre up or down";
    }
}

TEST(LevelCollection, NoLevelRepeatsAnotherTurnedOrMirrored)
{
    std::set<std::string> seen;
    for (int n = 0; n < LevelsInCollection(); ++n) {
        const LevelRows rows = Level(n);
        std::string key = Trimmed(rows, 0);
        for (int s = 1; s < 8; ++s) {
            key = std::min(key, Trimmed(rows, s));
        }
        EXPECT_TRUE(seen.insert(key).second) << "level " << n << " repeats an earlier level";
    }
}

TEST(LevelCollection, TitleAndFirstLevelsAreFixed)
{
    const std::vector<std::string> level0 = {
        "#########################", "#########################", "#########################",
        "#########################", "############  ###########", "###   ######    $    @###",
        "##### ###### ############", "#### # # ##  #######  ###", "### ## # ##           ###",
        "###   # ############# ###", "##################### ###", "###   #   # # #   ### ###",
        "### ### # # # # # ### ###", "###   # # #  ## # ### ###", "##### # # # # # # ### ###",
        "###   #   # # #   ###.###", "#########################", "#########################",
        "#########################", "#########################",
    };
    const std::vector<std::string> level1 = {
        "#########################", "#########################", "#########################",
        "#########################", "#########################", "########   ##############",
        "########$  ##############", "########  $##############", "######  $ $ #############",
        "###### # ## #############", "####   # ## #####  ..####", "#### $  $          ..####",
        "######## ### #@##  ..####", "########     ############", "#########################",
        "#########################", "#########################", "#########################",
        "#########################", "#########################",
    };
    for (int y = 0; y < LevelRowCount; ++y) {
        EXPECT_EQ(Level(0)[y], level0[y]) << "level 0, row " << y;
        EXPECT_EQ(Level(1)[y], level1[y]) << "level 1, row " << y;
    }
}

} // namespace
