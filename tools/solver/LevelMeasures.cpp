// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LevelMeasures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace levelkit {

namespace {

// The cells of the boxes that never move when the solution text is played, in reading order.
std::vector<int> IdleBoxCells(const TPuzzle& Start, const std::string& Lurd)
{
    // Each box keeps the number of the box it started as; a box that is pushed loses its "idle" mark.
    std::array<int, LevelCellCount> Which;
    Which.fill(-1);
    for (std::size_t i = 0; i < Start.boxes.size(); ++i) {
        Which[Start.boxes[i]] = static_cast<int>(i);
    }
    std::vector<bool> Moved(Start.boxes.size(), false);
    int Player = Start.player;
    for (char ch : Lurd) {
        const int Dir = DirectionOfLetter(ch);
        if (Dir == 0) {
            break;
        }
        const int Target = Player + kDelta[Dir];
        const int Beyond = Target + kDelta[Dir];
        if (Target < 0 || Target >= LevelCellCount) {
            break;
        }
        if (Which[Target] >= 0 && Beyond >= 0 && Beyond < LevelCellCount) {
            Moved[Which[Target]] = true;
            Which[Beyond] = Which[Target];
            Which[Target] = -1;
        }
        Player = Target;
    }
    std::vector<int> Idle;
    for (std::size_t i = 0; i < Start.boxes.size(); ++i) {
        if (!Moved[i]) {
            Idle.push_back(Start.boxes[i]);
        }
    }
    return Idle; // start.boxes is sorted, so this is reading order
}

} // namespace

int IdleBoxes(const TPuzzle& Start, const std::string& Lurd)
{
    return static_cast<int>(IdleBoxCells(Start, Lurd).size());
}

namespace {

template <typename TIsWall> TExtent ExtentWhere(TIsWall IsWall)
{
    int x0 = LevelColumns, x1 = -1, y0 = LevelRowCount, y1 = -1;
    TExtent e;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!IsWall(c)) {
            ++e.floor;
            x0 = std::min(x0, c % LevelColumns);
            x1 = std::max(x1, c % LevelColumns);
            y0 = std::min(y0, c / LevelColumns);
            y1 = std::max(y1, c / LevelColumns);
        }
    }
    if (e.floor > 0) {
        e.x0 = x0;
        e.y0 = y0;
        e.width = x1 - x0 + 1;
        e.height = y1 - y0 + 1;
    }
    return e;
}

} // namespace

TExtent ExtentOf(const TPuzzle& p)
{
    return ExtentWhere([&](int c) { return p.wall[c]; });
}

TExtent ExtentOf(const std::vector<std::string>& Rows)
{
    return ExtentWhere([&](int c) { return Rows[c / LevelColumns][c % LevelColumns] == '#'; });
}

int CorridorCells(const TPuzzle& p)
{
    auto Floor = [&](int c) { return c >= 0 && c < LevelCellCount && !p.wall[c]; };
    int Corridor = 0;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (p.wall[c]) {
            continue;
        }
        const bool up = Floor(c - LevelColumns), Down = Floor(c + LevelColumns);
        const bool Left = c % LevelColumns > 0 && Floor(c - 1),
                   Right = c % LevelColumns < LevelColumns - 1 && Floor(c + 1);
        Corridor += (up && Down && !Left && !Right) || (Left && Right && !up && !Down) ? 1 : 0;
    }
    return Corridor;
}

int BlockyGoals(const TPuzzle& p)
{
    auto Goal = [&](int c) { return c >= 0 && c < LevelCellCount && p.goal[c]; };
    int Blocky = 0;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!p.goal[c]) {
            continue;
        }
        const int x = c % LevelColumns;
        const int Beside = (Goal(c - LevelColumns) ? 1 : 0) + (Goal(c + LevelColumns) ? 1 : 0) +
                           (x > 0 && Goal(c - 1) ? 1 : 0) + (x < LevelColumns - 1 && Goal(c + 1) ? 1 : 0);
        Blocky += Beside >= 2 ? 1 : 0;
    }
    return Blocky;
}

int GoalAreas(const TPuzzle& p)
{
    std::array<bool, LevelCellCount> Seen{};
    int Areas = 0;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!p.goal[c] || Seen[c]) {
            continue;
        }
        ++Areas;
        std::vector<int> Queue{c};
        Seen[c] = true;
        for (std::size_t i = 0; i < Queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                // Goals never stand on the frame's edge, so a step never wraps to another row.
                const int n = Queue[i] + kDelta[d];
                if (n >= 0 && n < LevelCellCount && p.goal[n] && !Seen[n]) {
                    Seen[n] = true;
                    Queue.push_back(n);
                }
            }
        }
    }
    return Areas;
}

namespace {

// Where cell (x, y) of a w x h box turned and mirrored by `Symmetry` comes from: bit 0 mirrors left to
// right, bit 1 top to bottom, bit 2 swaps rows and columns first (the image is then h x w).
std::pair<int, int> SourceOf(int Symmetry, int w, int h, int x, int y)
{
    int sx = Symmetry & 4 ? y : x;
    int sy = Symmetry & 4 ? x : y;
    if (Symmetry & 1) {
        sx = w - 1 - sx;
    }
    if (Symmetry & 2) {
        sy = h - 1 - sy;
    }
    return {sx, sy};
}

// A floor plan cut to the box around its floor, one bit per cell, a row a word (levels are at most 25
// cells wide).
struct TFloorPlan
{
    int w = 0;
    int h = 0;
    int floor = 0;
    std::vector<std::uint32_t> rows;
    bool At(int x, int y) const { return (rows[y] >> x) & 1; }
};

TFloorPlan PlanOf(const TPuzzle& p)
{
    const TExtent e = ExtentOf(p);
    TFloorPlan Plan{e.width, e.height, e.floor, std::vector<std::uint32_t>(e.height, 0)};
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x) {
            if (!p.wall[(e.y0 + y) * LevelColumns + e.x0 + x]) {
                Plan.rows[y] |= std::uint32_t{1} << x;
            }
        }
    }
    return Plan;
}

// The plan turned and mirrored.
TFloorPlan Transformed(const TFloorPlan& p, int Symmetry)
{
    const bool Swap = Symmetry & 4;
    TFloorPlan Out{Swap ? p.h : p.w, Swap ? p.w : p.h, p.floor, {}};
    Out.rows.assign(Out.h, 0);
    for (int y = 0; y < Out.h; ++y) {
        for (int x = 0; x < Out.w; ++x) {
            const auto [sx, sy] = SourceOf(Symmetry, p.w, p.h, x, y);
            if (p.At(sx, sy)) {
                Out.rows[y] |= std::uint32_t{1} << x;
            }
        }
    }
    return Out;
}

} // namespace

bool SymmetricLayout(const TPuzzle& Puzzle)
{
    const TFloorPlan Plan = PlanOf(Puzzle);
    if (Plan.floor == 0) {
        return false;
    }
    for (int Symmetry = 1; Symmetry < 8; ++Symmetry) {
        if ((Symmetry & 4) && Plan.w != Plan.h) {
            continue; // a quarter turn or a diagonal mirror maps the box onto itself only when square
        }
        const TFloorPlan Image = Transformed(Plan, Symmetry);
        int Kept = 0;
        for (int y = 0; y < Plan.h; ++y) {
            Kept += std::popcount(Plan.rows[y] & Image.rows[y]);
        }
        if (Kept * 100 >= Plan.floor * 95) {
            return true;
        }
    }
    return false;
}

TBoxMoves StraightBoxes(const TPuzzle& Start, const std::string& Lurd)
{
    // Per box (by its number at the start): the directions it was pushed, whether its pushes were broken
    // by another box's, and the push of its last move.
    std::array<int, LevelCellCount> Which;
    Which.fill(-1);
    const std::size_t n = Start.boxes.size();
    for (std::size_t i = 0; i < n; ++i) {
        Which[Start.boxes[i]] = static_cast<int>(i);
    }
    std::vector<int> Directions(n, 0);
    std::vector<bool> Broken(n, false);
    std::vector<bool> Moved(n, false);
    int Player = Start.player;
    int Last = -1;
    for (char ch : Lurd) {
        const int Dir = DirectionOfLetter(ch);
        if (Dir == 0) {
            break;
        }
        const int Target = Player + kDelta[Dir];
        if (Target < 0 || Target >= LevelCellCount) {
            break;
        }
        const int Box = Which[Target];
        if (Box >= 0) {
            if (Moved[Box] && Last != Box) {
                Broken[Box] = true;
            }
            Moved[Box] = true;
            Directions[Box] |= 1 << Dir;
            Which[Target + kDelta[Dir]] = Box;
            Which[Target] = -1;
            Last = Box;
        }
        Player = Target;
    }
    TBoxMoves Out;
    for (std::size_t i = 0; i < n; ++i) {
        if (Moved[i]) {
            ++Out.moved;
            Out.straight += !Broken[i] && std::popcount(static_cast<unsigned>(Directions[i])) == 1 ? 1 : 0;
        }
    }
    return Out;
}

int FloorPlanDifference(const TPuzzle& a, const TPuzzle& b, int Limit)
{
    const TFloorPlan pa = PlanOf(a);
    const TFloorPlan pb = PlanOf(b);
    int Best = Limit + 1;
    if (std::abs(pa.floor - pb.floor) > Limit) {
        return Best;
    }
    for (int Symmetry = 0; Symmetry < 8; ++Symmetry) {
        const TFloorPlan tb = Transformed(pb, Symmetry);
        // Laid with its top left cell at (dx, dy) of the first. Each plan has floor on every edge of its
        // box, so an edge the other plan does not reach costs a cell at least, and the plans cannot lie
        // further apart than the limit.
        for (int dy = -Limit; dy <= Limit; ++dy) {
            for (int dx = -Limit; dx <= Limit; ++dx) {
                if (std::abs(tb.w - pa.w) > Limit || std::abs(tb.h - pa.h) > Limit) {
                    continue;
                }
                int Diff = 0;
                const int y0 = std::min(0, dy);
                const int y1 = std::max(pa.h, dy + tb.h);
                for (int y = y0; y < y1 && Diff < Best; ++y) {
                    const std::uint64_t RowA = y >= 0 && y < pa.h ? std::uint64_t{pa.rows[y]} << 32 : 0;
                    const int by = y - dy;
                    std::uint64_t RowB = 0;
                    if (by >= 0 && by < tb.h) {
                        RowB = (std::uint64_t{tb.rows[by]} << 32);
                        RowB = dx >= 0 ? RowB << dx : RowB >> -dx;
                    }
                    Diff += std::popcount(RowA ^ RowB);
                }
                Best = std::min(Best, Diff);
            }
        }
    }
    return Best;
}

std::vector<std::pair<int, int>> NearRepeatPairs(const std::vector<TPuzzle>& Levels, int Span, int Cells)
{
    std::vector<std::pair<int, int>> Pairs;
    const int n = static_cast<int>(Levels.size());
    for (int j = 0; j < n; ++j) {
        for (int i = std::max(0, j - Span); i < j; ++i) {
            if (FloorPlanDifference(Levels[i], Levels[j], Cells) <= Cells) {
                Pairs.push_back({i, j});
            }
        }
    }
    return Pairs;
}

namespace {

std::vector<double> Ranks(const std::vector<double>& v)
{
    std::vector<std::size_t> Order(v.size());
    for (std::size_t i = 0; i < Order.size(); ++i) {
        Order[i] = i;
    }
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> Rank(v.size());
    for (std::size_t i = 0; i < Order.size();) {
        std::size_t j = i;
        while (j < Order.size() && v[Order[j]] == v[Order[i]]) {
            ++j;
        }
        for (std::size_t k = i; k < j; ++k) {
            Rank[Order[k]] = (i + j - 1) / 2.0;
        }
        i = j;
    }
    return Rank;
}

} // namespace

double Median(std::vector<double> Values)
{
    if (Values.empty()) {
        return 0;
    }
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::vector<double> ra = Ranks(a);
    const std::vector<double> rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += ra[i] / n;
        mb += rb[i] / n;
    }
    double Cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        Cov += (ra[i] - ma) * (rb[i] - mb);
        va += (ra[i] - ma) * (ra[i] - ma);
        vb += (rb[i] - mb) * (rb[i] - mb);
    }
    return va > 0 && vb > 0 ? Cov / std::sqrt(va * vb) : 0;
}

std::string LayoutKey(const std::vector<std::string>& Rows)
{
    const TExtent e = ExtentOf(Rows);
    std::string Best;
    for (int Symmetry = 0; Symmetry < 8; ++Symmetry) {
        const bool Turned = Symmetry & 4;
        const int ow = Turned ? e.height : e.width;
        const int oh = Turned ? e.width : e.height;
        std::string Key = std::to_string(ow) + "x" + std::to_string(oh) + ":";
        for (int y = 0; y < oh; ++y) {
            for (int x = 0; x < ow; ++x) {
                const auto [sx, sy] = SourceOf(Symmetry, e.width, e.height, x, y);
                Key.push_back(Rows[e.y0 + sy][e.x0 + sx]);
            }
            Key.push_back('/');
        }
        if (Symmetry == 0 || Key < Best) {
            Best = Key;
        }
    }
    return Best;
}

} // namespace levelkit
