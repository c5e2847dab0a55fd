#include "Rooms.h"

#include <algorithm>

namespace levelgen {

int TPlan::FloorCount() const
{
    return static_cast<int>(std::count(floor.begin(), floor.end(), 1));
}

namespace {

constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {-1, 1, 0, 0};

void Set(TPlan& p, int x, int y)
{
    if (x >= 0 && y >= 0 && x < p.w && y < p.h) {
        p.floor[y * p.w + x] = 1;
    }
}

// Random walk with a brush, turning now and then (the way many generated Sokoban rooms are dug).
void CarveWalk(TRng& rng, TPlan& p, int floorTarget)
{
    int x = rng.Below(p.w);
    int y = rng.Below(p.h);
    int dir = rng.Below(4);
    const int turnChance = rng.Range(2, 5); // in 10
    for (int guard = 0; guard < 4000 && p.FloorCount() < floorTarget; ++guard) {
        switch (rng.Below(6)) {
        case 0:
        case 1:
            Set(p, x, y);
            break;
        case 2:
            Set(p, x, y);
            Set(p, x + 1, y);
            break;
        case 3:
            Set(p, x, y);
            Set(p, x, y + 1);
            break;
        case 4:
            Set(p, x, y);
            Set(p, x + 1, y);
            Set(p, x, y + 1);
            Set(p, x + 1, y + 1);
            break;
        default:
            Set(p, x, y);
            Set(p, x - 1, y);
            Set(p, x + 1, y);
            break;
        }
        if (rng.Chance(turnChance, 10)) {
            dir = rng.Below(4);
        }
        x = std::clamp(x + kDx[dir], 0, p.w - 1);
        y = std::clamp(y + kDy[dir], 0, p.h - 1);
    }
}

// Overlapping rectangles, each grown from a cell already dug, then a few pillars.
void CarveRectangles(TRng& rng, TPlan& p, int floorTarget)
{
    int ax = rng.Below(p.w);
    int ay = rng.Below(p.h);
    for (int guard = 0; guard < 200 && p.FloorCount() < floorTarget; ++guard) {
        const int rw = rng.Range(1, std::min(5, p.w));
        const int rh = rng.Range(1, std::min(4, p.h));
        const int x0 = std::clamp(ax - rng.Below(rw), 0, p.w - rw);
        const int y0 = std::clamp(ay - rng.Below(rh), 0, p.h - rh);
        for (int y = y0; y < y0 + rh; ++y) {
            for (int x = x0; x < x0 + rw; ++x) {
                Set(p, x, y);
            }
        }
        // Next anchor: a floor cell on the edge of what is dug.
        std::vector<int> edge;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (!p.At(x, y)) {
                    continue;
                }
                for (int d = 0; d < 4; ++d) {
                    const int nx = x + kDx[d];
                    const int ny = y + kDy[d];
                    if (nx >= 0 && ny >= 0 && nx < p.w && ny < p.h && !p.At(nx, ny)) {
                        edge.push_back(y * p.w + x);
                        break;
                    }
                }
            }
        }
        if (edge.empty()) {
            break;
        }
        const int pick = edge[rng.Below(static_cast<int>(edge.size()))];
        ax = pick % p.w;
        ay = pick / p.w;
    }
}

// Three-by-three tiles laid side by side, each one of a few patterns turned and mirrored at random.
void CarveBlocks(TRng& rng, TPlan& p)
{
    static const char* const kPatterns[][3] = {
        {"...", "...", "..."}, {"#..", "...", "..."}, {"##.", "...", "..."}, {"###", "...", "..."},
        {"#.#", "...", "..."}, {".#.", "...", "..."}, {"...", ".#.", "..."}, {"#..", "#..", "..."},
        {"##.", "#..", "..."}, {"...", "##.", "..."}, {".#.", ".#.", "..."}, {"#..", "...", "..#"},
        {"##.", "##.", "..."}, {"###", "#..", "#.."}, {"#.#", "...", "#.#"}, {"...", ".##", "..."},
    };
    constexpr int kCount = sizeof kPatterns / sizeof kPatterns[0];
    for (int by = 0; by + 3 <= p.h; by += 3) {
        for (int bx = 0; bx + 3 <= p.w; bx += 3) {
            const auto& pat = kPatterns[rng.Below(kCount)];
            const int turn = rng.Below(4);
            const bool mirror = rng.Chance(1, 2);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    int sx = mirror ? 2 - x : x;
                    int sy = y;
                    for (int t = 0; t < turn; ++t) {
                        const int nx = 2 - sy;
                        sy = sx;
                        sx = nx;
                    }
                    if (pat[sy][sx] == '.') {
                        Set(p, bx + x, by + y);
                    }
                }
            }
        }
    }
}

// Marks with `label` every floor cell joined to `start` (breadth first) whose mark is still -1; returns
// how many it marked.
int FloodPart(const TPlan& p, int start, int label, std::vector<int>& mark)
{
    std::vector<int> queue{start};
    mark[start] = label;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int x = queue[i] % p.w;
        const int y = queue[i] / p.w;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kDx[d];
            const int ny = y + kDy[d];
            if (p.At(nx, ny) && mark[ny * p.w + nx] < 0) {
                mark[ny * p.w + nx] = label;
                queue.push_back(ny * p.w + nx);
            }
        }
    }
    return static_cast<int>(queue.size());
}

bool Connected(const TPlan& p)
{
    int start = -1;
    for (int i = 0; i < static_cast<int>(p.floor.size()) && start < 0; ++i) {
        start = p.floor[i] ? i : -1;
    }
    if (start < 0) {
        return true;
    }
    std::vector<int> mark(p.floor.size(), -1);
    return FloodPart(p, start, 0, mark) == p.FloorCount();
}

// Breaks up wide open floor: where a cell and its eight neighbours are all floor, now and then put a
// pillar or a short wall there, provided the floor stays in one piece and no new dead end appears.
void BreakOpenAreas(TRng& rng, TPlan& p, int chancePercent)
{
    std::vector<int> order(p.floor.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[rng.Below(static_cast<int>(i))]);
    }
    for (int c : order) {
        const int x = c % p.w;
        const int y = c / p.w;
        bool open = true;
        for (int dy = -1; dy <= 1 && open; ++dy) {
            for (int dx = -1; dx <= 1 && open; ++dx) {
                open = p.At(x + dx, y + dy);
            }
        }
        if (!open || !rng.Chance(chancePercent, 100)) {
            continue;
        }
        std::vector<int> cells{c};
        const int shape = rng.Below(4);
        if (shape == 1 && p.At(x + 1, y)) {
            cells.push_back(c + 1);
        } else if (shape == 2 && p.At(x, y + 1)) {
            cells.push_back(c + p.w);
        }
        for (int k : cells) {
            p.floor[k] = 0;
        }
        bool ok = Connected(p);
        for (int k : cells) {
            for (int d = 0; d < 4 && ok; ++d) {
                const int nx = k % p.w + kDx[d];
                const int ny = k / p.w + kDy[d];
                if (!p.At(nx, ny)) {
                    continue;
                }
                int around = 0;
                for (int e = 0; e < 4; ++e) {
                    around += p.At(nx + kDx[e], ny + kDy[e]) ? 1 : 0;
                }
                ok = around >= 2;
            }
        }
        if (!ok) {
            for (int k : cells) {
                p.floor[k] = 1;
            }
        }
    }
}

} // namespace

TPlan CarveRoom(TRng& rng, int w, int h, int floorTarget, TRoomStyle style, int openBreakPercent)
{
    TPlan p;
    p.w = w;
    p.h = h;
    p.floor.assign(static_cast<std::size_t>(w) * h, 0);
    switch (style) {
    case TRoomStyle::Walk:
        CarveWalk(rng, p, floorTarget);
        break;
    case TRoomStyle::Rectangles:
        CarveRectangles(rng, p, floorTarget);
        break;
    case TRoomStyle::Blocks:
        CarveBlocks(rng, p);
        break;
    }
    Tidy(p);
    BreakOpenAreas(rng, p, openBreakPercent);
    return p;
}

void Tidy(TPlan& p)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (!p.At(x, y)) {
                    continue;
                }
                int open = 0;
                for (int d = 0; d < 4; ++d) {
                    open += p.At(x + kDx[d], y + kDy[d]) ? 1 : 0;
                }
                if (open <= 1) {
                    p.floor[y * p.w + x] = 0;
                    changed = true;
                }
            }
        }
    }
    // Largest connected part (first found wins a tie, scanning rows top to bottom).
    std::vector<int> part(p.floor.size(), -1);
    int best = -1;
    int bestSize = 0;
    int parts = 0;
    for (int start = 0; start < static_cast<int>(p.floor.size()); ++start) {
        if (!p.floor[start] || part[start] >= 0) {
            continue;
        }
        const int size = FloodPart(p, start, parts, part);
        if (size > bestSize) {
            bestSize = size;
            best = parts;
        }
        ++parts;
    }
    for (std::size_t i = 0; i < p.floor.size(); ++i) {
        p.floor[i] = (p.floor[i] && part[i] == best) ? 1 : 0;
    }
}

} // namespace levelgen
