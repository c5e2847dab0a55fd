#include "Rooms.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {-1, 1, 0, 0};

void Set(TPlan& p, int x, int y)
{
    if (x >= 0 && y >= 0 && x < p.w && y < p.h) {
        p.floor[y * p.w + x] = 1;
    }
}

void FillRect(TPlan& p, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            Set(p, x, y);
        }
    }
}

int FloorNeighbours(const TPlan& p, int x, int y)
{
    int n = 0;
    for (int d = 0; d < 4; ++d) {
        n += p.At(x + kDx[d], y + kDy[d]) ? 1 : 0;
    }
    return n;
}

// Whether floor cell (x, y) lies inside some 2 x 2 block of floor.
bool IsOpen(const TPlan& p, int x, int y)
{
    if (!p.At(x, y)) {
        return false;
    }
    for (int oy = -1; oy <= 0; ++oy) {
        for (int ox = -1; ox <= 0; ++ox) {
            if (p.At(x + ox, y + oy) && p.At(x + ox + 1, y + oy) && p.At(x + ox, y + oy + 1) &&
                p.At(x + ox + 1, y + oy + 1)) {
                return true;
            }
        }
    }
    return false;
}

// Overlapping rectangles and straight corridors, each grown from a floor cell on the edge of what is dug.
void CarveRectangles(TRng& rng, TPlan& p, int floorTarget)
{
    int ax = rng.Below(p.w);
    int ay = rng.Below(p.h);
    for (int guard = 0; guard < 200 && p.FloorCount() < floorTarget; ++guard) {
        int rw = rng.Range(2, std::min(4, p.w));
        int rh = rng.Range(2, std::min(4, p.h));
        if (rng.Chance(1, 3)) {
            // A corridor, across or down.
            if (rng.Chance(1, 2)) {
                rw = rng.Range(3, std::max(3, std::min(7, p.w)));
                rh = 1;
            } else {
                rw = 1;
                rh = rng.Range(3, std::max(3, std::min(6, p.h)));
            }
        }
        rw = std::min(rw, p.w);
        rh = std::min(rh, p.h);
        const int x0 = std::clamp(ax - rng.Below(rw), 0, p.w - rw);
        const int y0 = std::clamp(ay - rng.Below(rh), 0, p.h - rh);
        FillRect(p, x0, y0, rw, rh);
        std::vector<int> edge;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (p.At(x, y) && FloorNeighbours(p, x, y) < 4) {
                    edge.push_back(y * p.w + x);
                }
            }
        }
        const int pick = edge[rng.Below(static_cast<int>(edge.size()))];
        ax = pick % p.w;
        ay = pick / p.w;
    }
}

// Small chambers, each joined to an earlier one by a corridor with one bend.
void CarveChambers(TRng& rng, TPlan& p, int floorTarget)
{
    std::vector<std::pair<int, int>> centres;
    for (int guard = 0; guard < 60 && p.FloorCount() < floorTarget; ++guard) {
        const int rw = std::min(p.w, rng.Range(2, 4));
        const int rh = std::min(p.h, rng.Range(2, 4));
        const int x0 = rng.Below(p.w - rw + 1);
        const int y0 = rng.Below(p.h - rh + 1);
        FillRect(p, x0, y0, rw, rh);
        const int cx = x0 + rng.Below(rw);
        const int cy = y0 + rng.Below(rh);
        if (!centres.empty()) {
            const auto [tx, ty] = centres[rng.Below(static_cast<int>(centres.size()))];
            const bool acrossFirst = rng.Chance(1, 2);
            const int bx = acrossFirst ? tx : cx;
            const int by = acrossFirst ? cy : ty;
            for (int x = std::min(cx, bx); x <= std::max(cx, bx); ++x) {
                Set(p, x, acrossFirst ? cy : ty);
            }
            for (int y = std::min(cy, by); y <= std::max(cy, by); ++y) {
                Set(p, acrossFirst ? tx : cx, y);
            }
            for (int y = std::min(by, ty); y <= std::max(by, ty); ++y) {
                Set(p, bx, y);
            }
            for (int x = std::min(bx, tx); x <= std::max(bx, tx); ++x) {
                Set(p, x, by);
            }
        }
        centres.push_back({cx, cy});
    }
}

// Three-by-three tiles laid side by side, each one of a few patterns turned and mirrored at random.
void CarveTiles(TRng& rng, TPlan& p)
{
    static const char* const kPatterns[][3] = {
        {"...", "...", "..."}, {"#..", "...", "..."}, {"##.", "...", "..."}, {"###", "...", "..."},
        {"#.#", "...", "..."}, {".#.", "...", "..."}, {"...", ".#.", "..."}, {"#..", "#..", "..."},
        {"##.", "#..", "..."}, {"...", "##.", "..."}, {".#.", ".#.", "..."}, {"#..", "...", "..#"},
        {"##.", "##.", "..."}, {"###", "#..", "#.."}, {"#.#", "...", "#.#"}, {"...", ".##", "..."},
        {"#.#", "#..", "###"}, {"#.#", "#.#", "#.#"}, {"###", "...", "###"}, {"#.#", "...", "###"},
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

// A random walk with a brush, turning now and then.
void CarveCave(TRng& rng, TPlan& p, int floorTarget)
{
    int x = rng.Below(p.w);
    int y = rng.Below(p.h);
    int dir = rng.Below(4);
    const int turnChance = rng.Range(2, 5); // in 10
    for (int guard = 0; guard < 4000 && p.FloorCount() < floorTarget; ++guard) {
        Set(p, x, y);
        switch (rng.Below(4)) {
        case 0:
            Set(p, x + 1, y);
            break;
        case 1:
            Set(p, x, y + 1);
            break;
        default:
            break;
        }
        if (rng.Chance(turnChance, 10)) {
            dir = rng.Below(4);
        }
        x = std::clamp(x + kDx[dir], 0, p.w - 1);
        y = std::clamp(y + kDy[dir], 0, p.h - 1);
    }
}

// Marks with `label` every floor cell joined to `start` whose mark is still -1; returns how many it marked.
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
    const auto first = std::find(p.floor.begin(), p.floor.end(), 1);
    if (first == p.floor.end()) {
        return true;
    }
    std::vector<int> mark(p.floor.size(), -1);
    return FloodPart(p, static_cast<int>(first - p.floor.begin()), 0, mark) == p.FloorCount();
}

// Turns floor into wall, one cell at a time, until at most `percent` of the floor lies in open 2 x 2
// blocks. Each step picks, with chances weighted by how much open floor it closes, a cell whose loss
// keeps the floor in one piece and gives no floor cell a dead end; cells next to a wall count six times,
// so spurs grow from the walls more often than pillars stand alone.
void CloseOpenFloor(TRng& rng, TPlan& p, int percent)
{
    const int w = p.w;
    const int h = p.h;
    // cover[c]: how many open 2 x 2 blocks hold cell c. A block is named by its top left cell.
    std::vector<int> cover(p.floor.size(), 0);
    auto blockOpen = [&](int x, int y) {
        return p.At(x, y) && p.At(x + 1, y) && p.At(x, y + 1) && p.At(x + 1, y + 1);
    };
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            if (blockOpen(x, y)) {
                ++cover[y * w + x];
                ++cover[y * w + x + 1];
                ++cover[(y + 1) * w + x];
                ++cover[(y + 1) * w + x + 1];
            }
        }
    }
    int open = 0;
    for (int c : cover) {
        open += c > 0 ? 1 : 0;
    }
    int floor = p.FloorCount();
    // Cells that leave the open floor when (x, y) becomes wall: the cell itself, and every cell whose
    // only open blocks all contain (x, y).
    auto gainOf = [&](int x, int y) {
        int lost[16];
        int count = 0;
        for (int by = y - 1; by <= y; ++by) {
            for (int bx = x - 1; bx <= x; ++bx) {
                if (bx < 0 || by < 0 || !blockOpen(bx, by)) {
                    continue;
                }
                lost[count++] = by * w + bx;
                lost[count++] = by * w + bx + 1;
                lost[count++] = (by + 1) * w + bx;
                lost[count++] = (by + 1) * w + bx + 1;
            }
        }
        std::sort(lost, lost + count);
        int gain = 0;
        for (int i = 0; i < count;) {
            int j = i;
            while (j < count && lost[j] == lost[i]) {
                ++j;
            }
            gain += cover[lost[i]] == j - i ? 1 : 0;
            i = j;
        }
        return gain;
    };
    std::vector<std::uint8_t> refused(p.floor.size(), 0);
    std::vector<int> cells;
    std::vector<int> weights;
    while (open * 100 > percent * floor) {
        cells.clear();
        weights.clear();
        for (int c = 0; c < w * h; ++c) {
            if (!p.floor[c] || refused[c] || cover[c] == 0 || p.store[c] >= 0) {
                continue;
            }
            const int x = c % w;
            const int y = c / w;
            const int weight = gainOf(x, y) * (FloorNeighbours(p, x, y) < 4 ? 6 : 1);
            if (weight > 0) {
                cells.push_back(c);
                weights.push_back(weight);
            }
        }
        const int k = PickWeighted(rng, weights);
        if (k < 0) {
            return;
        }
        const int c = cells[k];
        const int x = c % w;
        const int y = c / w;
        const int gain = gainOf(x, y);
        p.floor[c] = 0;
        bool ok = Connected(p);
        for (int d = 0; d < 4 && ok; ++d) {
            const int nx = x + kDx[d];
            const int ny = y + kDy[d];
            ok = !p.At(nx, ny) || FloorNeighbours(p, nx, ny) >= 2;
        }
        if (!ok) {
            p.floor[c] = 1;
            refused[c] = 1;
            continue;
        }
        // The blocks that held (x, y) are closed now.
        p.floor[c] = 1;
        for (int by = y - 1; by <= y; ++by) {
            for (int bx = x - 1; bx <= x; ++bx) {
                if (bx >= 0 && by >= 0 && blockOpen(bx, by)) {
                    --cover[by * w + bx];
                    --cover[by * w + bx + 1];
                    --cover[(by + 1) * w + bx];
                    --cover[(by + 1) * w + bx + 1];
                }
            }
        }
        p.floor[c] = 0;
        open -= gain;
        --floor;
        // A cell refused for leaving a neighbour a dead end may pass now that the neighbour is gone.
        for (int ry = std::max(0, y - 2); ry <= std::min(h - 1, y + 2); ++ry) {
            for (int rx = std::max(0, x - 2); rx <= std::min(w - 1, x + 2); ++rx) {
                refused[ry * w + rx] = 0;
            }
        }
    }
}

// A rectangle of a x b cells (a <= b) for k goals: room for all of them and at most two cells more,
// not much longer than wide.
std::pair<int, int> StoreShape(TRng& rng, int k)
{
    std::vector<std::pair<int, int>> shapes;
    for (int a = 1; a <= 6; ++a) {
        for (int b = a; b <= 7; ++b) {
            if (a * b >= k && a * b <= k + 2 && (b <= 2 * a + 1 || k <= 3)) {
                shapes.push_back({a, b});
            }
        }
    }
    if (shapes.empty()) {
        const int a = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(k))));
        return {a, (k + a - 1) / a};
    }
    return shapes[rng.Below(static_cast<int>(shapes.size()))];
}

// Carves a storage rectangle for k goals where it joins the floor without swallowing much of it,
// preferably along the edge of the plan's box, and marks its cells with `index`.
void AddStore(TRng& rng, TPlan& p, int k, int index)
{
    auto [a, b] = StoreShape(rng, k);
    if (rng.Chance(1, 2)) {
        std::swap(a, b);
    }
    std::vector<int> spots; // top left cells
    std::vector<int> weights;
    for (int y0 = 0; y0 + b <= p.h; ++y0) {
        for (int x0 = 0; x0 + a <= p.w; ++x0) {
            int overlap = 0;
            int touching = 0;
            bool clash = false;
            for (int y = y0; y < y0 + b && !clash; ++y) {
                for (int x = x0; x < x0 + a; ++x) {
                    clash = clash || p.store[y * p.w + x] >= 0;
                    overlap += p.At(x, y) ? 1 : 0;
                    touching += FloorNeighbours(p, x, y) > 0 ? 1 : 0;
                }
            }
            if (clash || touching == 0 || overlap * 2 > a * b) {
                continue;
            }
            const bool edge = x0 == 0 || y0 == 0 || x0 + a == p.w || y0 + b == p.h;
            spots.push_back(y0 * p.w + x0);
            weights.push_back(edge ? 4 : 1);
        }
    }
    const int s = PickWeighted(rng, weights);
    if (s < 0) {
        return;
    }
    const int x0 = spots[s] % p.w;
    const int y0 = spots[s] / p.w;
    for (int y = y0; y < y0 + b; ++y) {
        for (int x = x0; x < x0 + a; ++x) {
            p.floor[y * p.w + x] = 1;
            p.store[y * p.w + x] = index;
        }
    }
}

} // namespace

int PickWeighted(TRng& rng, const std::vector<int>& weights)
{
    int total = 0;
    for (int w : weights) {
        total += w;
    }
    if (total <= 0) {
        return -1;
    }
    int pick = rng.Below(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) {
            return static_cast<int>(i);
        }
        pick -= weights[i];
    }
    return -1;
}

int TPlan::FloorCount() const
{
    return static_cast<int>(std::count(floor.begin(), floor.end(), 1));
}

int TPlan::OpenCount() const
{
    int open = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            open += IsOpen(*this, x, y) ? 1 : 0;
        }
    }
    return open;
}

TPlan BuildRoom(TRng& rng, const TRoomRecipe& recipe)
{
    TPlan p;
    p.w = recipe.w;
    p.h = recipe.h;
    p.floor.assign(static_cast<std::size_t>(p.w) * p.h, 0);
    p.store.assign(p.floor.size(), -1);
    switch (recipe.style) {
    case TRoomStyle::Rectangles:
        CarveRectangles(rng, p, recipe.floorTarget);
        break;
    case TRoomStyle::Chambers:
        CarveChambers(rng, p, recipe.floorTarget);
        break;
    case TRoomStyle::Tiles:
        CarveTiles(rng, p);
        break;
    case TRoomStyle::Cave:
        CarveCave(rng, p, recipe.floorTarget);
        break;
    }
    Tidy(p);
    if (p.FloorCount() > 0) {
        for (std::size_t k = 0; k < recipe.stores.size(); ++k) {
            AddStore(rng, p, recipe.stores[k], static_cast<int>(k));
        }
    }
    CloseOpenFloor(rng, p, recipe.openPercent);
    return p;
}

void Tidy(TPlan& p)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (p.At(x, y) && FloorNeighbours(p, x, y) <= 1) {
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
        if (!p.floor[i] && i < p.store.size()) {
            p.store[i] = -1;
        }
    }
}

} // namespace levelgen
