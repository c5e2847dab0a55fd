/*
 * Turns a room's goals into candidate starts by pulling boxes backwards from the solved position,
 * so each start it returns comes with a push solution read back from its pulls. ReverseSearch
 * explores pull sequences breadth-first, storing each position once under its sorted box cells and
 * the smallest cell of the player's area, then ranks positions by depth, straight runs and box
 * switches. ReverseWalks instead takes random pull walks that can back up out of dead ends, and
 * scores each walk's best position by a push lower bound times how often the walk switched boxes.
 * Both use TFlood for player reachability and place the start's player at random within its area.
 */
#include "Reverse.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace levelgen {

using levelkit::kCells;
using levelkit::kDelta;
using levelkit::kWidth;
using levelkit::Opposite;
using levelkit::TPush;
using levelkit::TPuzzle;

namespace {

// Cells the player reaches from one cell without crossing walls or boxes. Rooms are walled in, so a
// neighbour of a reachable cell is always inside the frame.
class TFlood
{
public:
    // Breadth-first from `from` over cells free of walls and boxes; Cells ends in visiting order,
    // and the return is the smallest index reached, which stands for the whole area so that two
    // player cells in one area give the same key.
    int Fill(const TPuzzle& room, const std::array<std::uint8_t, kCells>& box, int from)
    {
        // A new generation makes every older stamp stale, so the array is never cleared between
        // fills; stamps start at zero and the first fill uses 1.
        ++FGen;
        Cells.clear();
        Cells.push_back(from);
        FStamp[from] = FGen;
        int smallest = from;
        for (std::size_t i = 0; i < Cells.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Cells[i] + kDelta[d];
                if (!room.wall[n] && !box[n] && FStamp[n] != FGen) {
                    FStamp[n] = FGen;
                    Cells.push_back(n);
                    smallest = std::min(smallest, n);
                }
            }
        }
        return smallest;
    }
    // Answers only for the most recent Fill; each new Fill replaces the previous area.
    bool Has(int c) const { return FStamp[c] == FGen; }
    std::vector<int> Cells;

private:
    std::array<std::uint32_t, kCells> FStamp{};
    std::uint32_t FGen = 0;
};

// Goal cells in rising index order, so the solved box list built from them is already sorted as
// the search keys need.
std::vector<int> GoalsOf(const TPuzzle& room)
{
    std::vector<int> goals;
    for (int c = 0; c < kCells; ++c) {
        if (room.goal[c]) {
            goals.push_back(c);
        }
    }
    return goals;
}

int OffGoal(const TPuzzle& room, const std::vector<int>& boxes)
{
    int off = 0;
    for (int b : boxes) {
        off += room.goal[b] ? 0 : 1;
    }
    return off;
}

// One stored position of the reverse search; its n box cells sit in the shared pool at n times its
// index.
struct TRevNode
{
    // Index of the node it was pulled from; -1 for a solved position.
    int parent;
    int depth;
    // Straight runs so far: a run ends whenever the pulled box or the direction changes.
    int lines;
    // Switches to another box; the first pull after a root is not counted.
    int changes;
    // Cell where the last pulled box ended, -1 at a root; a pull starting from this cell moves the
    // same box again.
    int lastTo;
    int lastDir;
    // The pull that made this node, turned back into a push when a solution is read out.
    int pullFrom;
    int pullTo;
    int pullDir;
    // Smallest cell of the player's area, as returned by TFlood::Fill.
    int player;
};

} // namespace

std::vector<TCandidate> ReverseSearch(TRng& rng, const TPuzzle& room, int maxStates, int keep, int minOffGoal)
{
    const std::vector<int> goals = GoalsOf(room);
    const int n = static_cast<int>(goals.size());
    std::vector<TRevNode> nodes;
    std::vector<std::uint16_t> pool;
    std::unordered_map<std::string, int> seen;
    std::array<std::uint8_t, kCells> box{};
    TFlood flood;

    // Raw bytes of the n sorted box cells followed by the player's canonical cell: the same boxes
    // with the player anywhere in the same area give one key.
    auto keyOf = [&](const std::uint16_t* boxes, int player) {
        std::string key(reinterpret_cast<const char*>(boxes), sizeof(std::uint16_t) * n);
        key.append(reinterpret_cast<const char*>(&player), sizeof player);
        return key;
    };

    // Every solved position: boxes on the goals, the player in any free area next to a box.
    for (int g : goals) {
        box[g] = 1;
    }
    {
        std::array<std::uint8_t, kCells> done{};
        std::vector<std::uint16_t> start(goals.begin(), goals.end());
        for (int c = 0; c < kCells; ++c) {
            if (room.wall[c] || box[c] || done[c]) {
                continue;
            }
            // One root per separate free area that touches a box; a player shut away from every
            // box could never pull, so such areas are skipped.
            const int norm = flood.Fill(room, box, c);
            bool nextToBox = false;
            for (int f : flood.Cells) {
                done[f] = 1;
                for (int d = 1; d <= 4; ++d) {
                    nextToBox = nextToBox || box[f + kDelta[d]];
                }
            }
            if (nextToBox) {
                seen.emplace(keyOf(start.data(), norm), static_cast<int>(nodes.size()));
                nodes.push_back({-1, 0, 0, 0, -1, 0, 0, 0, 0, norm});
                pool.insert(pool.end(), start.begin(), start.end());
            }
        }
    }
    // Cleared again so that during the search `box` holds only the boxes of the node being
    // expanded.
    for (int g : goals) {
        box[g] = 0;
    }

    std::vector<std::uint16_t> next(n);
    // `nodes` is also the FIFO queue, so nodes come out layer by layer and depth is the fewest
    // pulls from any solved root; the limit is checked before each expansion, so the count can
    // pass maxStates by the pulls of one node.
    for (std::size_t i = 0; i < nodes.size() && static_cast<int>(nodes.size()) < maxStates; ++i) {
        const TRevNode node = nodes[i];
        // Copied out because appending to pool further down can reallocate it.
        std::vector<std::uint16_t> cur(pool.begin() + i * n, pool.begin() + (i + 1) * n);
        for (auto b : cur) {
            box[b] = 1;
        }
        flood.Fill(room, box, node.player);
        // Collected first because trying a pull refills flood from the new player cell, which
        // would spoil Has for the remaining checks.
        std::vector<std::pair<int, int>> pulls;
        for (int j = 0; j < n; ++j) {
            for (int d = 1; d <= 4; ++d) {
                const int stand = cur[j] + kDelta[d];
                const int step = stand + kDelta[d];
                // The player stands beside the box and steps one cell further the same way,
                // drawing the box onto the cell it stood on, so the step cell must be open too.
                if (flood.Has(stand) && !room.wall[step] && !box[step]) {
                    pulls.push_back({j, d});
                }
            }
        }
        for (auto [j, d] : pulls) {
            const int from = cur[j];
            const int to = from + kDelta[d];
            box[from] = 0;
            box[to] = 1;
            next = cur;
            next[j] = static_cast<std::uint16_t>(to);
            std::sort(next.begin(), next.end());
            // The player ends on to + delta; the area is refilled with the box already moved to
            // find its canonical cell.
            const int norm = flood.Fill(room, box, to + kDelta[d]);
            box[to] = 0;
            box[from] = 1;
            auto [it, added] = seen.emplace(keyOf(next.data(), norm), static_cast<int>(nodes.size()));
            if (!added) {
                continue;
            }
            // Example: parent lastTo 20, lastDir 1; pulling the box at 20 in direction 1 keeps
            // lines, direction 2 adds a line, and another box adds a line and a change.
            const bool sameBox = from == node.lastTo;
            nodes.push_back(
                {static_cast<int>(i), node.depth + 1, node.lines + ((sameBox && d == node.lastDir) ? 0 : 1),
                 node.changes + ((sameBox || node.lastTo < 0) ? 0 : 1), to, d, from, to, d, norm});
            pool.insert(pool.end(), next.begin(), next.end());
        }
        for (auto b : cur) {
            box[b] = 0;
        }
    }

    // Rank the positions.
    std::vector<std::pair<int, int>> ranked; // (score, node)
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::vector<int> boxes(pool.begin() + i * n, pool.begin() + (i + 1) * n);
        if (OffGoal(room, boxes) < minOffGoal) {
            continue;
        }
        const TRevNode& node = nodes[i];
        // Example: depth 9 with 3 lines and 1 change scores 9 + 6 + 2 = 17; positions with fewer
        // than minOffGoal boxes off goals are never ranked.
        ranked.push_back({node.depth + 2 * node.lines + 2 * node.changes, static_cast<int>(i)});
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        // Ties go to the lower node index, found earlier, so never a deeper layer.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<TCandidate> out;
    for (std::size_t r = 0; r < ranked.size() && static_cast<int>(out.size()) < keep; ++r) {
        const int k = ranked[r].second;
        TCandidate cand;
        cand.score = ranked[r].first;
        cand.pushes = nodes[k].depth;
        cand.start = room;
        cand.start.boxes.assign(pool.begin() + k * n, pool.begin() + (k + 1) * n);
        for (int b : cand.start.boxes) {
            box[b] = 1;
        }
        flood.Fill(room, box, nodes[k].player);
        std::vector<int> area = flood.Cells;
        // Sorted so the drawn cell depends on the generator alone, not on visiting order.
        std::sort(area.begin(), area.end());
        cand.start.player = area[rng.Below(static_cast<int>(area.size()))];
        for (int b : cand.start.boxes) {
            box[b] = 0;
        }
        // Walking from the node back to its root gives pushes in play order: the last pull made
        // becomes the first push, taking the box from pullTo back to pullFrom.
        for (int m = k; nodes[m].parent >= 0; m = nodes[m].parent) {
            cand.solution.push_back({nodes[m].pullTo, Opposite(nodes[m].pullDir)});
        }
        out.push_back(std::move(cand));
    }
    return out;
}

std::vector<TCandidate> ReverseWalks(TRng& rng, const TPuzzle& room, int walks, int length, int minOffGoal)
{
    const std::vector<int> goals = GoalsOf(room);
    const int n = static_cast<int>(goals.size());
    std::vector<int> free;
    for (int c = 0; c < kCells; ++c) {
        if (!room.wall[c] && !room.goal[c]) {
            free.push_back(c);
        }
    }
    std::vector<TCandidate> out;
    // Without a free non-goal cell no box can be pulled off the goals.
    if (free.empty()) {
        return out;
    }
    // Walking distance of every cell from the nearest goal, to lead pulls away from the goals.
    std::array<int, kCells> away;
    away.fill(-1);
    {
        std::vector<int> queue = goals;
        for (int g : goals) {
            away[g] = 0;
        }
        for (std::size_t i = 0; i < queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int c = queue[i] + kDelta[d];
                // Distance from the nearest goal across walls only, boxes ignored; cells never
                // reached stay -1.
                if (!room.wall[c] && away[c] < 0) {
                    away[c] = away[queue[i]] + 1;
                    queue.push_back(c);
                }
            }
        }
    }
    levelkit::TPushBound bound(room);
    TFlood flood;
    for (int w = 0; w < walks; ++w) {
        // Box j starts on goal j; `at` is left unsorted so box indices stay fixed during the walk.
        std::vector<int> at = goals;
        std::array<std::uint8_t, kCells> box{};
        for (int g : goals) {
            box[g] = 1;
        }
        // The player starts next to a goal, on a cell from which it can pull that goal's box.
        std::vector<int> starts;
        for (int g : goals) {
            for (int d = 1; d <= 4; ++d) {
                const int stand = g + kDelta[d];
                if (!room.wall[stand] && !box[stand] && !room.wall[stand + kDelta[d]] &&
                    !box[stand + kDelta[d]]) {
                    starts.push_back(stand);
                }
            }
        }
        // Every walk starts from the same solved position, so if no pull is possible here none of
        // the remaining walks can make one.
        if (starts.empty()) {
            break;
        }
        int player = starts[rng.Below(static_cast<int>(starts.size()))];
        // Each pull remembers what it changed, so a walk that runs into a dead end (a box pulled to the
        // end of a corridor, the player shut in behind it) can step back to where it had a choice.
        struct TPull
        {
            int box, from, to, dir;
            int lastBox, lastDir, changes;
            bool firstMove;
            int choices;
        };
        std::vector<TPull> pulls;
        int lastBox = -1;
        int lastDir = 0;
        int changes = 0;
        std::vector<std::uint8_t> moved(n, 0);
        int movedCount = 0;
        int bestScore = 0;
        int bestPushes = 0;
        std::vector<TPull> bestPulls;
        std::vector<int> bestAt;
        int bestPlayer = player;
        // One pull forbidden right after backing up, so the walk does not retake the one that led
        // into the dead end; cleared after the next scan.
        std::pair<int, int> banned{-1, 0};
        const int awayBias = rng.Range(3, 7); // in 10: how often a pull must lead away from the goals
        for (int s = 0; s < length; ++s) {
            flood.Fill(room, box, player);
            std::vector<std::pair<int, int>> options;
            std::vector<std::pair<int, int>> outward;
            bool canRepeat = false;
            for (int j = 0; j < n; ++j) {
                for (int d = 1; d <= 4; ++d) {
                    const int stand = at[j] + kDelta[d];
                    const int step = stand + kDelta[d];
                    if (flood.Has(stand) && !room.wall[step] && !box[step] && banned != std::pair{j, d}) {
                        options.push_back({j, d});
                        // The box moves onto `stand`, so a larger distance there takes it away
                        // from the goals.
                        if (away[stand] > away[at[j]]) {
                            outward.push_back({j, d});
                        }
                        canRepeat = canRepeat || (j == lastBox && d == lastDir);
                    }
                }
            }
            banned = {-1, 0};
            if (options.empty()) {
                // Back to the last position that offered another pull, and not the same one again.
                while (!pulls.empty()) {
                    const TPull undo = pulls.back();
                    pulls.pop_back();
                    box[undo.to] = 0;
                    box[undo.from] = 1;
                    at[undo.box] = undo.from;
                    player = undo.to;
                    lastBox = undo.lastBox;
                    lastDir = undo.lastDir;
                    changes = undo.changes;
                    if (undo.firstMove) {
                        moved[undo.box] = 0;
                        --movedCount;
                    }
                    if (undo.choices > 1) {
                        banned = {undo.box, undo.dir};
                        break;
                    }
                }
                // Unwound to the start with no pull left untried: the walk ends.
                if (pulls.empty() && banned.first < 0) {
                    break;
                }
                continue;
            }
            // Counted before any narrowing, so backing up later knows whether this position had
            // another pull.
            const int choices = static_cast<int>(options.size());
            if (!outward.empty() && rng.Chance(awayBias, 10)) {
                options.swap(outward);
            }
            if (movedCount + 1 < n && rng.Chance(1, 2)) {
                // Boxes still on the goals they started on come first now and then.
                std::vector<std::pair<int, int>> fresh;
                for (auto option : options) {
                    if (!moved[option.first]) {
                        fresh.push_back(option);
                    }
                }
                if (!fresh.empty()) {
                    options.swap(fresh);
                }
            }
            int j = lastBox;
            int d = lastDir;
            if (!(canRepeat && rng.Chance(2, 5))) {
                // A box first, then one of its directions, so crowded boxes are not favoured.
                std::vector<int> movable;
                for (auto [oj, od] : options) {
                    // Options are listed box by box and narrowing keeps that order, so a box's
                    // entries are adjacent and comparing with the last entry removes repeats.
                    if (movable.empty() || movable.back() != oj) {
                        movable.push_back(oj);
                    }
                }
                j = movable[rng.Below(static_cast<int>(movable.size()))];
                std::vector<int> dirs;
                for (auto [oj, od] : options) {
                    if (oj == j) {
                        dirs.push_back(od);
                    }
                }
                d = dirs[rng.Below(static_cast<int>(dirs.size()))];
            }
            const int from = at[j];
            const int to = from + kDelta[d];
            pulls.push_back({j, from, to, d, lastBox, lastDir, changes, !moved[j], choices});
            box[from] = 0;
            box[to] = 1;
            at[j] = to;
            player = to + kDelta[d];
            if (lastBox >= 0 && j != lastBox) {
                ++changes;
            }
            if (!moved[j]) {
                moved[j] = 1;
                ++movedCount;
            }
            lastBox = j;
            lastDir = d;
            // A box left where it stood would never move in the solution: at most one may.
            if (OffGoal(room, at) < minOffGoal || movedCount + 1 < n) {
                continue;
            }
            const int pushes = bound.Pushes(at);
            // Pushes the boxes need at least, more so when the walk has switched boxes often (counted up
            // to twice per box).
            const int score = pushes * std::min(changes + 1, 2 * n);
            // Strictly greater, so among equal scores the earliest position of the walk is kept.
            if (score > bestScore) {
                bestScore = score;
                bestPushes = pushes;
                bestPulls = pulls;
                bestAt = at;
                bestPlayer = player;
            }
        }
        if (bestScore == 0) {
            continue;
        }
        TCandidate cand;
        cand.score = bestScore;
        cand.pushes = bestPushes;
        cand.start = room;
        cand.start.boxes = bestAt;
        std::sort(cand.start.boxes.begin(), cand.start.boxes.end());
        std::array<std::uint8_t, kCells> endBox{};
        for (int b : bestAt) {
            endBox[b] = 1;
        }
        flood.Fill(room, endBox, bestPlayer);
        std::vector<int> area = flood.Cells;
        std::sort(area.begin(), area.end());
        cand.start.player = area[rng.Below(static_cast<int>(area.size()))];
        // The walk's pulls reversed into pushes; this solution need not be the shortest, and
        // `pushes` holds the bound, not its length.
        for (std::size_t k = bestPulls.size(); k-- > 0;) {
            cand.solution.push_back(TPush{bestPulls[k].to, Opposite(bestPulls[k].dir)});
        }
        out.push_back(std::move(cand));
    }
    // Stable, so walks of equal score keep the order they were made in.
    std::stable_sort(out.begin(), out.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.score > b.score; });
    return out;
}

} // namespace levelgen
