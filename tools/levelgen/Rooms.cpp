#include "Rooms.h"

#include <algorithm>

namespace levelgen {

namespace {

constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {-1, 1, 0, 0};

// The cell a symmetric room maps (x, y) onto.
int ImageOf(const TPlan& p, TRoomSymmetry symmetry, int x, int y)
{
    const int mx = symmetry == TRoomSymmetry::Down ? x : p.w - 1 - x;
    const int my = symmetry == TRoomSymmetry::Across ? y : p.h - 1 - y;
    return my * p.w + mx;
}

void Put(TPlan& p, int x, int y, bool floor)
{
    if (x >= 0 && y >= 0 && x < p.w && y < p.h) {
        p.floor[y * p.w + x] = floor ? 1 : 0;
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

// A rectangle with some of its corners cut away and short pieces of wall standing in it: pillars, bars
// of two or three cells, corners of three, and spurs grown from the outer wall.
void CarveBlocks(TRng& rng, TPlan& p, int walls)
{
    std::fill(p.floor.begin(), p.floor.end(), 1);
    for (int corner = 0; corner < 4; ++corner) {
        if (!rng.Chance(2, 5)) {
            continue;
        }
        const int cw = rng.Range(1, std::max(1, p.w / 3));
        const int ch = rng.Range(1, std::max(1, p.h / 3));
        const int x0 = corner & 1 ? p.w - cw : 0;
        const int y0 = corner & 2 ? p.h - ch : 0;
        for (int y = y0; y < y0 + ch; ++y) {
            for (int x = x0; x < x0 + cw; ++x) {
                Put(p, x, y, false);
            }
        }
    }
    static const int kPieces[][3][2] = {
        {{0, 0}, {0, 0}, {0, 0}}, // pillar
        {{0, 0}, {1, 0}, {1, 0}}, // bar of two
        {{0, 0}, {1, 0}, {2, 0}}, // bar of three
        {{0, 0}, {1, 0}, {0, 1}}, // corner
    };
    for (int k = 0; k < walls; ++k) {
        const auto& piece = kPieces[rng.Below(4)];
        const bool turned = rng.Chance(1, 2);
        const bool spur = rng.Chance(1, 2);
        int x0 = rng.Below(p.w);
        int y0 = rng.Below(p.h);
        if (spur) {
            // Grown from the outer wall: the piece touches the edge of the box.
            switch (rng.Below(4)) {
            case 0:
                x0 = 0;
                break;
            case 1:
                y0 = 0;
                break;
            case 2:
                x0 = p.w - 1 - (turned ? 0 : 2);
                break;
            default:
                y0 = p.h - 1 - (turned ? 2 : 0);
                break;
            }
        }
        for (const auto& [dx, dy] : piece) {
            Put(p, x0 + (turned ? dy : dx), y0 + (turned ? dx : dy), false);
        }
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
        {"#.#", "#..", "###"}, {"...", "...", "..."}, {"#..", "...", "..."}, {".#.", "...", "..."},
    };
    constexpr int kCount = sizeof kPatterns / sizeof kPatterns[0];
    for (int by = 0; by < p.h; by += 3) {
        for (int bx = 0; bx < p.w; bx += 3) {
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
                    Put(p, bx + x, by + y, pat[sy][sx] == '.');
                }
            }
        }
    }
}

// Makes the plan its own mirror image (or turned half round): a cell stays floor when it and its image
// are both floor, or, in one room out of two, when either is.
void MakeSymmetric(TRng& rng, TPlan& p, TRoomSymmetry symmetry)
{
    if (symmetry == TRoomSymmetry::None) {
        return;
    }
    const bool either = rng.Chance(1, 2);
    const std::vector<std::uint8_t> was = p.floor;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const bool a = was[y * p.w + x];
            const bool b = was[ImageOf(p, symmetry, x, y)];
            p.floor[y * p.w + x] = (either ? a || b : a && b) ? 1 : 0;
        }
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

// Whether the w x h block with its top left cell at (x, y) is all floor.
bool OpenBlock(const TPlan& p, int x, int y, int w, int h)
{
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            if (!p.At(x + dx, y + dy)) {
                return false;
            }
        }
    }
    return true;
}

// Floor cells whose only floor neighbours are two opposite cells, around (x, y).
int CorridorAround(const TPlan& p, int x, int y)
{
    int n = 0;
    for (int cy = y - 1; cy <= y + 1; ++cy) {
        for (int cx = x - 1; cx <= x + 1; ++cx) {
            if (!p.At(cx, cy)) {
                continue;
            }
            const bool up = p.At(cx, cy - 1), down = p.At(cx, cy + 1);
            const bool left = p.At(cx - 1, cy), right = p.At(cx + 1, cy);
            n += (up && down && !left && !right) || (left && right && !up && !down) ? 1 : 0;
        }
    }
    return n;
}

// Stands walls in the open halls: while some 3 x 4 block is all floor, one of its cells becomes wall,
// the inner ones more often than the others, when that keeps the floor in one piece, leaves no floor
// cell a dead end and makes no more than one cell plain corridor.
void BreakOpenHalls(TRng& rng, TPlan& p, TRoomSymmetry symmetry)
{
    std::vector<std::uint8_t> refused(p.floor.size(), 0);
    for (int guard = 0; guard < 4 * p.w * p.h; ++guard) {
        std::vector<int> cells;
        std::vector<int> weights;
        for (int turn = 0; turn < 2; ++turn) {
            const int bw = turn ? 4 : 3;
            const int bh = turn ? 3 : 4;
            for (int y = 0; y + bh <= p.h; ++y) {
                for (int x = 0; x + bw <= p.w; ++x) {
                    if (!OpenBlock(p, x, y, bw, bh)) {
                        continue;
                    }
                    for (int dy = 0; dy < bh; ++dy) {
                        for (int dx = 0; dx < bw; ++dx) {
                            const int c = (y + dy) * p.w + x + dx;
                            const bool inner = dx > 0 && dy > 0 && dx + 1 < bw && dy + 1 < bh;
                            if (!refused[c]) {
                                cells.push_back(c);
                                weights.push_back(inner ? 4 : 1);
                            }
                        }
                    }
                }
            }
        }
        const int k = PickWeighted(rng, weights);
        if (k < 0) {
            return;
        }
        // In a symmetric room the wall goes onto the cell's image too.
        const int c = cells[k];
        const int image = symmetry == TRoomSymmetry::None ? c : ImageOf(p, symmetry, c % p.w, c / p.w);
        const std::vector<int> walled = image == c ? std::vector<int>{c} : std::vector<int>{c, image};
        int corridor = 0;
        for (int cell : walled) {
            corridor += CorridorAround(p, cell % p.w, cell / p.w);
        }
        p.floor[c] = 0;
        p.floor[image] = 0;
        int after = 0;
        bool ok = Connected(p);
        for (int cell : walled) {
            const int x = cell % p.w;
            const int y = cell / p.w;
            after += CorridorAround(p, x, y);
            for (int d = 0; d < 4 && ok; ++d) {
                ok = !p.At(x + kDx[d], y + kDy[d]) || FloorNeighbours(p, x + kDx[d], y + kDy[d]) >= 2;
            }
        }
        if (!ok || after > corridor + static_cast<int>(walled.size())) {
            p.floor[c] = 1;
            p.floor[image] = 1;
            refused[c] = 1;
            refused[image] = 1;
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

TPlan BuildRoom(TRng& rng, const TRoomRecipe& recipe)
{
    TPlan p;
    p.w = recipe.w;
    p.h = recipe.h;
    p.floor.assign(static_cast<std::size_t>(p.w) * p.h, 0);
    switch (recipe.style) {
    case TRoomStyle::Blocks:
        CarveBlocks(rng, p, recipe.walls);
        break;
    case TRoomStyle::Tiles:
        CarveTiles(rng, p);
        break;
    }
    MakeSymmetric(rng, p, recipe.symmetry);
    Tidy(p);
    if (recipe.breakHalls) {
        BreakOpenHalls(rng, p, recipe.symmetry);
    }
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
    }
}

} // namespace levelgen
