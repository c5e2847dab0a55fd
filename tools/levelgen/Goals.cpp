#include "Goals.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

bool Floor(const TPuzzle& room, int c)
{
    return c >= 0 && c < LevelCellCount && !room.wall[c];
}

// A box on the cell can be drawn off it: the player has room on some side and a step beyond.
bool CanLeave(const TPuzzle& room, int c)
{
    for (int d = 1; d <= 4; ++d) {
        if (Floor(room, c + kDelta[d]) && Floor(room, c + 2 * kDelta[d])) {
            return true;
        }
    }
    return false;
}

int GoalsBeside(const TPuzzle& room, int c)
{
    int n = 0;
    for (int d = 1; d <= 4; ++d) {
        n += Floor(room, c + kDelta[d]) && room.goal[c + kDelta[d]] ? 1 : 0;
    }
    return n;
}

// Whether a goal on `c` would leave it or a goal beside it with two or more goals beside.
bool MakesBlock(const TPuzzle& room, int c)
{
    if (GoalsBeside(room, c) >= 2) {
        return true;
    }
    for (int d = 1; d <= 4; ++d) {
        const int n = c + kDelta[d];
        if (Floor(room, n) && room.goal[n] && GoalsBeside(room, n) >= 1) {
            return true;
        }
    }
    return false;
}

int Steps(int a, int b)
{
    return std::max(std::abs(a % LevelColumns - b % LevelColumns),
                    std::abs(a / LevelColumns - b / LevelColumns));
}

} // namespace

bool PlaceGoals(TRng& rng, TPuzzle& room, int count, bool gathered)
{
    std::vector<int> places;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!room.wall[c] && CanLeave(room, c)) {
            places.push_back(c);
        }
    }
    if (static_cast<int>(places.size()) < count + 2) {
        return false;
    }
    std::vector<int> goals;
    std::vector<int> weights;
    for (int k = 0; k < count; ++k) {
        weights.assign(places.size(), 0);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const int c = places[i];
            if (room.goal[c]) {
                continue;
            }
            int near = 99;
            for (int g : goals) {
                near = std::min(near, Steps(c, g));
            }
            int weight = 4;
            if (!goals.empty() && gathered) {
                weight = near <= 2 ? 24 : near <= 3 ? 4 : 1;
            }
            if (MakesBlock(room, c)) {
                weight = std::max(1, weight / 8);
            }
            weights[i] = weight;
        }
        const int pick = PickWeighted(rng, weights);
        if (pick < 0) {
            for (int g : goals) {
                room.goal[g] = false;
            }
            return false;
        }
        room.goal[places[pick]] = true;
        goals.push_back(places[pick]);
    }
    return true;
}

} // namespace levelgen
