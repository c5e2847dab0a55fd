// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Generate.h"

#include "LevelMeasures.h"
#include "PullSearch.h"
#include "SokoCore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace levelgen {

using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

// Two fixed layouts of 20 rows of 25 cells in the usual Sokoban letters: '#' for a wall, '$' for a
// box, '.' for a goal, '@' for the player.
const std::vector<std::string> kLevel0 = {
    "#########################", "#########################", "#########################",
    "#########################", "############  ###########", "###   ######    $    @###",
    "##### ###### ############", "#### # # ##  #######  ###", "### ## # ##           ###",
    "###   # ############# ###", "##################### ###", "###   #   # # #   ### ###",
    "### ### # # # # # ### ###", "###   # # #  ## # ### ###", "##### # # # # # # ### ###",
    "###   #   # # #   ###.###", "#########################", "#########################",
    "#########################", "#########################",
};
const std::vector<std::string> kLevel1 = {
    "#########################", "#########################", "#########################",
    "#########################", "#########################", "########   ##############",
    "########$  ##############", "########  $##############", "######  $ $ #############",
    "###### # ## #############", "####   # ## #####  ..####", "#### $  $          ..####",
    "######## ### #@##  ..####", "########     ############", "#########################",
    "#########################", "#########################", "#########################",
    "#########################", "#########################",
};

} // namespace

// Finds the bounding box of the plan's floor cells, then carves that box out of a room that is all
// wall, centred. Example: floor 10 wide and 7 high gives Left = (26 − 10) / 2 = 8 and Top = (21 −
// 7) / 2 = 7. If the plan has no floor, the carving loops never run and the room stays all wall.
TPuzzle PlaceCentred(const TPlan& Plan)
{
    int x0 = Plan.w, x1 = -1, y0 = Plan.h, y1 = -1;
    for (int y = 0; y < Plan.h; ++y) {
        for (int x = 0; x < Plan.w; ++x) {
            if (Plan.At(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    TPuzzle Room;
    Room.wall.fill(true);
    const int Left = (26 - (x1 - x0 + 1)) / 2;
    const int Top = (21 - (y1 - y0 + 1)) / 2;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (Plan.At(x, y)) {
                // Cells are indexed row by row, LevelColumns to a row.
                Room.wall[(Top + y - y0) * LevelColumns + Left + x - x0] = false;
            }
        }
    }
    return Room;
}

namespace {

// The player's start: a cell of its area drawn at random.
int DrawPlayerCell(TRng& Rng, const TPuzzle& p)
{
    // A flood fill from the player over the cells that hold neither wall nor box, using the
    // directions kDelta[1..4].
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
    // Sorting makes the pick depend only on the set of cells, not on the order in which the fill
    // reached them.
    std::sort(Area.begin(), Area.end());
    return Area[Rng.Below(static_cast<int>(Area.size()))];
}

} // namespace

// Scrambles a and b with fixed constants into one TRng seed, throws away the first draw and
// returns the second. MakeLevel's relaxed retry passes b = 1, so the retry draws a different
// stream from the same Seed.
std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b)
{
    TRng Rng(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    Rng.Next();
    return Rng.Next();
}

// Gathers a level's measures. Pushes and moves come from replaying Lurd; the bound is TPushBound's
// lower estimate for the start's boxes; States is passed through from the solver.
TLevelFacts FactsOf(const TPuzzle& Start, const std::string& Lurd, int States)
{
    TLevelFacts f;
    f.boxes = static_cast<int>(Start.boxes.size());
    f.floor = levelkit::ExtentOf(Start).floor;
    const levelkit::TSolutionStats Stats = levelkit::MeasureLurd(Start, Lurd);
    f.pushes = Stats.pushes;
    f.moves = Stats.moves;
    levelkit::TPushBound Bound(Start);
    f.bound = Bound.Pushes(Start.boxes);
    f.states = States;
    const levelkit::TBoxMoves BoxMoves = levelkit::StraightBoxes(Start, Lurd);
    f.moved = BoxMoves.moved;
    f.straight = BoxMoves.straight;
    f.corridor = levelkit::CorridorCells(Start);
    f.blocky = levelkit::BlockyGoals(Start);
    f.goalAreas = levelkit::GoalAreas(Start);
    f.symmetric = levelkit::SymmetricLayout(Start);
    return f;
}

// n == 0 picks kLevel0 and any other n picks kLevel1. The solution is the solver's, searched with
// a cap of 2,000,000 nodes.
TMade FixedLevel(int n)
{
    TMade Made;
    Made.level.rows = n == 0 ? kLevel0 : kLevel1;
    TPuzzle p;
    p.Parse(Made.level.rows);
    levelkit::TSolveLimits Limits;
    Limits.maxNodes = 2'000'000;
    const levelkit::TSolveResult r = levelkit::Solve(p, Limits);
    Made.level.lurd = r.lurd;
    Made.facts = FactsOf(p, r.lurd, static_cast<int>(r.nodes));
    Made.pushes = r.pushes;
    return Made;
}

// The reverse space is built over the room alone, with boxes and player taken out (player = −1),
// and capped at 3,000,000 states. Both shares are rounded to whole numbers.
void MeasureForced(TMade& Made)
{
    TPuzzle p;
    p.Parse(Made.level.rows);
    TPuzzle Room = p;
    Room.boxes.clear();
    Room.player = -1;
    const TReverseSpace Space(Room, 3'000'000);
    const TForcedShares Shares = ForcedShares(Space, p, Made.pushes);
    Made.facts.forced = static_cast<int>(std::lround(Shares.onlyOne));
    Made.facts.offBound = static_cast<int>(std::lround(Shares.notLowering));
}

// Replays the solution on the game's own core. It fails on an unknown letter, on a letter whose
// case does not match whether a box is pushed, on a refused step, on a win before the last letter,
// and on no win at the last one. An empty solution passes only if the level is already solved.
bool PlaysOnBoard(const std::vector<std::string>& Rows, const std::string& Lurd)
{
    TSokoCore Core;
    LevelRows Level;
    for (int y = 0; y < LevelRowCount; ++y) {
        Level[y] = Rows[y];
    }
    Core.LoadLevel(Level);
    for (std::size_t i = 0; i < Lurd.size(); ++i) {
        if (Core.Solved()) {
            return false;
        }
        const char ch = Lurd[i];
        const TDirection Dir = DirectionOfLetter(ch);
        if (Dir == drNone) {
            return false;
        }
        const int tx = Core.PlayerX() + Directions[Dir].dx;
        const int ty = Core.PlayerY() + Directions[Dir].dy;
        const bool Box = Core.Cell(tx, ty) == ccBox || Core.Cell(tx, ty) == ccBoxOnGoal;
        if (Box != IsPushLetter(ch)) {
            return false;
        }
        const auto Result = Core.Step(Dir);
        if (Result == TSokoCore::TStepResult::Refused) {
            return false;
        }
        if ((Result == TSokoCore::TStepResult::Won) != (i + 1 == Lurd.size())) {
            return false;
        }
    }
    return Core.Solved();
}

// Computes n choose k as a running product in doubles; each partial result is itself a binomial,
// so it stays whole. Example: Ways(5, 2) goes 1·5/1 = 5, then 5·4/2 = 10. With k = 0 the result is
// 1, and with k > n a factor (n − i) of 0 makes it 0.
double Ways(int n, int k)
{
    double Count = 1;
    for (int i = 0; i < k; ++i) {
        Count = Count * (n - i) / (i + 1);
    }
    return Count;
}

namespace {

// The pushes from the start after which the level cannot be solved any more (the reverse search of the
// room must be complete).
int LosingPushes(const TReverseSpace& Space, const TPuzzle& Start)
{
    std::array<bool, LevelCellCount> Seen{};
    std::vector<int> Area{Start.player};
    Seen[Start.player] = true;
    for (std::size_t i = 0; i < Area.size(); ++i) {
        for (int d = 1; d <= 4; ++d) {
            const int n = Area[i] + kDelta[d];
            if (!Start.wall[n] && !Start.IsBox(n) && !Seen[n]) {
                Seen[n] = true;
                Area.push_back(n);
            }
        }
    }
    // A push counts when the player can reach the cell behind the box and the cell ahead holds no
    // wall and no box; it is losing when the space finds no pushes from the resulting boxes.
    int Losing = 0;
    for (std::size_t k = 0; k < Start.boxes.size(); ++k) {
        const int b = Start.boxes[k];
        for (int d = 1; d <= 4; ++d) {
            if (!Seen[b - kDelta[d]] || Start.wall[b + kDelta[d]] || Start.IsBox(b + kDelta[d])) {
                continue;
            }
            std::vector<int> After = Start.boxes;
            After[k] = b + kDelta[d];
            // The box list is sorted before the lookup, so one set of cells is always passed in
            // the same order.
            std::sort(After.begin(), After.end());
            Losing += Space.Pushes(After, b) < 0 ? 1 : 0;
        }
    }
    return Losing;
}

} // namespace

TMade MakeLevel(std::uint64_t Seed, const TAim& Aim)
{
    TRng Rng(Seed);
    TMade Best;
    double BestMiss = 0;
    bool Found = false;
    int Offered = 0;
    int Tries = 0;
    // Rounds the per-box minimum up. Example: 3 boxes at 25 tenths give (75 + 9) / 10 = 8, and the
    // larger of that and Aim.minPushes is used.
    const int MinPushes = std::max(Aim.minPushes, (Aim.boxes * Aim.minPushesPerBoxTimes10 + 9) / 10);
    static const bool Debug = std::getenv("LEVELGEN_DEBUG") != nullptr;
    // Rejection counts for debug output; the floor check and the Ways check share Why[1].
    int Why[8] = {};
    int Searched = 0;
    // Stops after 600 rooms or 20 reverse searches, and otherwise once Aim.rooms rooms have
    // offered starts and a level has been kept.
    for (; Tries < 600 && Searched < 20 && (Offered < Aim.rooms || !Found); ++Tries) {
        TMotifRoom Motif;
        if (!BuildMotifRoom(Rng, Aim.motif, Aim.boxes, Aim.floor, Aim.symmetric, Motif)) {
            ++Why[0];
            continue;
        }
        const TPuzzle& Room = Motif.room;
        const int Floor = levelkit::ExtentOf(Room).floor;
        // Example: for Aim.floor 20 and 3 boxes, the floor must lie between 6 and 48 cells.
        if (Floor < Aim.boxes + 3 || Floor > 2 * Aim.floor + 8) {
            ++Why[1];
            continue;
        }
        if (Aim.symmetric && !levelkit::SymmetricLayout(Room)) {
            ++Why[2];
            continue;
        }
        // Keeps the corridor share within its percent bounds without dividing.
        if (levelkit::CorridorCells(Room) * 100 > Aim.maxCorridorPercent * Floor ||
            levelkit::CorridorCells(Room) * 100 < Aim.minCorridorPercent * Floor) {
            ++Why[3];
            continue;
        }
        // Ways counts the box placements on the floor; rooms with too many are dropped before the
        // costly reverse search.
        if (Ways(Floor, Aim.boxes) > Aim.maxWays) {
            ++Why[1];
            continue;
        }
        // The starts whose detour comes closest to the aim are tried, boxes on the motif's places first.
        const TReverseSpace Space(Room, Aim.maxPulled);
        // A room whose space is unusable is counted neither in Searched nor in Why.
        if (!Space.Usable()) {
            continue;
        }
        ++Searched;
        std::vector<bool> Place(LevelCellCount, false);
        for (int c : Motif.boxPlaces) {
            Place[c] = true;
        }
        TStartQuery Query;
        Query.minPushes = MinPushes;
        Query.maxPushes = Aim.maxPushes;
        // A negative Aim.maxOnGoal means the motif's own limit is used.
        Query.maxOnGoal = Aim.maxOnGoal >= 0 ? Aim.maxOnGoal : Motif.maxOnGoal;
        Query.keep = 2;
        // Long starts whose detour is a good part of their pushes (many pushes then look wrong), the
        // detour not far past the aim.
        Query.score = [&Aim, &Motif, &Place](const TStart& s) {
            // −1 rejects a start. Example: 30 pushes, detour 6, aim detour 2, 2 boxes on places:
            // Share = min(0.35, 0.2) = 0.2, so the score is 1000 + 30 + 24 − 0 + 16 = 1070.
            if (s.Detour() < Aim.minDetour || s.onGoal < Motif.minOnGoal) {
                return -1.0;
            }
            int OnPlaces = 0;
            for (int c : *s.cells) {
                OnPlaces += Place[c] ? 1 : 0;
            }
            const double Share = std::min(0.35, static_cast<double>(s.Detour()) / std::max(1, s.pushes));
            return 1000.0 + s.pushes + 120.0 * Share - 4.0 * std::max(0, s.Detour() - 2 * Aim.detour - 4) +
                   8.0 * OnPlaces;
        };
        std::vector<TStart> Starts = Space.Starts(Query);
        if (Debug) {
            std::cerr << "room floor " << Floor << " pulled " << Space.Stats().states << " depth "
                      << Space.Stats().depth << (Space.Stats().complete ? " complete" : "") << " starts "
                      << Starts.size() << "\n";
        }
        if (Starts.empty()) {
            ++Why[4];
            continue;
        }
        ++Offered;
        for (TStart& s : Starts) {
            // The player may stand anywhere in its area: the least pushes stay the same.
            TPuzzle& Start = s.start;
            Start.player = DrawPlayerCell(Rng, Start);
            // The solver must prove what the reverse search knows; a start it cannot prove within its
            // cap, or (which would be a fault) proves otherwise, is not kept.
            levelkit::TSolveLimits Limits;
            Limits.maxNodes = Aim.maxSolverStates;
            const levelkit::TSolveResult Solved = levelkit::Solve(Start, Limits);
            // Keeps only a start the solver proves optimal, with exactly the push count the
            // reverse search gave.
            if (Solved.status != levelkit::TSolveResult::TStatus::Solved || !Solved.optimal ||
                static_cast<int>(Solved.pushes.size()) != s.pushes) {
                continue;
            }
            TLevelFacts Facts = FactsOf(Start, Solved.lurd, static_cast<int>(Solved.nodes));
            const int Idle = levelkit::IdleBoxes(Start, Solved.lurd);
            // Idle boxes may number one at most, and none at all when the motif needs boxes to
            // start on goals.
            if (Facts.pushes < MinPushes || Facts.moves > Aim.maxMoves || Facts.Detour() < Aim.minDetour ||
                Facts.straight * 100 > Aim.maxStraightPercent * Facts.moved || Idle > 1 ||
                (Motif.minOnGoal > 0 && Idle > 0)) {
                continue;
            }
            const TForcedShares Shares = ForcedShares(Space, Start, Solved.pushes);
            // Trap aims also need a complete reverse search and at least one losing first push.
            if (Shares.onlyOne < 0 ||
                (Aim.trap && (!Space.Stats().complete || LosingPushes(Space, Start) == 0))) {
                continue;
            }
            Facts.forced = static_cast<int>(std::lround(Shares.onlyOne));
            Facts.offBound = static_cast<int>(std::lround(Shares.notLowering));
            const std::vector<std::string> Rows = Start.Rows();
            if (!PlaysOnBoard(Rows, Solved.lurd)) {
                continue;
            }
            // Close to the aimed states; a little further is fine for a level whose moves are forced
            // more often and look wrong more often.
            const double Miss = std::abs(std::log(std::max(1, Facts.states) / Aim.states)) +
                                0.8 * std::max(0.0, 50.0 - Shares.onlyOne) / 50.0 +
                                3.0 * std::max(0.0, 22.0 - Shares.notLowering) / 22.0;
            // A later start replaces the best only when its miss is strictly smaller, so on a tie
            // the earlier one stays.
            if (!Found || Miss < BestMiss) {
                Best.level = {Rows, Solved.lurd};
                Best.facts = Facts;
                // Symmetric aims add 10 to the motif's style.
                Best.style = Motif.style + (Aim.symmetric ? 10 : 0);
                Best.pulled = Space.Stats().states;
                Best.lesson = Aim.lesson;
                BestMiss = Miss;
                Found = true;
            }
        }
    }
    Best.roomsTried = Tries;
    // Relaxed is set on the retry, so there is one retry at most. Example: 25 tenths a box become
    // 75 / 4 = 18. roomsTried adds up the tries of both passes.
    if (!Found && !Aim.relaxed) {
        // Nothing came close enough: once more with a quarter fewer pushes a box and a little more floor.
        TAim Relaxed = Aim;
        Relaxed.relaxed = true;
        Relaxed.minPushesPerBoxTimes10 = Aim.minPushesPerBoxTimes10 * 3 / 4;
        Relaxed.floor = Aim.floor + 4;
        TMade Again = MakeLevel(MixSeed(Seed, 1), Relaxed);
        Again.roomsTried += Tries;
        return Again;
    }
    if (Debug) {
        std::cerr << "motif " << MotifName(Aim.motif) << " boxes " << Aim.boxes << " floor " << Aim.floor
                  << ": no room " << Why[0] << ", floor " << Why[1] << ", symmetry " << Why[2]
                  << ", corridor " << Why[3] << ", no start " << Why[4] << "\n";
    }
    // With nothing found on a relaxed pass, Best is returned as default-built apart from
    // roomsTried.
    return Best;
}

} // namespace levelgen
