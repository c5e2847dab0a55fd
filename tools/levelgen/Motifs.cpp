// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Motifs.h"

#include "Generate.h"
#include "LevelMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace levelgen {

using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

constexpr const char* kNames[kMotifCount] = {"compact", "storage", "row",     "ring", "tworooms",
                                             "hall",    "pillars", "ongoals", "maze", "tiny"};

// Marks of a sketch's cells besides floor.
constexpr std::uint8_t kGoalZone = 1; // goals may be laid here
constexpr std::uint8_t kBoxPlace = 2; // a start earns a point for a box here
constexpr std::uint8_t kGoal = 4;     // a goal laid by the motif itself

// A floor plan with marks, on its own grid.
struct TSketch
{
    TPlan plan;
    std::vector<std::uint8_t> mark;

    TSketch(int w, int h)
    {
        plan.w = w;
        plan.h = h;
        plan.floor.assign(static_cast<std::size_t>(w) * h, 0);
        mark.assign(plan.floor.size(), 0);
    }
    void Set(int x, int y, bool Floor, std::uint8_t Mark = 0)
    {
        if (x >= 0 && y >= 0 && x < plan.w && y < plan.h) {
            plan.floor[y * plan.w + x] = Floor ? 1 : 0;
            mark[y * plan.w + x] = Floor ? static_cast<std::uint8_t>(mark[y * plan.w + x] | Mark) : 0;
        }
    }
    void Rect(int x0, int y0, int w, int h, bool Floor, std::uint8_t Mark = 0)
    {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                Set(x, y, Floor, Mark);
            }
        }
    }
    // Lays a room plan with its top left cell at (x0, y0).
    void Paste(const TPlan& p, int x0, int y0, std::uint8_t Mark = 0)
    {
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (p.At(x, y)) {
                    Set(x0 + x, y0 + y, true, Mark);
                }
            }
        }
    }
};

// The sketch turned a quarter `Turns` times and mirrored when asked.
TSketch Turned(const TSketch& s, int Turns, bool Mirror)
{
    TSketch Out = s;
    for (int t = 0; t < (Turns & 3); ++t) {
        TSketch r(Out.plan.h, Out.plan.w);
        for (int y = 0; y < Out.plan.h; ++y) {
            for (int x = 0; x < Out.plan.w; ++x) {
                const int nx = Out.plan.h - 1 - y;
                const int ny = x;
                r.plan.floor[ny * r.plan.w + nx] = Out.plan.floor[y * Out.plan.w + x];
                r.mark[ny * r.plan.w + nx] = Out.mark[y * Out.plan.w + x];
            }
        }
        Out = r;
    }
    if (Mirror) {
        TSketch r = Out;
        for (int y = 0; y < Out.plan.h; ++y) {
            for (int x = 0; x < Out.plan.w; ++x) {
                r.plan.floor[y * r.plan.w + Out.plan.w - 1 - x] = Out.plan.floor[y * Out.plan.w + x];
                r.mark[y * r.plan.w + Out.plan.w - 1 - x] = Out.mark[y * Out.plan.w + x];
            }
        }
        Out = r;
    }
    return Out;
}

bool Floor(const TPuzzle& Room, int c)
{
    return c >= 0 && c < LevelCellCount && !Room.wall[c];
}

// A box on the cell can be drawn off it: the player has room on some side and a step beyond.
bool CanLeave(const TPuzzle& Room, int c)
{
    for (int d = 1; d <= 4; ++d) {
        if (Floor(Room, c + kDelta[d]) && Floor(Room, c + 2 * kDelta[d])) {
            return true;
        }
    }
    return false;
}

int GoalsBeside(const TPuzzle& Room, int c)
{
    int n = 0;
    for (int d = 1; d <= 4; ++d) {
        n += Floor(Room, c + kDelta[d]) && Room.goal[c + kDelta[d]] ? 1 : 0;
    }
    return n;
}

// Lays `Count` goals in `Areas` areas of goals side by side, on cells where `Allowed` holds (every floor
// cell when it is empty), and, when `Leaving` holds, only where a box can be drawn off the goal by
// itself (a storage room is filled from the back, so its goals need not). Each area grows from a cell of its
// own, preferring cells that touch one goal only, so that the areas come out as chains and bends more than
// solid blocks; areas never touch.
bool LayGoalAreas(TRng& Rng, TPuzzle& Room, int Count, int Areas, const std::vector<bool>& Allowed,
                  bool Leaving = true)
{
    std::vector<int> Places;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!Room.wall[c] && !Room.goal[c] && (Allowed.empty() || Allowed[c]) &&
            (!Leaving || CanLeave(Room, c))) {
            Places.push_back(c);
        }
    }
    if (static_cast<int>(Places.size()) < Count) {
        return false;
    }
    std::array<int, LevelCellCount> AreaOf;
    AreaOf.fill(-1);
    for (int c = 0; c < LevelCellCount; ++c) {
        if (Room.goal[c]) {
            AreaOf[c] = 99;
        }
    }
    std::vector<int> Laid;
    for (int a = 0; a < Areas; ++a) {
        const int Size = Count / Areas + (a < Count % Areas ? 1 : 0);
        for (int k = 0; k < Size; ++k) {
            std::vector<int> Weights(Places.size(), 0);
            for (std::size_t i = 0; i < Places.size(); ++i) {
                const int c = Places[i];
                if (Room.goal[c]) {
                    continue;
                }
                int Own = 0;
                bool Other = false;
                for (int d = 1; d <= 4; ++d) {
                    const int n = c + kDelta[d];
                    if (Floor(Room, n) && Room.goal[n]) {
                        Own += AreaOf[n] == a ? 1 : 0;
                        Other = Other || AreaOf[n] != a;
                    }
                }
                if (Other || (k > 0 && Own == 0)) {
                    continue;
                }
                int Weight = k == 0 ? 4 : Own == 1 ? 8 : 1;
                // A goal whose neighbour already has two goals beside it makes a block: seldom.
                for (int d = 1; d <= 4 && k > 0; ++d) {
                    const int n = c + kDelta[d];
                    if (Floor(Room, n) && Room.goal[n] && GoalsBeside(Room, n) >= 2) {
                        Weight = 1;
                    }
                }
                Weights[i] = Weight;
            }
            const int Pick = PickWeighted(Rng, Weights);
            if (Pick < 0) {
                for (int g : Laid) {
                    Room.goal[g] = false;
                }
                return false;
            }
            Room.goal[Places[Pick]] = true;
            AreaOf[Places[Pick]] = a;
            Laid.push_back(Places[Pick]);
        }
    }
    return true;
}

int Clamp(int v, int lo, int hi)
{
    return std::clamp(v, lo, std::max(lo, hi));
}

// A compact room of the generator's two styles with about `Floor` floor cells.
TPlan CompactRoom(TRng& Rng, int Floor, int MinSide, bool Symmetric, bool Breaks = true)
{
    const int Side = static_cast<int>(std::lround(std::sqrt(Floor / 0.72)));
    TRoomRecipe Recipe;
    Recipe.w = Clamp(Side + Rng.Range(-1, 2), MinSide, 20);
    Recipe.h = Clamp((Floor * 10 / 7 + Recipe.w - 1) / Recipe.w + Rng.Range(-1, 0), MinSide, 16);
    if (Rng.Chance(1, 2)) {
        std::swap(Recipe.w, Recipe.h);
    }
    Recipe.style = Rng.Chance(3, 5) ? TRoomStyle::Blocks : TRoomStyle::Tiles;
    Recipe.walls = std::max(1, Recipe.w * Recipe.h / Rng.Range(7, 11));
    Recipe.breakHalls = Breaks;
    if (Symmetric) {
        static constexpr TRoomSymmetry kKinds[3] = {TRoomSymmetry::Across, TRoomSymmetry::Down,
                                                    TRoomSymmetry::HalfTurn};
        Recipe.symmetry = kKinds[Rng.Below(3)];
    }
    return BuildRoom(Rng, Recipe);
}

// A storage room of `Boxes` goals (and now and then a cell or two more) beside a main room, joined by a
// door in the wall between them or a short passage.
TSketch Storage(TRng& Rng, int Boxes, int Floor)
{
    // Two or three cells deep; a narrower room would be a dead end.
    const int sw = Boxes <= 2 ? 2 : Rng.Range(2, 3);
    const int sh = std::max(2, (Boxes + Rng.Range(Boxes >= 5 ? 1 : 0, Boxes >= 5 ? 2 : 1) + sw - 1) / sw);
    const TPlan Main = CompactRoom(Rng, std::max(8, Floor - sw * sh), 4, false);
    const int Passage = Rng.Chance(1, 3) ? Rng.Range(1, 3) : 0;
    TSketch s(Main.w + 1 + Passage + sw, std::max(Main.h, sh) + 2);
    const int my = (s.plan.h - Main.h) / 2;
    s.Paste(Main, 0, my, kBoxPlace);
    const int sx = Main.w + 1 + Passage;
    const int sy = Clamp(my + Rng.Range(0, std::max(0, Main.h - sh)), 0, s.plan.h - sh);
    s.Rect(sx, sy, sw, sh, true, kGoalZone);
    // The door: on a row both the main room's edge and the storage room reach.
    std::vector<int> Rows;
    for (int y = sy; y < sy + sh; ++y) {
        if (s.plan.At(Main.w - 1, y)) {
            Rows.push_back(y);
        }
    }
    if (Rows.empty()) {
        return TSketch(1, 1);
    }
    const int dy = Rows[Rng.Below(static_cast<int>(Rows.size()))];
    for (int x = Main.w; x < sx; ++x) {
        s.Set(x, dy, true);
    }
    return s;
}

// A row of goals along one wall, a shelf of wall with a few gaps across the room, and the boxes' row on
// its far side: every box comes through a gap.
TSketch Row(TRng& Rng, int Boxes, int Floor)
{
    const bool Split = Boxes >= 5 && Rng.Chance(2, 3);
    const int Rows = Floor >= 36 ? 6 : 5;
    const int Length = Clamp(std::max(Boxes + (Split ? 1 : 0) + 2, Floor / (Rows - 1)), 5, 18);
    TSketch s(Length, Rows);
    s.Rect(0, 0, Length, Rows, true);
    const int gx = Rng.Range(0, Length - Boxes - (Split ? 1 : 0));
    const int Gap = Split ? gx + Boxes / 2 + Rng.Range(0, 1) : -1;
    for (int x = gx, Laid = 0; Laid < Boxes; ++x) {
        if (x != Gap) {
            s.Set(x, 0, true, kGoal);
            ++Laid;
        }
    }
    // The shelf on row 2, with one gap in four or five cells.
    const int Gaps = std::max(1, Length / Rng.Range(4, 5));
    for (int x = 0; x < Length; ++x) {
        s.Set(x, 2, false);
    }
    for (int k = 0; k < Gaps; ++k) {
        s.Set(Rng.Below(Length), 2, true);
    }
    // The boxes' row beside the goals' on the far side of the shelf.
    for (int x = 0; x < Length; ++x) {
        s.Set(x, 3, true, kBoxPlace);
    }
    // A pillar or two on the far side.
    for (int k = Rng.Range(0, 2); k > 0; --k) {
        s.Set(Rng.Below(Length), Rows - 1, false);
    }
    return s;
}

// Adds a passage one cell wide along the bottom of the sketch, joined to the room at both its ends: a
// loop round a piece of wall, plain corridor most of its length.
void AddPassage(TRng& Rng, TSketch& s)
{
    const int h = s.plan.h;
    std::vector<int> Edge;
    for (int x = 0; x < s.plan.w; ++x) {
        if (s.plan.At(x, h - 1)) {
            Edge.push_back(x);
        }
    }
    if (Edge.size() < 2) {
        return;
    }
    const int a = Edge[Rng.Below(static_cast<int>(Edge.size()))];
    std::vector<int> Ends;
    for (int x : Edge) {
        if (x - a >= 3 && x - a <= 7) {
            Ends.push_back(x);
        }
    }
    if (Ends.empty()) {
        return;
    }
    const int b = Ends[Rng.Below(static_cast<int>(Ends.size()))];
    TSketch Out(s.plan.w, h + 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < s.plan.w; ++x) {
            Out.plan.floor[y * Out.plan.w + x] = s.plan.floor[y * s.plan.w + x];
            Out.mark[y * Out.plan.w + x] = s.mark[y * s.plan.w + x];
        }
    }
    Out.Set(a, h, true);
    Out.Set(b, h, true);
    Out.Rect(a, h + 1, b - a + 1, 1, true);
    s = Out;
}

// Goals in a ring (or an arc of one) round a pillar of one or two cells, in a room a little larger.
TSketch Ring(TRng& Rng, int Boxes, int Floor)
{
    const int pw = Boxes > 8 ? 2 : Rng.Range(1, 2);
    const int ph = Boxes > 10 ? 2 : 1;
    (void)Floor;
    // One cell round the ring, two on one side (a box is drawn off the ring from there).
    const int Wide = Rng.Below(4);
    const int Left = Wide == 0 ? 2 : 1, Right = Wide == 1 ? 2 : 1, Top = Wide == 2 ? 2 : 1;
    const int Bottom = Wide == 3 ? 2 : 1;
    const int w = pw + 2 + Left + Right + (Floor >= 40 ? 1 : 0);
    const int h = ph + 2 + Top + Bottom;
    TSketch s(w, h);
    s.Rect(0, 0, w, h, true, kBoxPlace);
    const int px = Left + 1;
    const int py = Top + 1;
    s.Rect(px, py, pw, ph, false);
    // The ring's cells in order round the pillar, starting at a corner drawn at random.
    std::vector<std::pair<int, int>> RingCells;
    for (int x = px - 1; x <= px + pw; ++x) {
        RingCells.push_back({x, py - 1});
    }
    for (int y = py; y <= py + ph; ++y) {
        RingCells.push_back({px + pw, y});
    }
    for (int x = px + pw - 1; x >= px - 1; --x) {
        RingCells.push_back({x, py + ph});
    }
    for (int y = py + ph - 1; y >= py; --y) {
        RingCells.push_back({px - 1, y});
    }
    const int n = static_cast<int>(RingCells.size());
    const int From = Rng.Below(n);
    for (int k = 0; k < std::min(Boxes, n); ++k) {
        const auto [x, y] = RingCells[(From + k) % n];
        s.Set(x, y, true, kGoal);
    }
    // Some walls in the outer parts, a step away from the ring.
    const int Walls = Rng.Range(1, std::max(1, (w * h) / 10));
    for (int k = 0; k < Walls; ++k) {
        const int x = Rng.Below(w);
        const int y = Rng.Below(h);
        if (x < px - 2 || x > px + pw + 1 || y < py - 2 || y > py + ph + 1) {
            s.Set(x, y, false);
        }
    }
    return s;
}

// Two rooms side by side, joined by one door (or a short passage); the goals in one, the boxes' places
// in the other.
TSketch TwoRooms(TRng& Rng, int Boxes, int Floor)
{
    (void)Boxes;
    const int Half = std::max(8, Floor / 2);
    const TPlan a = CompactRoom(Rng, Half + Rng.Range(-2, 2), 3, false);
    const TPlan b = CompactRoom(Rng, Half + Rng.Range(-2, 2), 3, false);
    const int Passage = Rng.Chance(1, 2) ? 0 : Rng.Range(1, 2);
    TSketch s(a.w + 1 + Passage + b.w, std::max(a.h, b.h));
    const int ay = (s.plan.h - a.h) / 2;
    const int by = Rng.Range(0, s.plan.h - b.h);
    s.Paste(a, 0, ay, kBoxPlace);
    s.Paste(b, a.w + 1 + Passage, by, kGoalZone);
    std::vector<int> Rows;
    for (int y = 0; y < s.plan.h; ++y) {
        if (s.plan.At(a.w - 1, y) && s.plan.At(a.w + 1 + Passage, y)) {
            Rows.push_back(y);
        }
    }
    if (Rows.empty()) {
        return TSketch(1, 1);
    }
    const int dy = Rows[Rng.Below(static_cast<int>(Rows.size()))];
    for (int x = a.w; x < a.w + 1 + Passage; ++x) {
        s.Set(x, dy, true);
    }
    return s;
}

// A long hall two to four rows wide, straight or bent into an L, with walls standing in it; the goals at
// one end, the boxes' places at the other half.
TSketch Hall(TRng& Rng, int Boxes, int Floor)
{
    (void)Boxes;
    const int Rows = Rng.Range(2, Floor >= 40 ? 4 : 3);
    const bool Bent = Rng.Chance(2, 5);
    const int Length = Clamp(Floor / Rows + Rng.Range(0, 2), 2 * Rows + 3, 20);
    TSketch s(Length, Bent ? Clamp(Length * 2 / 3, Rows + 3, 14) : Rows);
    s.Rect(0, 0, Length, Rows, true);
    if (Bent) {
        const int Arm = s.plan.h;
        s.Rect(Length - Rows, 0, Rows, Arm, true);
    }
    // Walls standing in the hall: pillars and short cross walls that leave a way past.
    const int Walls = Rng.Range(Length / 4 + 1, Length / 3 + 2);
    for (int k = 0; k < Walls; ++k) {
        const int x = Rng.Range(1, Length - 2);
        const int y = Rng.Below(Rows);
        s.Set(x, y, false);
        if (Rows >= 3 && Rng.Chance(1, 3)) {
            s.Set(x, std::min(Rows - 1, y + 1) == y ? y - 1 : y + 1, false);
        }
    }
    // The goals at the far end (the end of the L's arm), the boxes' places in the first half.
    for (int y = 0; y < s.plan.h; ++y) {
        for (int x = 0; x < s.plan.w; ++x) {
            if (!s.plan.At(x, y)) {
                continue;
            }
            if (x < Length / 2 && y < Rows) {
                s.mark[y * s.plan.w + x] |= kGoalZone;
            } else if (Bent ? y >= Rows : x >= Length / 2) {
                s.mark[y * s.plan.w + x] |= kBoxPlace;
            }
        }
    }
    if (Bent) {
        // The arm's cells are the far end.
        for (int y = Rows; y < s.plan.h; ++y) {
            for (int x = 0; x < s.plan.w; ++x) {
                if (s.plan.At(x, y)) {
                    s.mark[y * s.plan.w + x] = kBoxPlace;
                }
            }
        }
    }
    return s;
}

// A hall with pillars on a regular grid, every second or third cell.
TSketch PillarHall(TRng& Rng, int Boxes, int Floor)
{
    (void)Boxes;
    const int Step = Rng.Chance(1, 2) ? 2 : 3;
    const int Side = static_cast<int>(std::lround(std::sqrt(Floor * (Step == 2 ? 1.4 : 1.15))));
    const int w = Clamp(Side + Rng.Range(-1, 2), 5, 19);
    const int h = Clamp((Floor * (Step == 2 ? 14 : 12) / 10 + w - 1) / w, 4, 14);
    TSketch s(w, h);
    s.Rect(0, 0, w, h, true);
    const int ox = Rng.Range(1, Step);
    const int oy = Rng.Range(1, Step);
    for (int y = oy; y < h - 1; y += Step) {
        for (int x = ox; x < w - 1; x += Step) {
            if (!Rng.Chance(1, 8)) {
                s.Set(x, y, false);
            }
        }
    }
    // A corner or two cut away.
    for (int Corner = 0; Corner < 4; ++Corner) {
        if (Rng.Chance(1, 3)) {
            const int cw = Rng.Range(1, 2);
            const int ch = Rng.Range(1, 2);
            s.Rect(Corner & 1 ? w - cw : 0, Corner & 2 ? h - ch : 0, cw, ch, false);
        }
    }
    return s;
}

// A maze of corridors on a grid of nodes two cells apart, with loops and a few wider places.
TSketch Maze(TRng& Rng, int Boxes, int Floor)
{
    (void)Boxes;
    const int Nodes = std::max(6, Floor / 3);
    const int nw = Clamp(static_cast<int>(std::sqrt(Nodes * 1.3)) + Rng.Range(-1, 1), 3, 9);
    const int nh = Clamp((Nodes + nw - 1) / nw, 3, 8);
    TSketch s(2 * nw - 1, 2 * nh - 1);
    std::vector<bool> Seen(static_cast<std::size_t>(nw) * nh, false);
    std::vector<int> Stack{Rng.Below(nw * nh)};
    Seen[Stack[0]] = true;
    s.Set(2 * (Stack[0] % nw), 2 * (Stack[0] / nw), true);
    static constexpr int kDx[4] = {0, 0, 1, -1};
    static constexpr int kDy[4] = {-1, 1, 0, 0};
    while (!Stack.empty()) {
        const int c = Stack.back();
        const int x = c % nw;
        const int y = c / nw;
        std::vector<int> Ways;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kDx[d];
            const int ny = y + kDy[d];
            if (nx >= 0 && ny >= 0 && nx < nw && ny < nh && !Seen[ny * nw + nx]) {
                Ways.push_back(d);
            }
        }
        if (Ways.empty()) {
            Stack.pop_back();
            continue;
        }
        const int d = Ways[Rng.Below(static_cast<int>(Ways.size()))];
        const int n = (y + kDy[d]) * nw + x + kDx[d];
        Seen[n] = true;
        s.Set(2 * x + kDx[d], 2 * y + kDy[d], true);
        s.Set(2 * (n % nw), 2 * (n / nw), true);
        Stack.push_back(n);
    }
    // Loops: some walls between nodes opened.
    const int Loops = nw * nh / 3 + Rng.Range(0, 2);
    for (int k = 0; k < Loops; ++k) {
        const int x = Rng.Below(s.plan.w);
        const int y = Rng.Below(s.plan.h);
        if ((x + y) % 2 == 1) {
            s.Set(x, y, true);
        }
    }
    // Wider places: a 2 x 2 or 3 x 2 block opened here and there, where the boxes can turn.
    const int Places = Rng.Range(0, 1 + nw * nh / 10);
    for (int k = 0; k < Places; ++k) {
        const int x = Rng.Below(s.plan.w - 1);
        const int y = Rng.Below(s.plan.h - 1);
        s.Rect(x, y, Rng.Range(2, 3), 2, true);
    }
    return s;
}

// Whether a tidied room still shows its motif: a hall long (or bent into an L), a pillar standing alone in
// a pillar hall, a fifth of a maze's floor plain corridor.
bool KeepsItsPromise(TMotif Motif, const TPuzzle& Room)
{
    const levelkit::TExtent e = levelkit::ExtentOf(Room);
    switch (Motif) {
    case TMotif::Hall: {
        const int Longer = std::max(e.width, e.height);
        const int Shorter = std::min(e.width, e.height);
        return 2 * Longer >= 3 * Shorter || 5 * e.floor <= 3 * e.width * e.height;
    }
    case TMotif::PillarHall:
        for (int c = LevelColumns; c < LevelCellCount - LevelColumns; ++c) {
            if (Room.wall[c] && !Room.wall[c - 1] && !Room.wall[c + 1] && !Room.wall[c - LevelColumns] &&
                !Room.wall[c + LevelColumns]) {
                return true;
            }
        }
        return false;
    case TMotif::Maze:
        return levelkit::CorridorCells(Room) * 5 >= e.floor;
    default:
        return true;
    }
}

// The motif's sketch, before it is tidied and centred.
TSketch SketchOf(TRng& Rng, TMotif Motif, int Boxes, int Floor, bool Symmetric)
{
    switch (Motif) {
    case TMotif::Storage:
        return Storage(Rng, Boxes, Floor);
    case TMotif::Row:
        return Row(Rng, Boxes, Floor);
    case TMotif::Ring:
        return Ring(Rng, Boxes, Floor);
    case TMotif::TwoRooms:
        return TwoRooms(Rng, Boxes, Floor);
    case TMotif::Hall:
        return Hall(Rng, Boxes, Floor);
    case TMotif::PillarHall:
        return PillarHall(Rng, Boxes, Floor);
    case TMotif::Maze:
        return Maze(Rng, Boxes, Floor);
    case TMotif::Tiny: {
        TSketch s(1, 1);
        const TPlan p = CompactRoom(Rng, Floor, 2, Symmetric, false);
        s = TSketch(p.w, p.h);
        s.Paste(p, 0, 0);
        return s;
    }
    case TMotif::Compact:
    case TMotif::OnGoals:
    case TMotif::Count:
        break;
    }
    const TPlan p = CompactRoom(Rng, Floor, 3, Symmetric);
    TSketch s(p.w, p.h);
    s.Paste(p, 0, 0);
    return s;
}

} // namespace

const char* MotifName(TMotif Motif)
{
    const int i = static_cast<int>(Motif);
    return i >= 0 && i < kMotifCount ? kNames[i] : "?";
}

TMotif MotifNamed(const std::string& Name)
{
    for (int i = 0; i < kMotifCount; ++i) {
        if (Name == kNames[i]) {
            return static_cast<TMotif>(i);
        }
    }
    return TMotif::Count;
}

bool BuildMotifRoom(TRng& Rng, TMotif Motif, int Boxes, int Floor, bool Symmetric, TMotifRoom& Out)
{
    TSketch s = SketchOf(Rng, Motif, Boxes, Floor, Symmetric);
    const bool Passage = !Symmetric && Motif != TMotif::Maze && Motif != TMotif::Tiny && Rng.Chance(3, 4);
    if (Passage) {
        const int Side = Rng.Below(4);
        s = Turned(s, Side, false);
        AddPassage(Rng, s);
        s = Turned(s, 4 - Side, false);
    }
    s = Turned(s, Rng.Below(4), Rng.Chance(1, 2));
    // Dead ends filled, one piece kept; marks go with the floor.
    Tidy(s.plan);
    if (s.plan.FloorCount() < Boxes + 3) {
        return false;
    }
    if (s.plan.w > LevelColumns - 3 || s.plan.h > LevelRowCount - 2) {
        // Cut to the floor's box first: the sketch may have empty rows and columns at its edges.
        int x0 = s.plan.w, x1 = -1, y0 = s.plan.h, y1 = -1;
        for (int y = 0; y < s.plan.h; ++y) {
            for (int x = 0; x < s.plan.w; ++x) {
                if (s.plan.At(x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 - x0 + 1 > LevelColumns - 3 || y1 - y0 + 1 > LevelRowCount - 2) {
            return false;
        }
    }
    Out = TMotifRoom{};
    Out.room = PlaceCentred(s.plan);
    if (!KeepsItsPromise(Motif, Out.room)) {
        return false;
    }
    // Where the plan's cells went: PlaceCentred keeps the floor's order, so the i-th floor cell of the
    // plan is the i-th floor cell of the room.
    std::vector<int> Cells;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!Out.room.wall[c]) {
            Cells.push_back(c);
        }
    }
    std::vector<bool> Zone(LevelCellCount, false);
    bool AnyZone = false;
    std::size_t k = 0;
    int Fixed = 0;
    for (std::size_t i = 0; i < s.plan.floor.size(); ++i) {
        if (!s.plan.floor[i]) {
            continue;
        }
        const int c = Cells[k++];
        if (s.mark[i] & kGoal) {
            Out.room.goal[c] = true;
            ++Fixed;
        }
        if (s.mark[i] & kGoalZone) {
            Zone[c] = true;
            AnyZone = true;
        }
        if (s.mark[i] & kBoxPlace) {
            Out.boxPlaces.push_back(c);
        }
    }
    if (Fixed > Boxes) {
        return false;
    }
    Out.style = static_cast<int>(Motif);
    if (Motif == TMotif::OnGoals) {
        Out.minOnGoal = std::min(Boxes - 1, Boxes >= 4 ? 2 : 1);
        Out.maxOnGoal = std::max(Out.minOnGoal, Boxes / 2);
    }
    if (Fixed == Boxes) {
        return true;
    }
    if (Motif == TMotif::Storage) {
        // The storage room's goals: one area, filled from the back.
        return LayGoalAreas(Rng, Out.room, Boxes - Fixed, 1, Zone, false);
    }
    if (Motif == TMotif::Tiny) {
        // Too little room for every goal to let its box go by itself: the search tells what works.
        return LayGoalAreas(Rng, Out.room, Boxes - Fixed, Boxes <= 3 ? 1 : 2, {}, false);
    }
    const int Areas = Fixed > 0 ? 1 : Boxes <= 2 ? 1 : Rng.Chance(11, 20) ? 1 : 2;
    if (!AnyZone) {
        Zone.clear();
    }
    return LayGoalAreas(Rng, Out.room, Boxes - Fixed, Areas, Zone);
}

} // namespace levelgen
