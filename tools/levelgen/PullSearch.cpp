// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PullSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace levelgen {

using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

// A set of the room's floor cells, by their compact numbers.
struct TCellSet
{
    std::uint64_t w[2] = {0, 0};
    // Bit i of the 128-bit set lives in word i / 64 at position i % 64, so compact numbers run
    // from 0 to 127.
    bool Has(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    // Toggles rather than sets, so one call adds a cell and a second removes it; Expand relies on
    // this to move a box, and a cell listed twice in Pushes cancels out.
    void Flip(int i) { w[i >> 6] ^= std::uint64_t{1} << (i & 63); }
    bool operator==(const TCellSet& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
    template <typename F> void ForEach(F f) const
    {
        for (int k = 0; k < 2; ++k) {
            // Bits &= Bits - 1 clears the lowest set bit, so cells are visited in ascending order
            // and the loop ends when the word is empty.
            for (std::uint64_t Bits = w[k]; Bits; Bits &= Bits - 1) {
                f(k * 64 + std::countr_zero(Bits));
            }
        }
    }
    int Count() const { return std::popcount(w[0]) + std::popcount(w[1]); }
};

// One position of the backward search: the boxes, the player's area named by its smallest compact
// cell, and the layer, which is how many pulls from a solved position first reached it, so the
// fewest pushes that solve it.
struct TState
{
    TCellSet boxes;
    std::uint8_t area = 0; // the smallest cell of the player's area
    std::uint16_t layer = 0;
};

// Mixes both box words and the area into one value with multiply and xor-shift steps, so positions
// that differ only in the player's area land in different slots.
std::uint64_t HashOf(const TCellSet& Boxes, int Area)
{
    std::uint64_t h = Boxes.w[0] * 0x9E3779B97F4A7C15ull ^ (Boxes.w[1] + 0x632BE59BD9B4E019ull);
    h ^= static_cast<std::uint64_t>(Area) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

// Cells of the room on a grid one column wider than the room, one bit per cell, so that the player's
// area grows by shifting: a step right is a shift by one, a step down a shift by the row length, and the
// extra column, never floor, stops a step from wrapping round to the next row.
struct TGrid
{
    static constexpr int kWords = 4;
    std::uint64_t w[kWords] = {0, 0, 0, 0};
    bool Has(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    void Set(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
    bool operator==(const TGrid& o) const { return std::memcmp(w, o.w, sizeof w) == 0; }
    // Valid only for n from 1 to 63: the carry from the lower word shifts by 64 - n, which is why
    // the constructor refuses rooms with FRow of 64 or more.
    TGrid Up(int n) const // towards higher bits
    {
        TGrid Out;
        for (int k = kWords - 1; k >= 0; --k) {
            Out.w[k] = (w[k] << n) | (k > 0 ? w[k - 1] >> (64 - n) : 0);
        }
        return Out;
    }
    TGrid Down(int n) const // towards lower bits
    {
        TGrid Out;
        for (int k = 0; k < kWords; ++k) {
            Out.w[k] = (w[k] >> n) | (k + 1 < kWords ? w[k + 1] << (64 - n) : 0);
        }
        return Out;
    }
    // The first set bit across all words, or -1 when the grid is empty.
    int Lowest() const
    {
        for (int k = 0; k < kWords; ++k) {
            if (w[k]) {
                return k * 64 + std::countr_zero(w[k]);
            }
        }
        return -1;
    }
};

class TSearch
{
public:
    // Numbers the floor cells in frame order and records the bounding box of the floor, which
    // sizes the bit grid.
    explicit TSearch(const TPuzzle& Room)
    {
        FIndex.fill(-1);
        int x0 = LevelColumns, x1 = -1, y0 = LevelRowCount, y1 = -1;
        for (int c = 0; c < LevelCellCount; ++c) {
            if (!Room.wall[c]) {
                FIndex[c] = static_cast<int>(FCell.size());
                FCell.push_back(c);
                x0 = std::min(x0, c % LevelColumns);
                x1 = std::max(x1, c % LevelColumns);
                y0 = std::min(y0, c / LevelColumns);
                y1 = std::max(y1, c / LevelColumns);
            }
        }
        Size = static_cast<int>(FCell.size());
        // One column wider than the floor's width; the extra column is never set in FFloor. For
        // example, floor spanning columns 3 to 12 gives FRow 11.
        FRow = x1 - x0 + 2;
        // Rooms too large, empty, too wide or too tall for the grid get a Size above
        // kMaxPullFloor, which makes Usable false; nothing else is built for them.
        if (Size > kMaxPullFloor || Size == 0 || FRow * (y1 - y0 + 1) > TGrid::kWords * 64 || FRow >= 64) {
            Size = kMaxPullFloor + 1;
            return;
        }
        FNext.assign(static_cast<std::size_t>(Size) * 4, -1);
        FBit.resize(Size);
        FCompact.assign(TGrid::kWords * 64, -1);
        for (int i = 0; i < Size; ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = FCell[i] + kDelta[d];
                // Four neighbours per floor cell, for directions 1 to 4 of kDelta; -1 when the
                // neighbour is a wall or outside the frame.
                FNext[i * 4 + d - 1] = n >= 0 && n < LevelCellCount ? FIndex[n] : -1;
            }
            if (Room.goal[FCell[i]]) {
                Goals.Flip(i);
            }
            // Grid cells run in the same order as the frame's, so the lowest grid bit of an area is its
            // smallest cell.
            FBit[i] = (FCell[i] / LevelColumns - y0) * FRow + FCell[i] % LevelColumns - x0;
            FCompact[FBit[i]] = i;
            FFloor.Set(FBit[i]);
        }
    }

    int Size = 0;
    TCellSet Goals;
    std::vector<TState> States;

    int Next(int i, int d) const { return FNext[i * 4 + d - 1]; }
    int CellOf(int i) const { return FCell[i]; }

    // The player's area from `From`, with `Boxes` in the way; returns its smallest cell.
    int Flood(const TCellSet& Boxes, int From, TGrid& Reach) const
    {
        // Boxes block the player, so their bits are cleared from the floor before the area grows.
        TGrid Free = FFloor;
        Boxes.ForEach([&](int i) { Free.w[FBit[i] >> 6] &= ~(std::uint64_t{1} << (FBit[i] & 63)); });
        Reach = TGrid{};
        Reach.Set(FBit[From]);
        // Grows the area by one step in all four directions at once and masks it to free cells; it
        // stops when a round adds no cell. A shift by one off a row's end lands in the empty extra
        // column and is masked away.
        for (;;) {
            const TGrid a = Reach.Up(1);
            const TGrid b = Reach.Down(1);
            const TGrid c = Reach.Up(FRow);
            const TGrid d = Reach.Down(FRow);
            TGrid Grown;
            bool Changed = false;
            for (int k = 0; k < TGrid::kWords; ++k) {
                Grown.w[k] = (Reach.w[k] | a.w[k] | b.w[k] | c.w[k] | d.w[k]) & Free.w[k];
                Changed = Changed || Grown.w[k] != Reach.w[k];
            }
            if (!Changed) {
                break;
            }
            Reach = Grown;
        }
        // The lowest grid bit maps back to the smallest compact cell, which names the area
        // independently of where the flood began.
        return FCompact[Reach.Lowest()];
    }
    bool Reaches(const TGrid& Reach, int i) const { return Reach.Has(FBit[i]); }

    // Adds the position unless it is known; true when it is new.
    bool Add(const TCellSet& Boxes, int Area, int Layer)
    {
        // Keeps the table at most half full so linear probing always reaches an empty slot.
        if ((States.size() + 1) * 2 > FTable.size()) {
            Grow();
        }
        const std::size_t Mask = FTable.size() - 1;
        for (std::size_t at = HashOf(Boxes, Area) & Mask;; at = (at + 1) & Mask) {
            const std::uint32_t Slot = FTable[at];
            if (Slot == 0) {
                // Slots hold a state's index plus one, so zero marks an empty slot.
                FTable[at] = static_cast<std::uint32_t>(States.size() + 1);
                States.push_back({Boxes, static_cast<std::uint8_t>(Area), static_cast<std::uint16_t>(Layer)});
                return true;
            }
            const TState& s = States[Slot - 1];
            if (s.area == Area && s.boxes == Boxes) {
                return false;
            }
        }
    }

    void Run(std::int64_t MaxStates, TPullStats& Stats)
    {
        // The solved positions: every box on a goal, the player in any area the boxes leave free.
        TGrid Seen;
        for (int i = 0; i < Size; ++i) {
            if (!Goals.Has(i) && !Reaches(Seen, i)) {
                TGrid Reach;
                const int Area = Flood(Goals, i, Reach);
                Add(Goals, Area, 0);
                for (int k = 0; k < TGrid::kWords; ++k) {
                    Seen.w[k] |= Reach.w[k];
                }
            }
        }
        int Layer = 0;
        // States doubles as the breadth-first queue: Expand only appends layer + 1, so layers
        // never decrease along the vector.
        for (std::size_t i = 0; i < States.size(); ++i) {
            if (States[i].layer != Layer) {
                // Layer `Layer` is done, so the next one is complete.
                Layer = States[i].layer;
                // The cut is checked only at a layer boundary, so the kept result is always whole
                // layers.
                if (static_cast<std::int64_t>(States.size()) >= MaxStates) {
                    // Positions of the layer after it were only partly found: drop them.
                    std::size_t Keep = i;
                    while (Keep < States.size() && States[Keep].layer == Layer) {
                        ++Keep;
                    }
                    // Dropped states may still have slots in the table pointing past the end, so
                    // the table is rebuilt at its current size.
                    States.resize(Keep);
                    Stats.depth = Layer;
                    Stats.complete = false;
                    Stats.states = static_cast<std::int64_t>(States.size());
                    Grow(true);
                    return;
                }
            }
            Expand(i);
        }
        // With every state expanded, the last one found has the greatest layer.
        Stats.depth = States.empty() ? 0 : States.back().layer;
        Stats.complete = true;
        Stats.states = static_cast<std::int64_t>(States.size());
    }

    // The layer of a position, -1 when it was not found.
    int Find(const TCellSet& Boxes, int Area) const
    {
        // Empty when Run never happened, as for rooms that are not usable.
        if (FTable.empty()) {
            return -1;
        }
        const std::size_t Mask = FTable.size() - 1;
        for (std::size_t at = HashOf(Boxes, Area) & Mask;; at = (at + 1) & Mask) {
            const std::uint32_t Slot = FTable[at];
            if (Slot == 0) {
                return -1;
            }
            const TState& s = States[Slot - 1];
            if (s.area == Area && s.boxes == Boxes) {
                return s.layer;
            }
        }
    }
    int IndexOf(int Cell) const { return Cell >= 0 && Cell < LevelCellCount ? FIndex[Cell] : -1; }

private:
    // Reverses a push: for each box and side the player can reach, the player steps away from the
    // box and draws it one cell; the result is added one layer deeper.
    void Expand(std::size_t Index)
    {
        const TState s = States[Index];
        TGrid Reach;
        Flood(s.boxes, s.area, Reach);
        s.boxes.ForEach([&](int b) {
            for (int d = 1; d <= 4; ++d) {
                // The player stands next to the box on side d and steps back, drawing the box after it.
                const int p = Next(b, d);
                // The player must reach p, the cell beside the box; a reachable cell is never a
                // box.
                if (p < 0 || !Reaches(Reach, p)) {
                    continue;
                }
                const int q = Next(p, d);
                // q is where the player steps back to; it must be floor and free.
                if (q < 0 || s.boxes.Has(q)) {
                    continue;
                }
                TCellSet Boxes = s.boxes;
                Boxes.Flip(b);
                Boxes.Flip(p);
                TGrid After;
                // The area after the pull is flooded from q, where the player now stands.
                const int Area = Flood(Boxes, q, After);
                Add(Boxes, Area, s.layer + 1);
            }
        });
    }

    // A larger table (or, after the positions of a cut layer were dropped, one of the same size).
    void Grow(bool Again = false)
    {
        // Again keeps the size for the rebuild after a cut; otherwise the table doubles, never
        // below 1024 slots, so the size stays a power of two and the mask works.
        const std::size_t Slots = Again ? std::max<std::size_t>(1024, FTable.size())
                                        : std::max<std::size_t>(1024, FTable.size() * 2);
        FTable.assign(Slots, 0);
        const std::size_t Mask = Slots - 1;
        for (std::size_t i = 0; i < States.size(); ++i) {
            std::size_t at = HashOf(States[i].boxes, States[i].area) & Mask;
            while (FTable[at] != 0) {
                at = (at + 1) & Mask;
            }
            FTable[at] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::array<int, LevelCellCount> FIndex;
    std::vector<int> FCell;
    std::vector<int> FNext;
    int FRow = 0;
    std::vector<int> FBit;     // per floor cell: its grid cell
    std::vector<int> FCompact; // per grid cell: its floor cell, or -1
    TGrid FFloor;
    std::vector<std::uint32_t> FTable;
};

} // namespace

struct TReverseSpace::TData
{
    // Keeps its own copy of the room, which Starts copies into every start it returns.
    explicit TData(const TPuzzle& r) : room(r), search(r) {}
    TPuzzle room;
    TSearch search;
    TPullStats stats;
};

TReverseSpace::TReverseSpace(const TPuzzle& Room, std::int64_t MaxStates)
    : FData(std::make_unique<TData>(Room))
{
    // An unusable room leaves the stats at their defaults and the table empty.
    if (Usable()) {
        FData->search.Run(MaxStates, FData->stats);
    }
}

TReverseSpace::~TReverseSpace() = default;

const TPullStats& TReverseSpace::Stats() const
{
    return FData->stats;
}

bool TReverseSpace::Usable() const
{
    // Besides the size limit, a room with no goal has no solved position to search from.
    return FData->search.Size <= kMaxPullFloor && FData->search.Goals.Count() > 0;
}

// The fewest pushes that solve this position, or -1 when a box or the player is off the floor, the
// player stands on a box, or the position was not found (unsolvable, or deeper than a cut search
// went).
int TReverseSpace::Pushes(const std::vector<int>& Boxes, int Player) const
{
    const TSearch& Search = FData->search;
    if (!Usable()) {
        return -1;
    }
    TCellSet Set;
    for (int c : Boxes) {
        const int i = Search.IndexOf(c);
        if (i < 0) {
            return -1;
        }
        Set.Flip(i);
    }
    const int p = Search.IndexOf(Player);
    if (p < 0 || Set.Has(p)) {
        return -1;
    }
    TGrid Reach;
    return Search.Find(Set, Search.Flood(Set, p, Reach));
}

std::vector<TStart> TReverseSpace::Starts(const TStartQuery& Query) const
{
    if (!Usable()) {
        return {};
    }
    const TSearch& Search = FData->search;
    const TPullStats& st = FData->stats;
    const TPuzzle& Room = FData->room;

    // The positions worth rating, spread evenly when there are too many.
    const int LastLayer = std::min(Query.maxPushes, st.depth);
    std::vector<std::uint32_t> Eligible;
    for (std::size_t i = 0; i < Search.States.size(); ++i) {
        const TState& s = Search.States[i];
        if (s.layer < Query.minPushes || s.layer > LastLayer) {
            continue;
        }
        TCellSet OnGoal = s.boxes;
        OnGoal.w[0] &= Search.Goals.w[0];
        OnGoal.w[1] &= Search.Goals.w[1];
        if (OnGoal.Count() <= Query.maxOnGoal) {
            Eligible.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // Ceiling division: for example 2500 eligible with maxRated 1000 gives a stride of 3, so 834
    // are rated.
    const std::size_t Stride =
        std::max<std::size_t>(1, (Eligible.size() + static_cast<std::size_t>(Query.maxRated) - 1) /
                                     static_cast<std::size_t>(std::max<std::int64_t>(1, Query.maxRated)));
    levelkit::TPushBound Bound(Room);
    struct TRated
    {
        double score;
        std::uint32_t index;
        TStart start;
    };
    std::vector<TRated> Rated;
    std::vector<int> BoxCells;
    for (std::size_t k = 0; k < Eligible.size(); k += Stride) {
        const TState& s = Search.States[Eligible[k]];
        BoxCells.clear();
        s.boxes.ForEach([&](int i) { BoxCells.push_back(Search.CellOf(i)); });
        TStart Start;
        Start.pushes = s.layer;
        Start.bound = Bound.Pushes(BoxCells);
        TCellSet OnGoal = s.boxes;
        OnGoal.w[0] &= Search.Goals.w[0];
        OnGoal.w[1] &= Search.Goals.w[1];
        Start.onGoal = OnGoal.Count();
        // A position with a negative bound from TPushBound is not scored.
        if (Start.bound < 0) {
            continue;
        }
        // Points at a buffer reused for the next position, so the score function may read it only
        // during this call; the pointer is cleared before the start is stored.
        Start.cells = &BoxCells;
        const double Score = Query.score(Start);
        Start.cells = nullptr;
        if (Score >= 0) {
            Rated.push_back({Score, Eligible[k], std::move(Start)});
        }
    }
    // Best first; equal scores keep the search's order, so the result does not depend on the sort.
    std::stable_sort(Rated.begin(), Rated.end(),
                     [](const TRated& a, const TRated& b) { return a.score > b.score; });
    std::vector<TStart> Out;
    std::vector<TCellSet> Taken;
    for (TRated& r : Rated) {
        if (static_cast<int>(Out.size()) >= Query.keep) {
            break;
        }
        const TState& s = Search.States[r.index];
        // Positions that differ only in the player's area share one box set; only the best-scored
        // one is kept.
        if (std::find(Taken.begin(), Taken.end(), s.boxes) != Taken.end()) {
            continue;
        }
        Taken.push_back(s.boxes);
        TStart Made = std::move(r.start);
        Made.start = Room;
        Made.start.boxes.clear();
        s.boxes.ForEach([&](int i) { Made.start.boxes.push_back(Search.CellOf(i)); });
        // The player is placed on the smallest cell of its area, any cell of which gives the same
        // position.
        Made.start.player = Search.CellOf(s.area);
        Out.push_back(std::move(Made));
    }
    return Out;
}

std::vector<TStart> FindStarts(const TPuzzle& Room, const TStartQuery& Query, TPullStats* Stats)
{
    const TReverseSpace Space(Room, Query.maxStates);
    if (Stats) {
        *Stats = Space.Stats();
    }
    return Space.Starts(Query);
}

// Follows a solution push by push and, at each position, counts the pushes that lead one push
// closer to solved; returns the share of positions where exactly one such push exists and the
// share of pushes that did not lower the push bound, both in percent. A position missing from the
// space or a push on a cell without a box gives an empty result.
TForcedShares ForcedShares(const TReverseSpace& Space, const TPuzzle& Start,
                           const std::vector<levelkit::TPush>& Pushes)
{
    TForcedShares Out;
    if (Pushes.empty()) {
        return Out;
    }
    TPuzzle p = Start;
    levelkit::TPushBound Bound(Start);
    int OnlyOne = 0;
    int NotLowering = 0;
    for (const levelkit::TPush& Push : Pushes) {
        const int Left = Space.Pushes(p.boxes, p.player);
        if (Left < 0) {
            return {};
        }
        // The player's area with the boxes in the way.
        std::array<bool, LevelCellCount> Seen{};
        std::vector<int> Area{p.player};
        Seen[p.player] = true;
        for (std::size_t i = 0; i < Area.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Area[i] + kDelta[d];
                if (!p.wall[n] && !p.IsBox(n) && !Seen[n]) {
                    Seen[n] = true;
                    Area.push_back(n);
                }
            }
        }
        int Optimal = 0;
        for (std::size_t k = 0; k < p.boxes.size(); ++k) {
            const int b = p.boxes[k];
            for (int d = 1; d <= 4; ++d) {
                // The player stands on the side opposite direction d and pushes the box into To.
                const int Stand = b - kDelta[d];
                const int To = b + kDelta[d];
                if (!Seen[Stand] || p.wall[To] || p.IsBox(To)) {
                    continue;
                }
                std::vector<int> After = p.boxes;
                After[k] = To;
                // Sorted like p.boxes, which is re-sorted after every push.
                std::sort(After.begin(), After.end());
                // After the push the player stands where the box was; for example with Left 12,
                // only pushes reaching a position worth 11 count.
                Optimal += Space.Pushes(After, b) == Left - 1 ? 1 : 0;
            }
        }
        OnlyOne += Optimal == 1 ? 1 : 0;
        const int Before = Bound.Pushes(p.boxes);
        auto It = std::find(p.boxes.begin(), p.boxes.end(), Push.box);
        if (It == p.boxes.end()) {
            return {};
        }
        *It = Push.box + kDelta[Push.dir];
        std::sort(p.boxes.begin(), p.boxes.end());
        p.player = Push.box;
        // Compares the bound before and after the actual push of the solution.
        NotLowering += Bound.Pushes(p.boxes) >= Before ? 1 : 0;
    }
    const double n = static_cast<double>(Pushes.size());
    Out.onlyOne = 100.0 * OnlyOne / n;
    Out.notLowering = 100.0 * NotLowering / n;
    return Out;
}

} // namespace levelgen
