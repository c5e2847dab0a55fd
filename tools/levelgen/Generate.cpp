// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Generate.h"

#include "Goals.h"
#include "LevelMeasures.h"
#include "PullSearch.h"
#include "SokoCore.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

using levelkit::kDelta;
using levelkit::TPuzzle;

namespace {

// Rooms whose boxes have at most this many ways to stand get the complete reverse search; larger ones are
// passed over.
constexpr double kCompleteSearchWays = 3e6;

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
                Room.wall[(Top + y - y0) * LevelColumns + Left + x - x0] = false;
            }
        }
    }
    return Room;
}

TRoomRecipe RoomFor(TRng& Rng, const TAim& Aim)
{
    TRoomRecipe Recipe;
    Recipe.w = std::clamp(Aim.side + Rng.Range(-1, 2), 3, 20);
    Recipe.h = std::clamp(Aim.side + Rng.Range(-2, 1), 3, 16);
    if (Rng.Chance(1, 2)) {
        std::swap(Recipe.w, Recipe.h);
    }
    Recipe.style = Rng.Chance(3, 5) ? TRoomStyle::Blocks : TRoomStyle::Tiles;
    Recipe.walls = std::max(1, Recipe.w * Recipe.h / Rng.Range(7, 11));
    if (Aim.symmetric) {
        static constexpr TRoomSymmetry kKinds[3] = {TRoomSymmetry::Across, TRoomSymmetry::Down,
                                                    TRoomSymmetry::HalfTurn};
        Recipe.symmetry = kKinds[Rng.Below(3)];
    }
    return Recipe;
}

namespace {

// The player's start: a cell of its area drawn at random.
int DrawPlayerCell(TRng& Rng, const TPuzzle& p)
{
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
    std::sort(Area.begin(), Area.end());
    return Area[Rng.Below(static_cast<int>(Area.size()))];
}

} // namespace

std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b)
{
    TRng Rng(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    Rng.Next();
    return Rng.Next();
}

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
    f.symmetric = levelkit::SymmetricLayout(Start);
    return f;
}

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
    return Made;
}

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

namespace {

// The number of ways to place k boxes on n cells.
double Ways(int n, int k)
{
    double Count = 1;
    for (int i = 0; i < k; ++i) {
        Count = Count * (n - i) / (i + 1);
    }
    return Count;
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
    const int MinPushes = std::max(Aim.minPushes, (Aim.boxes * Aim.minPushesPerBoxTimes10 + 9) / 10);
    for (; Tries < 400 && (Offered < Aim.rooms || !Found); ++Tries) {
        const TRoomRecipe Recipe = RoomFor(Rng, Aim);
        const TPlan Plan = BuildRoom(Rng, Recipe);
        const int Floor = Plan.FloorCount();
        if (Floor < Aim.boxes * 3 + 4) {
            continue;
        }
        TPuzzle Room = PlaceCentred(Plan);
        if (Aim.symmetric && !levelkit::SymmetricLayout(Room)) {
            continue;
        }
        if (levelkit::CorridorCells(Room) * 100 > 30 * Floor) {
            continue;
        }
        if (!PlaceGoals(Rng, Room, Aim.boxes, Rng.Chance(3, 4))) {
            continue;
        }
        if (Ways(Floor, Aim.boxes) > kCompleteSearchWays) {
            continue;
        }
        // Every start of the room is known: the ones whose detour comes closest to the aim are tried.
        TStartQuery Query;
        Query.maxStates = 1'000'000;
        Query.minPushes = MinPushes;
        Query.maxOnGoal = 1;
        Query.keep = 3;
        Query.score = [&Aim](const TStart& s) {
            if (s.Detour() < Aim.minDetour) {
                return -1.0;
            }
            return 1000.0 + s.pushes - 10.0 * std::abs(s.Detour() - Aim.detour);
        };
        TPullStats Stats;
        std::vector<TStart> Starts = FindStarts(Room, Query, &Stats);
        if (Starts.empty()) {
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
            if (Solved.status != levelkit::TSolveResult::TStatus::Solved || !Solved.optimal ||
                static_cast<int>(Solved.pushes.size()) != s.pushes) {
                continue;
            }
            const TLevelFacts Facts = FactsOf(Start, Solved.lurd, static_cast<int>(Solved.nodes));
            if (Facts.pushes < MinPushes || Facts.moves > Aim.maxMoves || Facts.Detour() < Aim.minDetour ||
                Facts.straight * 100 > Aim.maxStraightPercent * Facts.moved ||
                levelkit::IdleBoxes(Start, Solved.lurd) > 1) {
                continue;
            }
            const std::vector<std::string> Rows = Start.Rows();
            if (!PlaysOnBoard(Rows, Solved.lurd)) {
                continue;
            }
            const double Miss = std::abs(std::log(std::max(1, Facts.states) / Aim.states));
            if (!Found || Miss < BestMiss) {
                Best.level = {Rows, Solved.lurd};
                Best.facts = Facts;
                Best.style = static_cast<int>(Recipe.style) + (Aim.symmetric ? 10 : 0);
                Best.pulled = Stats.states;
                BestMiss = Miss;
                Found = true;
            }
        }
    }
    Best.roomsTried = Tries;
    return Best;
}

} // namespace levelgen
