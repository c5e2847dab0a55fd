#include "LevelMeasures.h"

#include <algorithm>
#include <array>
#include <vector>

namespace levelkit {

int OpenFloorPercent(const TPuzzle& p)
{
    std::array<bool, kCells> open{};
    int floor = 0;
    for (int c = 0; c < kCells; ++c) {
        floor += p.wall[c] ? 0 : 1;
        const int x = c % kWidth;
        if (x + 1 >= kWidth || c + kWidth + 1 >= kCells) {
            continue;
        }
        if (!p.wall[c] && !p.wall[c + 1] && !p.wall[c + kWidth] && !p.wall[c + kWidth + 1]) {
            open[c] = open[c + 1] = open[c + kWidth] = open[c + kWidth + 1] = true;
        }
    }
    const auto inBlocks = std::count(open.begin(), open.end(), true);
    return floor == 0 ? 0 : static_cast<int>(inBlocks * 100 / floor);
}

int GoalAreas(const TPuzzle& p)
{
    std::array<bool, kCells> seen{};
    int areas = 0;
    for (int start = 0; start < kCells; ++start) {
        if (!p.goal[start] || seen[start]) {
            continue;
        }
        ++areas;
        std::vector<int> queue{start};
        seen[start] = true;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int c = queue[i];
            const int x = c % kWidth;
            for (int d = 1; d <= 4; ++d) {
                if ((d == 3 && x == kWidth - 1) || (d == 4 && x == 0)) {
                    continue;
                }
                const int n = c + kDelta[d];
                if (n >= 0 && n < kCells && p.goal[n] && !seen[n]) {
                    seen[n] = true;
                    queue.push_back(n);
                }
            }
        }
    }
    return areas;
}

std::vector<int> IdleBoxCells(const TPuzzle& start, const std::string& lurd)
{
    // Each box keeps the number of the box it started as; a box that is pushed loses its "idle" mark.
    std::array<int, kCells> which;
    which.fill(-1);
    for (std::size_t i = 0; i < start.boxes.size(); ++i) {
        which[start.boxes[i]] = static_cast<int>(i);
    }
    std::vector<bool> moved(start.boxes.size(), false);
    int player = start.player;
    for (char ch : lurd) {
        const char lower = static_cast<char>(ch | 0x20);
        const int dir = lower == 'u' ? 1 : lower == 'd' ? 2 : lower == 'r' ? 3 : lower == 'l' ? 4 : 0;
        if (dir == 0) {
            break;
        }
        const int target = player + kDelta[dir];
        const int beyond = target + kDelta[dir];
        if (target < 0 || target >= kCells) {
            break;
        }
        if (which[target] >= 0 && beyond >= 0 && beyond < kCells) {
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

int IdleBoxes(const TPuzzle& start, const std::string& lurd)
{
    return static_cast<int>(IdleBoxCells(start, lurd).size());
}

namespace {

template <typename TIsWall> TExtent ExtentWhere(TIsWall isWall)
{
    int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
    TExtent e;
    for (int c = 0; c < kCells; ++c) {
        if (!isWall(c)) {
            ++e.floor;
            x0 = std::min(x0, c % kWidth);
            x1 = std::max(x1, c % kWidth);
            y0 = std::min(y0, c / kWidth);
            y1 = std::max(y1, c / kWidth);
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
    return ExtentWhere([&](int c) { return rows[c / kWidth][c % kWidth] == '#'; });
}

} // namespace levelkit
