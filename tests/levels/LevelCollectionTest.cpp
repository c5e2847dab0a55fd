// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// No range check is done here, so callers must keep x and y on the board.
bool IsWall(const LevelRows& Rows, int x, int y)
{
    return Rows[y][x] == '#';
}

// Cells the player reaches through non-wall cells, boxes counted as passable.
std::vector<std::pair<int, int>> PlayerRegion(const LevelRows& Rows)
{
    // A breadth-first search in which Region is both the result and the queue. The index i walks
    // the list while new cells are appended to its end.
    std::vector<std::pair<int, int>> Region;
    // Cell x, y is at index y * LevelColumns + x.
    std::vector<bool> Seen(LevelColumns * LevelRowCount, false);
    for (int y = 0; y < LevelRowCount; ++y) {
        for (int x = 0; x < LevelColumns; ++x) {
            // Every cell holding '@' or '+' starts the search.
            if (Rows[y][x] == '@' || Rows[y][x] == '+') {
                Region.push_back({x, y});
                Seen[y * LevelColumns + x] = true;
            }
        }
    }
    // The four steps: up, down, right and left.
    const int dx[4] = {0, 0, 1, -1};
    const int dy[4] = {-1, 1, 0, 0};
    for (std::size_t i = 0; i < Region.size(); ++i) {
        for (int d = 0; d < 4; ++d) {
            const int x = Region[i].first + dx[d];
            const int y = Region[i].second + dy[d];
            // Off-board cells, walls and cells already seen are skipped. Boxes and goals are not
            // walls, so the search passes through them.
            if (x < 0 || y < 0 || x >= LevelColumns || y >= LevelRowCount || IsWall(Rows, x, y) ||
                Seen[y * LevelColumns + x]) {
                continue;
            }
            Seen[y * LevelColumns + x] = true;
            Region.push_back({x, y});
        }
    }
    return Region;
}

struct TBounds
{
    // A level with no non-wall cell keeps x0 above x1 and y0 above y1.
    int x0, x1, y0, y1; // inclusive
};

// The smallest box around the non-wall cells.
TBounds Bounds(const LevelRows& Rows)
{
    // The start values are beyond the board on each side, so the first non-wall cell sets all four
    // edges.
    TBounds b{LevelColumns, -1, LevelRowCount, -1};
    for (int y = 0; y < LevelRowCount; ++y) {
        for (int x = 0; x < LevelColumns; ++x) {
            if (!IsWall(Rows, x, y)) {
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
std::string Trimmed(const LevelRows& Rows, int Symmetry)
{
    // Bit 1 mirrors sideways, bit 2 mirrors up and down, and bit 4 swaps the axes; together they
    // give the eight symmetries. The output is "WxH:" followed by each row ended by '/'. For
    // example, a 3-wide, 2-high box under Symmetry 4 becomes "2x3:" with each source column read
    // as a row.
    const auto [x0, x1, y0, y1] = Bounds(Rows);
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    const bool Turned = (Symmetry & 4) != 0;
    const int ow = Turned ? h : w;
    const int oh = Turned ? w : h;
    std::string Out = std::to_string(ow) + "x" + std::to_string(oh) + ":";
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            // With the axes swapped, output cell x, y reads source cell y, x. The mirrors are then
            // applied in source coordinates within w and h.
            int sx = Turned ? y : x;
            int sy = Turned ? x : y;
            if (Symmetry & 1) {
                sx = w - 1 - sx;
            }
            if (Symmetry & 2) {
                sy = h - 1 - sy;
            }
            // The offsets x0 and y0 take the cell from the box back to its place on the full
            // board.
            Out.push_back(Rows[y0 + sy][x0 + sx]);
        }
        Out.push_back('/');
    }
    return Out;
}

TEST(LevelCollection, EveryLevelObeysTheBoardRules)
{
    for (int n = 0; n < LevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelRows Rows = Level(n);
        int Players = 0, Boxes = 0, Goals = 0, LooseBoxes = 0;
        for (int y = 0; y < LevelRowCount; ++y) {
            ASSERT_EQ(Rows[y].size(), static_cast<std::size_t>(LevelColumns));
            for (int x = 0; x < LevelColumns; ++x) {
                const char c = Rows[y][x];
                // Only these seven characters may appear in a layout.
                ASSERT_NE(std::string_view("# $.*@+").find(c), std::string_view::npos)
                    << "at " << x << "," << y;
                Players += (c == '@' || c == '+') ? 1 : 0;
                Boxes += (c == '$' || c == '*') ? 1 : 0;
                Goals += (c == '.' || c == '*' || c == '+') ? 1 : 0;
                LooseBoxes += c == '$' ? 1 : 0;
                // The frame is columns 0 and 1, the last column, and the first and last rows.
                const bool Frame = x <= 1 || x == LevelColumns - 1 || y == 0 || y == LevelRowCount - 1;
                if (Frame) {
                    EXPECT_EQ(c, '#') << "frame cell " << x << "," << y << " is not a wall";
                }
            }
        }
        EXPECT_EQ(Players, 1);
        // '*' counts as both a box and a goal, and '+' as a goal. Every level must also have at
        // least one box off a goal.
        EXPECT_EQ(Boxes, Goals);
        EXPECT_GE(LooseBoxes, 1);

        int RegionBoxes = 0, RegionGoals = 0;
        for (auto [x, y] : PlayerRegion(Rows)) {
            EXPECT_FALSE(x == 0 || y == 0 || x == LevelColumns - 1 || y == LevelRowCount - 1)
                << "the player's region reaches the outer ring at " << x << "," << y;
            const char c = Rows[y][x];
            RegionBoxes += (c == '$' || c == '*') ? 1 : 0;
            RegionGoals += (c == '.' || c == '*' || c == '+') ? 1 : 0;
        }
        // Only the boxes and goals the player can reach are counted, and they must balance.
        EXPECT_EQ(RegionBoxes, RegionGoals);
    }
}

TEST(LevelCollection, EveryLayoutIsCentred)
{
    for (int n = 0; n < LevelCount; ++n) {
        const LevelRows Rows = Level(n);
        const auto [x0, x1, y0, y1] = Bounds(Rows);
        // The left margin is x0 and the right margin is LevelColumns - 1 - x1, and the two may
        // differ by at most one cell. For example, with 25 columns, x0 = 3 and x1 = 22 give
        // margins of 3 and 2.
        EXPECT_LE(std::abs(x0 - (LevelColumns - 1 - x1)), 1) << "level " << n << " is off-centre sideways";
        EXPECT_LE(std::abs(y0 - (LevelRowCount - 1 - y1)), 1) << "level " << n << " is off-centre up or down";
    }
}

TEST(LevelCollection, NoLevelRepeatsAnotherTurnedOrMirrored)
{
    std::set<std::string> Seen;
    for (int n = 0; n < LevelCount; ++n) {
        const LevelRows Rows = Level(n);
        // The key is the smallest of the eight trimmed forms. Any two levels that are turns or
        // mirrors of each other therefore get the same key, and the insert below fails for the
        // second.
        std::string Key = Trimmed(Rows, 0);
        for (int s = 1; s < 8; ++s) {
            Key = std::min(Key, Trimmed(Rows, s));
        }
        EXPECT_TRUE(Seen.insert(Key).second) << "level " << n << " repeats an earlier level";
    }
}

TEST(LevelCollection, TitleAndFirstLevelsAreFixed)
{
    const std::vector<std::string> Level0 = {
        "#########################", "#########################", "#########################",
        "#########################", "############  ###########", "###   ######    $    @###",
        "##### ###### ############", "#### # # ##  #######  ###", "### ## # ##           ###",
        "###   # ############# ###", "##################### ###", "###   #   # # #   ### ###",
        "### ### # # # # # ### ###", "###   # # #  ## # ### ###", "##### # # # # # # ### ###",
        "###   #   # # #   ###.###", "#########################", "#########################",
        "#########################", "#########################",
    };
    const std::vector<std::string> Level1 = {
        "#########################", "#########################", "#########################",
        "#########################", "#########################", "########   ##############",
        "########$  ##############", "########  $##############", "######  $ $ #############",
        "###### # ## #############", "####   # ## #####  ..####", "#### $  $          ..####",
        "######## ### #@##  ..####", "########     ############", "#########################",
        "#########################", "#########################", "#########################",
        "#########################", "#########################",
    };
    // Each row is compared on its own, so a failure names the level and row that differ.
    for (int y = 0; y < LevelRowCount; ++y) {
        EXPECT_EQ(Level(0)[y], Level0[y]) << "level 0, row " << y;
        EXPECT_EQ(Level(1)[y], Level1[y]) << "level 1, row " << y;
    }
}

} // namespace
