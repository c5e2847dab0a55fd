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
std::vector<int> IdleBoxCells(const TPuzzle& start, const std::string& lurd)
{
    // Each box keeps the number of the box it started as; a box that is pushed loses its "idle" mark.
    std::array<int, LevelCellCount> which;
    which.fill(-1);
    for (std::size_t i = 0; i < start.boxes.size(); ++i) {
        which[start.boxes[i]] = static_cast<int>(i);
    }
    std::vector<bool> moved(start.boxes.size(), false);
    int player = start.player;
    for (char ch : lurd) {
        const int dir = DirectionOfLetter(ch);
        if (dir == 0) {
            break;
        }
        const int target = player + kDelta[dir];
        const int beyond = target + kDelta[dir];
        if (target < 0 || target >= LevelCellCount) {
            break;
        }
        if (which[target] >= 0 && beyond >= 0 && beyond < LevelCellCount) {
            moved[which[target]] = true;
            which[beyond] = which[target];
            which[target] = -1;
        }
        player = target;
    }
    std::vector<int> idle;
    for (std::size_t i = 0; i < start.boxes.size(); ++i) {
        if (!moved[i]) {
            idle.push_back(start.boxes[i]);
        }
    }
    return idle; // start.boxes is sorted, so this is reading order
}

} // namespace

int IdleBoxes(const TPuzzle& start, const std::string& lurd)
{
    return static_cast<int>(IdleBoxCells(start, lurd).size());
}

namespace {

template <typename TIsWall> TExtent ExtentWhere(TIsWall isWall)
{
    int x0 = LevelColumns, x1 = -1, y0 = LevelRowCount, y1 = -1;
    TExtent e;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!isWall(c)) {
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

TExtent ExtentOf(const std::vector<std::string>& rows)
{
    return ExtentWhere([&](int c) { return rows[c / LevelColumns][c % LevelColumns] == '#'; });
}

int CorridorCells(const TPuzzle& p)
{
    auto floor = [&](int c) { return c >= 0 && c < LevelCellCount && !p.wall[c]; };
    int corridor = 0;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (p.wall[c]) {
            continue;
        }
        const bool up = floor(c - LevelColumns), down = floor(c + LevelColumns);
        const bool left = c % LevelColumns > 0 && floor(c - 1),
                   right = c % LevelColumns < LevelColumns - 1 && floor(c + 1);
        corridor += (up && down && !left && !right) || (left && right && !up && !down) ? 1 : 0;
    }
    return corridor;
}

int BlockyGoals(const TPuzzle& p)
{
    auto goal = [&](int c) { return c >= 0 && c < LevelCellCount && p.goal[c]; };
    int blocky = 0;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!p.goal[c]) {
            continue;
        }
        const int x = c % LevelColumns;
        const int beside = (goal(c - LevelColumns) ? 1 : 0) + (goal(c + LevelColumns) ? 1 : 0) +
                           (x > 0 && goal(c - 1) ? 1 : 0) + (x < LevelColumns - 1 && goal(c + 1) ? 1 : 0);
        blocky += beside >= 2 ? 1 : 0;
    }
    return blocky;
}

namespace {

// Where cell (x, y) of a w x h box turned and mirrored by `symmetry` comes from: bit 0 mirrors left to
// right, bit 1 top to bottom, bit 2 swaps rows and columns first (the image is then h x w).
std::pair<int, int> SourceOf(int symmetry, int w, int h, int x, int y)
{
    int sx = symmetry & 4 ? y : x;
    int sy = symmetry & 4 ? x : y;
    if (symmetry & 1) {
        sx = w - 1 - sx;
    }
    if (symmetry & 2) {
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
    TFloorPlan plan{e.width, e.height, e.floor, std::vector<std::uint32_t>(e.height, 0)};
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x) {
            if (!p.wall[(e.y0 + y) * LevelColumns + e.x0 + x]) {
                plan.rows[y] |= std::uint32_t{1} << x;
            }
        }
    }
    return plan;
}

// The plan turned and mirrored.
TFloorPlan Transformed(const TFloorPlan& p, int symmetry)
{
    const bool swap = symmetry & 4;
    TFloorPlan out{swap ? p.h : p.w, swap ? p.w : p.h, p.floor, {}};
    out.rows.assign(out.h, 0);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            const auto [sx, sy] = SourceOf(symmetry, p.w, p.h, x, y);
            if (p.At(sx, sy)) {
                out.rows[y] |= std::uint32_t{1} << x;
            }
        }
    }
    return out;
}

} // namespace

bool SymmetricLayout(const TPuzzle& puzzle)
{
    const TFloorPlan plan = PlanOf(puzzle);
    if (plan.floor == 0) {
        return false;
    }
    for (int symmetry = 1; symmetry < 8; ++symmetry) {
        if ((symmetry & 4) && plan.w != plan.h) {
            continue; // a quarter turn or a diagonal mirror maps the box onto itself only when square
        }
        const TFloorPlan image = Transformed(plan, symmetry);
        int kept = 0;
        for (int y = 0; y < plan.h; ++y) {
            kept += std::popcount(plan.rows[y] & image.rows[y]);
        }
        if (kept * 100 >= plan.floor * 95) {
            return true;
        }
    }
    return false;
}

TBoxMoves StraightBoxes(const TPuzzle& start, const std::string& lurd)
{
    // Per box (by its number at the start): the directions it was pushed, whether its pushes were broken
    // by another box's, and the push of its last move.
    std::array<int, LevelCellCount> which;
    which.fill(-1);
    const std::size_t n = start.boxes.size();
    for (std::size_t i = 0; i < n; ++i) {
        which[start.boxes[i]] = static_cast<int>(i);
    }
    std::vector<int> directions(n, 0);
    std::vector<bool> broken(n, false);
    std::vector<bool> moved(n, false);
    int player = start.player;
    int last = -1;
    for (char ch : lurd) {
        const int dir = DirectionOfLetter(ch);
        if (dir == 0) {
            break;
        }
        const int target = player + kDelta[dir];
        if (target < 0 || target >= LevelCellCount) {
            break;
        }
        const int box = which[target];
        if (box >= 0) {
            if (moved[box] && last != box) {
                broken[box] = true;
            }
            moved[box] = true;
            directions[box] |= 1 << dir;
            which[target + kDelta[dir]] = box;
            which[target] = -1;
            last = box;
        }
        player = target;
    }
    TBoxMoves out;
    for (std::size_t i = 0; i < n; ++i) {
        if (moved[i]) {
            ++out.moved;
            out.straight += !broken[i] && std::popcount(static_cast<unsigned>(directions[i])) == 1 ? 1 : 0;
        }
    }
    return out;
}

int FloorPlanDifference(const TPuzzle& a, const TPuzzle& b, int limit)
{
    const TFloorPlan pa = PlanOf(a);
    const TFloorPlan pb = PlanOf(b);
    int best = limit + 1;
    if (std::abs(pa.floor - pb.floor) > limit) {
        return best;
    }
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        const TFloorPlan tb = Transformed(pb, symmetry);
        // Laid with its top left cell at (dx, dy) of the first. Each plan has floor on every edge of its
        // box, so an edge the other plan does not reach costs a cell at least, and the plans cannot lie
        // further apart than the limit.
        for (int dy = -limit; dy <= limit; ++dy) {
            for (int dx = -limit; dx <= limit; ++dx) {
                if (std::abs(tb.w - pa.w) > limit || std::abs(tb.h - pa.h) > limit) {
                    continue;
                }
                int diff = 0;
                const int y0 = std::min(0, dy);
                const int y1 = std::max(pa.h, dy + tb.h);
                for (int y = y0; y < y1 && diff < best; ++y) {
                    const std::uint64_t rowA = y >= 0 && y < pa.h ? std::uint64_t{pa.rows[y]} << 32 : 0;
                    const int by = y - dy;
                    std::uint64_t rowB = 0;
                    if (by >= 0 && by < tb.h) {
                        rowB = (std::uint64_t{tb.rows[by]} << 32);
                        rowB = dx >= 0 ? rowB << dx : rowB >> -dx;
                    }
                    diff += std::popcount(rowA ^ rowB);
                }
                best = std::min(best, diff);
            }
        }
    }
    return best;
}

std::vector<std::pair<int, int>> NearRepeatPairs(const std::vector<TPuzzle>& levels, int span, int cells)
{
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(levels.size());
    for (int j = 0; j < n; ++j) {
        for (int i = std::max(0, j - span); i < j; ++i) {
            if (FloorPlanDifference(levels[i], levels[j], cells) <= cells) {
                pairs.push_back({i, j});
            }
        }
    }
    return pairs;
}

namespace {

std::vector<double> Ranks(const std::vector<double>& v)
{
    std::vector<std::size_t> order(v.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j < order.size() && v[order[j]] == v[order[i]]) {
            ++j;
        }
        for (std::size_t k = i; k < j; ++k) {
            rank[order[k]] = (i + j - 1) / 2.0;
        }
        i = j;
    }
    return rank;
}

} // namespace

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
    double cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        cov += (ra[i] - ma) * (rb[i] - mb);
        va += (ra[i] - ma) * (ra[i] - ma);
        vb += (rb[i] - mb) * (rb[i] - mb);
    }
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

std::string LayoutKey(const std::vector<std::string>& rows)
{
    const TExtent e = ExtentOf(rows);
    std::string best;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        const bool turned = symmetry & 4;
        const int ow = turned ? e.height : e.width;
        const int oh = turned ? e.width : e.height;
        std::string key = std::to_string(ow) + "x" + std::to_string(oh) + ":";
        for (int y = 0; y < oh; ++y) {
            for (int x = 0; x < ow; ++x) {
                const auto [sx, sy] = SourceOf(symmetry, e.width, e.height, x, y);
                key.push_back(rows[e.y0 + sy][e.x0 + sx]);
            }
            key.push_back('/');
        }
        if (symmetry == 0 || key < best) {
            best = key;
        }
    }
    return best;
}

} // namespace levelkit
