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
    bool Has(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    void Flip(int i) { w[i >> 6] ^= std::uint64_t{1} << (i & 63); }
    bool operator==(const TCellSet& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
    template <typename F> void ForEach(F f) const
    {
        for (int k = 0; k < 2; ++k) {
            for (std::uint64_t bits = w[k]; bits; bits &= bits - 1) {
                f(k * 64 + std::countr_zero(bits));
            }
        }
    }
    int Count() const { return std::popcount(w[0]) + std::popcount(w[1]); }
};

struct TState
{
    TCellSet boxes;
    std::uint8_t area = 0; // the smallest cell of the player's area
    std::uint16_t layer = 0;
};

std::uint64_t HashOf(const TCellSet& boxes, int area)
{
    std::uint64_t h = boxes.w[0] * 0x9E3779B97F4A7C15ull ^ (boxes.w[1] + 0x632BE59BD9B4E019ull);
    h ^= static_cast<std::uint64_t>(area) * 0xBF58476D1CE4E5B9ull;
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
    TGrid Up(int n) const // towards higher bits
    {
        TGrid out;
        for (int k = kWords - 1; k >= 0; --k) {
            out.w[k] = (w[k] << n) | (k > 0 ? w[k - 1] >> (64 - n) : 0);
        }
        return out;
    }
    TGrid Down(int n) const // towards lower bits
    {
        TGrid out;
        for (int k = 0; k < kWords; ++k) {
            out.w[k] = (w[k] >> n) | (k + 1 < kWords ? w[k + 1] << (64 - n) : 0);
        }
        return out;
    }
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
    explicit TSearch(const TPuzzle& room)
    {
        FIndex.fill(-1);
        int x0 = LevelColumns, x1 = -1, y0 = LevelRowCount, y1 = -1;
        for (int c = 0; c < LevelCellCount; ++c) {
            if (!room.wall[c]) {
                FIndex[c] = static_cast<int>(FCell.size());
                FCell.push_back(c);
                x0 = std::min(x0, c % LevelColumns);
                x1 = std::max(x1, c % LevelColumns);
                y0 = std::min(y0, c / LevelColumns);
                y1 = std::max(y1, c / LevelColumns);
            }
        }
        Size = static_cast<int>(FCell.size());
        FRow = x1 - x0 + 2;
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
                FNext[i * 4 + d - 1] = n >= 0 && n < LevelCellCount ? FIndex[n] : -1;
            }
            if (room.goal[FCell[i]]) {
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

    // The player's area from `from`, with `boxes` in the way; returns its smallest cell.
    int Flood(const TCellSet& boxes, int from, TGrid& reach) const
    {
        TGrid free = FFloor;
        boxes.ForEach([&](int i) { free.w[FBit[i] >> 6] &= ~(std::uint64_t{1} << (FBit[i] & 63)); });
        reach = TGrid{};
        reach.Set(FBit[from]);
        for (;;) {
            const TGrid a = reach.Up(1);
            const TGrid b = reach.Down(1);
            const TGrid c = reach.Up(FRow);
            const TGrid d = reach.Down(FRow);
            TGrid grown;
            bool changed = false;
            for (int k = 0; k < TGrid::kWords; ++k) {
                grown.w[k] = (reach.w[k] | a.w[k] | b.w[k] | c.w[k] | d.w[k]) & free.w[k];
                changed = changed || grown.w[k] != reach.w[k];
            }
            if (!changed) {
                break;
            }
            reach = grown;
        }
        return FCompact[reach.Lowest()];
    }
    bool Reaches(const TGrid& reach, int i) const { return reach.Has(FBit[i]); }

    // Adds the position unless it is known; true when it is new.
    bool Add(const TCellSet& boxes, int area, int layer)
    {
        if ((States.size() + 1) * 2 > FTable.size()) {
            Grow();
        }
        const std::size_t mask = FTable.size() - 1;
        for (std::size_t at = HashOf(boxes, area) & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = FTable[at];
            if (slot == 0) {
                FTable[at] = static_cast<std::uint32_t>(States.size() + 1);
                States.push_back({boxes, static_cast<std::uint8_t>(area), static_cast<std::uint16_t>(layer)});
                return true;
            }
            const TState& s = States[slot - 1];
            if (s.area == area && s.boxes == boxes) {
                return false;
            }
        }
    }

    void Run(std::int64_t maxStates, TPullStats& stats)
    {
        // The solved positions: every box on a goal, the player in any area the boxes leave free.
        TGrid seen;
        for (int i = 0; i < Size; ++i) {
            if (!Goals.Has(i) && !Reaches(seen, i)) {
                TGrid reach;
                const int area = Flood(Goals, i, reach);
                Add(Goals, area, 0);
                for (int k = 0; k < TGrid::kWords; ++k) {
                    seen.w[k] |= reach.w[k];
                }
            }
        }
        int layer = 0;
        for (std::size_t i = 0; i < States.size(); ++i) {
            if (States[i].layer != layer) {
                // Layer `layer` is done, so the next one is complete.
                layer = States[i].layer;
                if (static_cast<std::int64_t>(States.size()) >= maxStates) {
                    // Positions of the layer after it were only partly found: drop them.
                    std::size_t keep = i;
                    while (keep < States.size() && States[keep].layer == layer) {
                        ++keep;
                    }
                    States.resize(keep);
                    stats.depth = layer;
                    stats.complete = false;
                    stats.states = static_cast<std::int64_t>(States.size());
                    FTable.clear();
                    return;
                }
            }
            Expand(i);
        }
        stats.depth = States.empty() ? 0 : States.back().layer;
        stats.complete = true;
        stats.states = static_cast<std::int64_t>(States.size());
        FTable.clear();
    }

private:
    void Expand(std::size_t index)
    {
        const TState s = States[index];
        TGrid reach;
        Flood(s.boxes, s.area, reach);
        s.boxes.ForEach([&](int b) {
            for (int d = 1; d <= 4; ++d) {
                // The player stands next to the box on side d and steps back, drawing the box after it.
                const int p = Next(b, d);
                if (p < 0 || !Reaches(reach, p)) {
                    continue;
                }
                const int q = Next(p, d);
                if (q < 0 || s.boxes.Has(q)) {
                    continue;
                }
                TCellSet boxes = s.boxes;
                boxes.Flip(b);
                boxes.Flip(p);
                TGrid after;
                const int area = Flood(boxes, q, after);
                Add(boxes, area, s.layer + 1);
            }
        });
    }

    void Grow()
    {
        const std::size_t size = std::max<std::size_t>(1024, FTable.size() * 2);
        FTable.assign(size, 0);
        const std::size_t mask = size - 1;
        for (std::size_t i = 0; i < States.size(); ++i) {
            std::size_t at = HashOf(States[i].boxes, States[i].area) & mask;
            while (FTable[at] != 0) {
                at = (at + 1) & mask;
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

std::vector<TStart> FindStarts(const TPuzzle& room, const TStartQuery& query, TPullStats* stats)
{
    TPullStats local;
    TPullStats& st = stats ? *stats : local;
    st = TPullStats{};
    TSearch search(room);
    if (search.Size > kMaxPullFloor || search.Goals.Count() == 0) {
        return {};
    }
    search.Run(query.maxStates, st);

    // The positions worth rating, spread evenly when there are too many.
    const int lastLayer = std::min(query.maxPushes, st.depth);
    std::vector<std::uint32_t> eligible;
    for (std::size_t i = 0; i < search.States.size(); ++i) {
        const TState& s = search.States[i];
        if (s.layer < query.minPushes || s.layer > lastLayer) {
            continue;
        }
        TCellSet onGoal = s.boxes;
        onGoal.w[0] &= search.Goals.w[0];
        onGoal.w[1] &= search.Goals.w[1];
        if (onGoal.Count() <= query.maxOnGoal) {
            eligible.push_back(static_cast<std::uint32_t>(i));
        }
    }
    const std::size_t stride =
        std::max<std::size_t>(1, (eligible.size() + static_cast<std::size_t>(query.maxRated) - 1) /
                                     static_cast<std::size_t>(std::max<std::int64_t>(1, query.maxRated)));
    levelkit::TPushBound bound(room);
    struct TRated
    {
        double score;
        std::uint32_t index;
        TStart start;
    };
    std::vector<TRated> rated;
    std::vector<int> cells;
    for (std::size_t k = 0; k < eligible.size(); k += stride) {
        const TState& s = search.States[eligible[k]];
        cells.clear();
        s.boxes.ForEach([&](int i) { cells.push_back(search.CellOf(i)); });
        TStart start;
        start.pushes = s.layer;
        start.bound = bound.Pushes(cells);
        TCellSet onGoal = s.boxes;
        onGoal.w[0] &= search.Goals.w[0];
        onGoal.w[1] &= search.Goals.w[1];
        start.onGoal = onGoal.Count();
        if (start.bound < 0) {
            continue;
        }
        const double score = query.score(start);
        if (score >= 0) {
            rated.push_back({score, eligible[k], std::move(start)});
        }
    }
    // Best first; equal scores keep the search's order, so the result does not depend on the sort.
    std::stable_sort(rated.begin(), rated.end(),
                     [](const TRated& a, const TRated& b) { return a.score > b.score; });
    std::vector<TStart> out;
    std::vector<TCellSet> taken;
    for (TRated& r : rated) {
        if (static_cast<int>(out.size()) >= query.keep) {
            break;
        }
        const TState& s = search.States[r.index];
        if (std::find(taken.begin(), taken.end(), s.boxes) != taken.end()) {
            continue;
        }
        taken.push_back(s.boxes);
        TStart start = std::move(r.start);
        start.start = room;
        start.start.boxes.clear();
        s.boxes.ForEach([&](int i) { start.start.boxes.push_back(search.CellOf(i)); });
        start.start.player = search.CellOf(s.area);
        out.push_back(std::move(start));
    }
    return out;
}

} // namespace levelgen
