#include "Goals.h"

#include <algorithm>
#include <array>
#include <vector>

namespace levelgen {

using levelkit::kCells;
using levelkit::kDelta;
using levelkit::kWidth;

namespace {

// Whether the boxes standing on the goals could be taken out one after another: the floor off the goals
// is one piece, and peeling off every box that the player can pull away from the goals (a free cell
// next to it, and another free cell beyond that one) frees all of them but at most one.
bool Peelable(const levelkit::TPuzzle& room)
{
    std::array<bool, kCells> free{};
    int goals = 0;
    int start = -1;
    for (int c = 0; c < kCells; ++c) {
        free[c] = !room.wall[c] && !room.goal[c];
        goals += room.goal[c] ? 1 : 0;
        if (free[c] && start < 0) {
            start = c;
        }
    }
    if (start < 0) {
        return false;
    }
    std::array<bool, kCells> reach{};
    std::vector<int> queue{start};
    reach[start] = true;
    auto spread = [&](std::size_t from) {
        for (std::size_t i = from; i < queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = queue[i] + kDelta[d];
                if (free[n] && !reach[n]) {
                    reach[n] = true;
                    queue.push_back(n);
                }
            }
        }
    };
    spread(0);
    for (int c = 0; c < kCells; ++c) {
        if (free[c] && !reach[c]) {
            return false;
        }
    }
    int left = goals;
    for (bool peeled = true; peeled && left > 1;) {
        peeled = false;
        for (int g = 0; g < kCells; ++g) {
            if (!room.goal[g] || free[g]) {
                continue;
            }
            for (int d = 1; d <= 4; ++d) {
                const int stand = g + kDelta[d];
                if (reach[stand] && reach[stand + kDelta[d]]) {
                    free[g] = reach[g] = true;
                    const std::size_t from = queue.size();
                    queue.push_back(g);
                    spread(from);
                    --left;
                    peeled = true;
                    break;
                }
            }
        }
    }
    return left <= 1;
}

bool PlaceOnce(TRng& rng, levelkit::TPuzzle& room, const std::vector<int>& sizes,
               const std::array<int, kCells>& store);

// Whether the floor that is neither wall nor goal (owner -1) is one piece.
bool FreeFloorConnected(const levelkit::TPuzzle& room, const std::array<int, kCells>& owner)
{
    std::array<bool, kCells> seen{};
    int total = 0;
    int start = -1;
    for (int c = 0; c < kCells; ++c) {
        if (!room.wall[c] && owner[c] < 0) {
            ++total;
            start = start < 0 ? c : start;
        }
    }
    if (start < 0) {
        return false;
    }
    std::vector<int> queue{start};
    seen[start] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (int d = 1; d <= 4; ++d) {
            const int n = queue[i] + kDelta[d];
            if (!room.wall[n] && owner[n] < 0 && !seen[n]) {
                seen[n] = true;
                queue.push_back(n);
            }
        }
    }
    return static_cast<int>(queue.size()) == total;
}

} // namespace

bool PlaceGoalAreas(TRng& rng, levelkit::TPuzzle& room, const std::vector<int>& sizes,
                    const std::array<int, kCells>& store)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (PlaceOnce(rng, room, sizes, store) && Peelable(room)) {
            return true;
        }
        room.goal.fill(false);
    }
    return false;
}

namespace {

bool PlaceOnce(TRng& rng, levelkit::TPuzzle& room, const std::vector<int>& sizes,
               const std::array<int, kCells>& store)
{
    const int areas = static_cast<int>(sizes.size());
    // Which group owns a goal cell, or -1.
    std::array<int, kCells> owner;
    owner.fill(-1);
    auto touchesOther = [&](int c, int group) {
        for (int d = 1; d <= 4; ++d) {
            const int o = owner[c + kDelta[d]];
            if (o >= 0 && o != group) {
                return true;
            }
        }
        return false;
    };
    for (int g = 0; g < areas; ++g) {
        // The seed: a cell of the group's storage area, else a free cell weighted by the walls around it
        // (corners and alcoves first).
        std::vector<int> cells;
        std::vector<int> weights;
        const bool stored = std::find(store.begin(), store.end(), g) != store.end();
        for (int c = 0; c < kCells; ++c) {
            if (room.wall[c] || owner[c] >= 0 || touchesOther(c, g) || (stored && store[c] != g)) {
                continue;
            }
            int walls = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    walls += room.wall[c + dy * kWidth + dx] ? 1 : 0;
                }
            }
            cells.push_back(c);
            weights.push_back(1 + walls * walls);
        }
        const int seed = PickWeighted(rng, weights);
        if (seed < 0) {
            return false;
        }
        owner[cells[seed]] = g;
        for (int placed = 1; placed < sizes[g]; ++placed) {
            // The next cell: free, next to the group, not next to another group; weighted by how many
            // cells of the group it touches, so the group stays compact.
            cells.clear();
            weights.clear();
            for (int c = 0; c < kCells; ++c) {
                if (room.wall[c] || owner[c] >= 0 || touchesOther(c, g)) {
                    continue;
                }
                int touching = 0;
                for (int d = 1; d <= 4; ++d) {
                    touching += owner[c + kDelta[d]] == g ? 1 : 0;
                }
                if (touching > 0) {
                    cells.push_back(c);
                    weights.push_back(touching * touching * touching * (store[c] == g ? 20 : 1));
                }
            }
            // A cell whose goal would cut the free floor in two is passed over.
            for (;;) {
                const int next = PickWeighted(rng, weights);
                if (next < 0) {
                    return false;
                }
                owner[cells[next]] = g;
                if (FreeFloorConnected(room, owner)) {
                    break;
                }
                owner[cells[next]] = -1;
                weights[next] = 0;
            }
        }
    }
    for (int c = 0; c < kCells; ++c) {
        room.goal[c] = owner[c] >= 0;
    }
    return true;
}

} // namespace

} // namespace levelgen
