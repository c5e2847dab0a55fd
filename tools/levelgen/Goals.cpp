// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Goals.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

// A cell counts as floor only inside the frame and off the walls, so tests on the neighbours of a
// cell at the edge never index outside the arrays.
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

// Counts the goals on the four cells beside c.
int GoalsBeside(const TPuzzle& Room, int c)
{
    int n = 0;
    for (int d = 1; d <= 4; ++d) {
        n += Floor(Room, c + kDelta[d]) && Room.goal[c + kDelta[d]] ? 1 : 0;
    }
    return n;
}

// Whether a goal on `c` would leave it or a goal beside it with two or more goals beside.
bool MakesBlock(const TPuzzle& Room, int c)
{
    if (GoalsBeside(Room, c) >= 2) {
        return true;
    }
    for (int d = 1; d <= 4; ++d) {
        const int n = c + kDelta[d];
        if (Floor(Room, n) && Room.goal[n] && GoalsBeside(Room, n) >= 1) {
            return true;
        }
    }
    return false;
}

// Steps are king moves: the larger of the column and row differences, so cells (2,3) and (5,4) are
// 3 apart.
int Steps(int a, int b)
{
    return std::max(std::abs(a % LevelColumns - b % LevelColumns),
                    std::abs(a / LevelColumns - b / LevelColumns));
}

} // namespace

bool PlaceGoals(TRng& Rng, TPuzzle& Room, int Count, bool Gathered)
{
    std::vector<int> Places;
    for (int c = 0; c < LevelCellCount; ++c) {
        if (!Room.wall[c] && CanLeave(Room, c)) {
            Places.push_back(c);
        }
    }
    // Two spare places are required beyond the goals themselves.
    if (static_cast<int>(Places.size()) < Count + 2) {
        return false;
    }
    std::vector<int> Goals;
    std::vector<int> Weights;
    for (int k = 0; k < Count; ++k) {
        Weights.assign(Places.size(), 0);
        for (std::size_t i = 0; i < Places.size(); ++i) {
            const int c = Places[i];
            // A cell already holding a goal keeps weight 0 and cannot be picked again.
            if (Room.goal[c]) {
                continue;
            }
            int Near = 99;
            for (int g : Goals) {
                Near = std::min(Near, Steps(c, g));
            }
            int Weight = 4;
            if (!Goals.empty() && Gathered) {
                // Once a goal exists, a gathered room weighs cells within two steps 24, at three
                // steps 4, farther 1; the first goal and scattered rooms weigh every place 4.
                Weight = Near <= 2 ? 24 : Near <= 3 ? 4 : 1;
            }
            if (MakesBlock(Room, c)) {
                // A block-making cell keeps an eighth of its weight, at least 1: 24 becomes 3, 4
                // becomes 1.
                Weight = std::max(1, Weight / 8);
            }
            Weights[i] = Weight;
        }
        const int Pick = PickWeighted(Rng, Weights);
        // On a negative pick only the goals this call laid are cleared.
        if (Pick < 0) {
            for (int g : Goals) {
                Room.goal[g] = false;
            }
            return false;
        }
        Room.goal[Places[Pick]] = true;
        Goals.push_back(Places[Pick]);
    }
    return true;
}

} // namespace levelgen
