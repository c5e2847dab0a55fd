// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Rooms.h"

#include <algorithm>

namespace levelgen {

namespace {

constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {-1, 1, 0, 0};

// The cell a symmetric room maps (x, y) onto.
int ImageOf(const TPlan& p, TRoomSymmetry Symmetry, int x, int y)
{
    const int mx = Symmetry == TRoomSymmetry::Down ? x : p.w - 1 - x;
    const int my = Symmetry == TRoomSymmetry::Across ? y : p.h - 1 - y;
    return my * p.w + mx;
}

void Put(TPlan& p, int x, int y, bool Floor)
{
    if (x >= 0 && y >= 0 && x < p.w && y < p.h) {
        p.floor[y * p.w + x] = Floor ? 1 : 0;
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
void CarveBlocks(TRng& Rng, TPlan& p, int Walls)
{
    std::fill(p.floor.begin(), p.floor.end(), 1);
    for (int Corner = 0; Corner < 4; ++Corner) {
        if (!Rng.Chance(2, 5)) {
            continue;
        }
        const int cw = Rng.Range(1, std::max(1, p.w / 3));
        const int ch = Rng.Range(1, std::max(1, p.h / 3));
        const int x0 = Corner & 1 ? p.w - cw : 0;
        const int y0 = Corner & 2 ? p.h - ch : 0;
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
    for (int k = 0; k < Walls; ++k) {
        const auto& Piece = kPieces[Rng.Below(4)];
        const bool Turned = Rng.Chance(1, 2);
        const bool Spur = Rng.Chance(1, 2);
        int x0 = Rng.Below(p.w);
        int y0 = Rng.Below(p.h);
        if (Spur) {
            // Grown from the outer wall: the piece touches the edge of the box.
            switch (Rng.Below(4)) {
            case 0:
                x0 = 0;
                break;
            case 1:
                y0 = 0;
                break;
            case 2:
                x0 = p.w - 1 - (Turned ? 0 : 2);
                break;
            default:
                y0 = p.h - 1 - (Turned ? 2 : 0);
                break;
            }
        }
        for (const auto& [dx, dy] : Piece) {
            Put(p, x0 + (Turned ? dy : dx), y0 + (Turned ? dx : dy), false);
        }
    }
}

// Three-by-three tiles laid side by side, each one of a few patterns turned and mirrored at random.
void CarveTiles(TRng& Rng, TPlan& p)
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
            const auto& Pat = kPatterns[Rng.Below(kCount)];
            const int Turn = Rng.Below(4);
            const bool Mirror = Rng.Chance(1, 2);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    int sx = Mirror ? 2 - x : x;
                    int sy = y;
                    for (int t = 0; t < Turn; ++t) {
                        const int nx = 2 - sy;
                        sy = sx;
                        sx = nx;
                    }
                    Put(p, bx + x, by + y, Pat[sy][sx] == '.');
                }
            }
        }
    }
}

// Makes the plan its own mirror image (or turned half round): a cell stays floor when it and its image
// are both floor, or, in one room out of two, when either is.
void MakeSymmetric(TRng& Rng, TPlan& p, TRoomSymmetry Symmetry)
{
    if (Symmetry == TRoomSymmetry::None) {
        return;
    }
    const bool Either = Rng.Chance(1, 2);
    const std::vector<std::uint8_t> Was = p.floor;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const bool a = Was[y * p.w + x];
            const bool b = Was[ImageOf(p, Symmetry, x, y)];
            p.floor[y * p.w + x] = (Either ? a || b : a && b) ? 1 : 0;
        }
    }
}

// Marks with `Label` every floor cell joined to `Start` whose mark is still -1; returns how many it marked.
int FloodPart(const TPlan& p, int Start, int Label, std::vector<int>& Mark)
{
    std::vector<int> Queue{Start};
    Mark[Start] = Label;
    for (std::size_t i = 0; i < Queue.size(); ++i) {
        const int x = Queue[i] % p.w;
        const int y = Queue[i] / p.w;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kDx[d];
            const int ny = y + kDy[d];
            if (p.At(nx, ny) && Mark[ny * p.w + nx] < 0) {
                Mark[ny * p.w + nx] = Label;
                Queue.push_back(ny * p.w + nx);
            }
        }
    }
    return static_cast<int>(Queue.size());
}

bool Connected(const TPlan& p)
{
    const auto First = std::find(p.floor.begin(), p.floor.end(), 1);
    if (First == p.floor.end()) {
        return true;
    }
    std::vector<int> Mark(p.floor.size(), -1);
    return FloodPart(p, static_cast<int>(First - p.floor.begin()), 0, Mark) == p.FloorCount();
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
            const bool up = p.At(cx, cy - 1), Down = p.At(cx, cy + 1);
            const bool Left = p.At(cx - 1, cy), Right = p.At(cx + 1, cy);
            n += (up && Down && !Left && !Right) || (Left && Right && !up && !Down) ? 1 : 0;
        }
    }
    return n;
}

// Stands walls in the open halls: while some 3 x 4 block is all floor, one of its cells becomes wall,
// the inner ones more often than the others, when that keeps the floor in one piece, leaves no floor
// cell a dead end and makes no more than one cell plain corridor.
void BreakOpenHalls(TRng& Rng, TPlan& p, TRoomSymmetry Symmetry)
{
    std::vector<std::uint8_t> Refused(p.floor.size(), 0);
    for (int Guard = 0; Guard < 4 * p.w * p.h; ++Guard) {
        std::vector<int> Cells;
        std::vector<int> Weights;
        for (int Turn = 0; Turn < 2; ++Turn) {
            const int bw = Turn ? 4 : 3;
            const int bh = Turn ? 3 : 4;
            for (int y = 0; y + bh <= p.h; ++y) {
                for (int x = 0; x + bw <= p.w; ++x) {
                    if (!OpenBlock(p, x, y, bw, bh)) {
                        continue;
                    }
                    for (int dy = 0; dy < bh; ++dy) {
                        for (int dx = 0; dx < bw; ++dx) {
                            const int c = (y + dy) * p.w + x + dx;
                            const bool Inner = dx > 0 && dy > 0 && dx + 1 < bw && dy + 1 < bh;
                            if (!Refused[c]) {
                                Cells.push_back(c);
                                Weights.push_back(Inner ? 4 : 1);
                            }
                        }
                    }
                }
            }
        }
        const int k = PickWeighted(Rng, Weights);
        if (k < 0) {
            return;
        }
        // In a symmetric room the wall goes onto the cell's image too.
        const int c = Cells[k];
        const int Image = Symmetry == TRoomSymmetry::None ? c : ImageOf(p, Symmetry, c % p.w, c / p.w);
        const std::vector<int> Walled = Image == c ? std::vector<int>{c} : std::vector<int>{c, Image};
        int Corridor = 0;
        for (int Cell : Walled) {
            Corridor += CorridorAround(p, Cell % p.w, Cell / p.w);
        }
        p.floor[c] = 0;
        p.floor[Image] = 0;
        int After = 0;
        bool ok = Connected(p);
        for (int Cell : Walled) {
            const int x = Cell % p.w;
            const int y = Cell / p.w;
            After += CorridorAround(p, x, y);
            for (int d = 0; d < 4 && ok; ++d) {
                ok = !p.At(x + kDx[d], y + kDy[d]) || FloorNeighbours(p, x + kDx[d], y + kDy[d]) >= 2;
            }
        }
        if (!ok || After > Corridor + static_cast<int>(Walled.size())) {
            p.floor[c] = 1;
            p.floor[Image] = 1;
            Refused[c] = 1;
            Refused[Image] = 1;
        }
    }
}

} // namespace

int PickWeighted(TRng& Rng, const std::vector<int>& Weights)
{
    int Total = 0;
    for (int w : Weights) {
        Total += w;
    }
    if (Total <= 0) {
        return -1;
    }
    int Pick = Rng.Below(Total);
    for (std::size_t i = 0; i < Weights.size(); ++i) {
        if (Pick < Weights[i]) {
            return static_cast<int>(i);
        }
        Pick -= Weights[i];
    }
    return -1;
}

int TPlan::FloorCount() const
{
    return static_cast<int>(std::count(floor.begin(), floor.end(), 1));
}

TPlan BuildRoom(TRng& Rng, const TRoomRecipe& Recipe)
{
    TPlan p;
    p.w = Recipe.w;
    p.h = Recipe.h;
    p.floor.assign(static_cast<std::size_t>(p.w) * p.h, 0);
    switch (Recipe.style) {
    case TRoomStyle::Blocks:
        CarveBlocks(Rng, p, Recipe.walls);
        break;
    case TRoomStyle::Tiles:
        CarveTiles(Rng, p);
        break;
    }
    MakeSymmetric(Rng, p, Recipe.symmetry);
    Tidy(p);
    if (Recipe.breakHalls) {
        BreakOpenHalls(Rng, p, Recipe.symmetry);
    }
    return p;
}

void Tidy(TPlan& p)
{
    for (bool Changed = true; Changed;) {
        Changed = false;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (p.At(x, y) && FloorNeighbours(p, x, y) <= 1) {
                    p.floor[y * p.w + x] = 0;
                    Changed = true;
                }
            }
        }
    }
    // Largest connected part (first found wins a tie, scanning rows top to bottom).
    std::vector<int> Part(p.floor.size(), -1);
    int Best = -1;
    int BestSize = 0;
    int Parts = 0;
    for (int Start = 0; Start < static_cast<int>(p.floor.size()); ++Start) {
        if (!p.floor[Start] || Part[Start] >= 0) {
            continue;
        }
        const int Size = FloodPart(p, Start, Parts, Part);
        if (Size > BestSize) {
            BestSize = Size;
            Best = Parts;
        }
        ++Parts;
    }
    for (std::size_t i = 0; i < p.floor.size(); ++i) {
        p.floor[i] = (p.floor[i] && Part[i] == Best) ? 1 : 0;
    }
}

} // namespace levelgen
