// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The level tools' own view of a level, and a forward push solver.
//
// Cells are numbered y * 25 + x on the 25 x 20 frame of LevelFormat.h. Directions are the board's
// (TDirection: 1 up, 2 down, 3 right, 4 left), spelt in solution texts by the letters of LevelFormat.h.

#include "LevelFormat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace levelkit {

// The change of cell number of a step in each direction.
inline constexpr std::array<int, 5> kDelta{0, -LevelColumns, LevelColumns, 1, -1};

inline int Opposite(int Dir)
{
    return Dir == 1 ? 2 : Dir == 2 ? 1 : Dir == 3 ? 4 : 3;
}

struct TPuzzle
{
    std::array<bool, LevelCellCount> wall{};
    std::array<bool, LevelCellCount> goal{};
    std::vector<int> boxes; // cell numbers, sorted
    int player = -1;

    // Reads 20 rows of 25 characters from "# $.*@+". Returns false (with a reason) on anything else.
    bool Parse(const std::vector<std::string>& Rows, std::string* Error = nullptr);
    std::vector<std::string> Rows() const;
    bool IsBox(int c) const;
};

// One push: the box standing on cell `box` moves one cell in direction `Dir`.
struct TPush
{
    int box = 0;
    int dir = 0;
};

// Turns a push sequence into a full solution text (the player walks the shortest way to each push).
// Returns an empty string if some push cannot be made.
std::string PushesToLurd(const TPuzzle& Start, const std::vector<TPush>& Pushes);

// Plays a solution text on the tools' model of the board. Returns true if every letter is legal
// (lower case walks, upper case pushes) and the last one puts the last box on a goal, and no earlier one.
bool CheckLurd(const TPuzzle& Start, const std::string& Lurd);

struct TSolutionStats
{
    int moves = 0;
    int pushes = 0;
};
TSolutionStats MeasureLurd(const TPuzzle& Start, const std::string& Lurd);

struct TSolveLimits
{
    std::int64_t maxNodes = 2'000'000; // states stored
    double maxSeconds = 0;             // processor time of the calling thread; 0: no clock (deterministic)
    int weight = 1;                    // 1: push-optimal A*; more: greedier, not optimal
    bool corrals = false;              // PI-corral pruning (the result is then not called optimal)
    // The plain lower bound instead of the matching: every box to its nearest goal, goals shared. Still
    // push-optimal, only slower; a second measure of a level's difficulty.
    bool plainBound = false;
};

struct TSolveResult
{
    enum class TStatus { Solved, Unsolvable, GaveUp };
    TStatus status = TStatus::GaveUp;
    std::vector<TPush> pushes;
    std::string lurd;
    std::int64_t nodes = 0;
    bool optimal = false; // pushes is the least number of pushes
};

TSolveResult Solve(const TPuzzle& Puzzle, const TSolveLimits& Limits);

// Processor time the calling thread has used, in seconds: what the solver's time cap counts, so that a
// busy machine does not cut a search short.
double ThreadSeconds();

// The solver's lower bound for one room: the least total number of pushes over all ways of giving each
// box a goal of its own, each box pushed alone through the empty room.
class TPushBound
{
public:
    // `Room` gives walls and goals, and its player, when it has one, the region that counts; its boxes
    // are ignored.
    explicit TPushBound(const TPuzzle& Room);
    ~TPushBound();
    // The bound for boxes on the given cells (as many as goals); -1 when some box can reach no goal.
    int Pushes(const std::vector<int>& Boxes);

private:
    struct TData;
    std::unique_ptr<TData> FData;
};

} // namespace levelkit
