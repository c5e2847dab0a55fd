// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The complete reverse search of a room: every position from which the boxes can still be brought onto
// the goals, found breadth-first by pulls from the solved positions. A position's layer is the least
// number of pushes that solves it, so every start it offers comes with its optimal push count, and its
// lower bound (each box pushed alone to a goal of its own) tells how much of that is detour.

#include "SokoSolver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace levelgen {

struct TStart
{
    levelkit::TPuzzle start;                 // the room with the start's boxes and player
    int pushes = 0;                          // the least pushes that solve it
    int bound = 0;                           // the least pushes if every box could go to a goal alone
    int onGoal = 0;                          // boxes that start on a goal
    const std::vector<int>* cells = nullptr; // while it is rated: the cells of its boxes
    int Detour() const { return pushes - bound; }
};

// What the search is asked for.
struct TStartQuery
{
    std::int64_t maxStates = 1'000'000; // positions stored; the search stops at the end of a layer past it
    int minPushes = 1;                  // starts that need fewer pushes are not offered
    int maxPushes = 1 << 20;            // nor those that need more
    int maxOnGoal = 1;                  // nor those with more boxes on goals
    int keep = 8;                       // starts returned, the best first, no two with the same boxes
    std::int64_t maxRated = 60'000;     // positions whose bound is worked out, spread evenly over the layers
    // How much a start is worth (higher is better; below 0 it is not offered). `start.start` is not yet
    // filled in when this is called.
    std::function<double(const TStart&)> score = [](const TStart& s) {
        return s.Detour() * 1000.0 + s.pushes;
    };
};

struct TPullStats
{
    std::int64_t states = 0; // positions found
    int depth = 0;           // the deepest layer known to be complete
    bool complete = false;   // every position that can be solved was found
};

// Rooms the search takes: at most this many floor cells.
inline constexpr int kMaxPullFloor = 128;

// The reverse search of one room, kept: its positions and their least pushes can be asked for after it
// ran. `Room` gives walls and goals only; the search stores at most about `MaxStates` positions.
class TReverseSpace
{
public:
    TReverseSpace(const levelkit::TPuzzle& Room, std::int64_t MaxStates);
    ~TReverseSpace();
    const TPullStats& Stats() const;
    // False when the room is too large for the search or has no goals.
    bool Usable() const;
    // The best starts (see FindStarts).
    std::vector<TStart> Starts(const TStartQuery& Query) const;
    // The least pushes that solve the position (boxes on `Boxes`, the player on `Player`); -1 when the
    // search did not find it: it cannot be solved, or needs more pushes than Stats().depth.
    int Pushes(const std::vector<int>& Boxes, int Player) const;

private:
    struct TData;
    std::unique_ptr<TData> FData;
};

// The best starts of `Room` (walls and goals only; as many goals as the boxes wanted). A start's player
// stands on the smallest cell of its area. Empty when the room is too large or nothing qualifies.
std::vector<TStart> FindStarts(const levelkit::TPuzzle& Room, const TStartQuery& Query, TPullStats* Stats);

// How much of a push-optimal solution is forced, measured with the complete reverse search: over the
// positions before each push, the share (in %) where exactly one push keeps the solution optimal, and
// over its pushes, the share that do not lower the lower bound (TPushBound: moves that look wrong but are
// right). Both -1 when some position lies beyond the search.
struct TForcedShares
{
    double onlyOne = -1;
    double notLowering = -1;
};
TForcedShares ForcedShares(const TReverseSpace& Space, const levelkit::TPuzzle& Start,
                           const std::vector<levelkit::TPush>& Pushes);

} // namespace levelgen
