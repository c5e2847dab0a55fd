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

// Rooms whose boxes have at most this many ways to stand get the complete reverse search; larger ones
// get walks of pulls.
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

TPuzzle PlaceCentred(const TPlan& plan)
{
    int x0 = plan.w, x1 = -1, y0 = plan.h, y1 = -1;
    for (int y = 0; y < plan.h; ++y) {
        for (int x = 0; x < plan.w; ++x) {
            if (plan.At(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    TPuzzle room;
    room.wall.fill(true);
    const int left = (26 - (x1 - x0 + 1)) / 2;
    const int top = (21 - (y1 - y0 + 1)) / 2;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (plan.At(x, y)) {
                room.wall[(top + y - y0) * LevelColumns + left + x - x0] = false;
            }
        }
    }
    return room;
}

namespace {

// The room of one try: a box of about the aimed size, its style drawn.
} // namespace

TRoomRecipe RoomFor(TRng& rng, const TAim& aim)
{
    TRoomRecipe recipe;
    recipe.w = std::clamp(aim.side + rng.Range(-1, 2), 3, 20);
    recipe.h = std::clamp(aim.side + rng.Range(-2, 1), 3, 16);
    if (rng.Chance(1, 2)) {
        std::swap(recipe.w, recipe.h);
    }
    recipe.style = rng.Chance(3, 5) ? TRoomStyle::Blocks : TRoomStyle::Tiles;
    recipe.walls = std::max(1, recipe.w * recipe.h / rng.Range(7, 11));
    if (aim.symmetric) {
        static constexpr TRoomSymmetry kKinds[3] = {TRoomSymmetry::Across, TRoomSymmetry::Down,
                                                    TRoomSymmetry::HalfTurn};
        recipe.symmetry = kKinds[rng.Below(3)];
    }
    return recipe;
}

namespace {

// The player's start: a cell of its area drawn at random.
int DrawPlayerCell(TRng& rng, const TPuzzle& p)
{
    std::array<bool, LevelCellCount> seen{};
    std::vector<int> area{p.player};
    seen[p.player] = true;
    for (std::size_t i = 0; i < area.size(); ++i) {
        for (int d = 1; d <= 4; ++d) {
            const int n = area[i] + kDelta[d];
            if (!p.wall[n] && !p.IsBox(n) && !seen[n]) {
                seen[n] = true;
                area.push_back(n);
            }
        }
    }
    std::sort(area.begin(), area.end());
    return area[rng.Below(static_cast<int>(area.size()))];
}

} // namespace

std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b)
{
    TRng rng(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    rng.Next();
    return rng.Next();
}

TLevelFacts FactsOf(const TPuzzle& start, const std::string& lurd, int states)
{
    TLevelFacts f;
    f.boxes = static_cast<int>(start.boxes.size());
    f.floor = levelkit::ExtentOf(start).floor;
    const levelkit::TSolutionStats stats = levelkit::MeasureLurd(start, lurd);
    f.pushes = stats.pushes;
    f.moves = stats.moves;
    levelkit::TPushBound bound(start);
    f.bound = bound.Pushes(start.boxes);
    f.states = states;
    const levelkit::TBoxMoves boxMoves = levelkit::StraightBoxes(start, lurd);
    f.moved = boxMoves.moved;
    f.straight = boxMoves.straight;
    f.corridor = levelkit::CorridorCells(start);
    f.blocky = levelkit::BlockyGoals(start);
    f.symmetric = levelkit::SymmetricLayout(start);
    return f;
}

TMade FixedLevel(int n)
{
    TMade made;
    made.level.rows = n == 0 ? kLevel0 : kLevel1;
    TPuzzle p;
    p.Parse(made.level.rows);
    levelkit::TSolveLimits limits;
    limits.maxNodes = 2'000'000;
    const levelkit::TSolveResult r = levelkit::Solve(p, limits);
    made.level.lurd = r.lurd;
    made.facts = FactsOf(p, r.lurd, static_cast<int>(r.nodes));
    return made;
}

bool PlaysOnBoard(const std::vector<std::string>& rows, const std::string& lurd)
{
    TSokoCore core;
    LevelRows level;
    for (int y = 0; y < LevelRowCount; ++y) {
        level[y] = rows[y];
    }
    core.LoadLevel(level);
    for (std::size_t i = 0; i < lurd.size(); ++i) {
        if (core.Solved()) {
            return false;
        }
        const char ch = lurd[i];
        const TDirection dir = DirectionOfLetter(ch);
        if (dir == drNone) {
            return false;
        }
        const int tx = core.PlayerX() + Directions[dir].dx;
        const int ty = core.PlayerY() + Directions[dir].dy;
        const bool box = core.Cell(tx, ty) == ccBox || core.Cell(tx, ty) == ccBoxOnGoal;
        if (box != IsPushLetter(ch)) {
            return false;
        }
        const auto result = core.Step(dir);
        if (result == TSokoCore::TStepResult::Refused) {
            return false;
        }
        if ((result == TSokoCore::TStepResult::Won) != (i + 1 == lurd.size())) {
            return false;
        }
    }
    return core.Solved();
}

namespace {

// The number of ways to place k boxes on n cells, capped.
double Ways(int n, int k)
{
    double ways = 1;
    for (int i = 0; i < k; ++i) {
        ways = ways * (n - i) / (i + 1);
    }
    return ways;
}

} // namespace

TMade MakeLevel(std::uint64_t seed, const TAim& aim)
{
    TRng rng(seed);
    TMade best;
    double bestMiss = 0;
    bool found = false;
    int offered = 0;
    int tries = 0;
    const int minPushes = std::max(aim.minPushes, (aim.boxes * aim.minPushesPerBoxTimes10 + 9) / 10);
    for (; tries < 400 && (offered < aim.rooms || !found); ++tries) {
        const TRoomRecipe recipe = RoomFor(rng, aim);
        const TPlan plan = BuildRoom(rng, recipe);
        const int floor = plan.FloorCount();
        if (floor < aim.boxes * 3 + 4) {
            continue;
        }
        TPuzzle room = PlaceCentred(plan);
        if (aim.symmetric && !levelkit::SymmetricLayout(room)) {
            continue;
        }
        if (levelkit::CorridorCells(room) * 100 > 30 * floor) {
            continue;
        }
        if (!PlaceGoals(rng, room, aim.boxes, rng.Chance(3, 4))) {
            continue;
        }
        if (Ways(floor, aim.boxes) > kCompleteSearchWays) {
            continue;
        }
        // Every start of the room is known: the ones whose detour comes closest to the aim are tried.
        TStartQuery query;
        query.maxStates = 1'000'000;
        query.minPushes = minPushes;
        query.maxOnGoal = 1;
        query.keep = 3;
        query.score = [&aim](const TStart& s) {
            if (s.Detour() < aim.minDetour) {
                return -1.0;
            }
            return 1000.0 + s.pushes - 10.0 * std::abs(s.Detour() - aim.detour);
        };
        TPullStats stats;
        std::vector<TStart> starts = FindStarts(room, query, &stats);
        if (starts.empty()) {
            continue;
        }
        ++offered;
        for (TStart& s : starts) {
            // The player may stand anywhere in its area: the least pushes stay the same.
            TPuzzle& start = s.start;
            start.player = DrawPlayerCell(rng, start);
            // The solver must prove what the reverse search knows; a start it cannot prove within its
            // cap, or (which would be a fault) proves otherwise, is not kept.
            levelkit::TSolveLimits limits;
            limits.maxNodes = aim.maxSolverStates;
            const levelkit::TSolveResult solved = levelkit::Solve(start, limits);
            if (solved.status != levelkit::TSolveResult::TStatus::Solved || !solved.optimal ||
                static_cast<int>(solved.pushes.size()) != s.pushes) {
                continue;
            }
            const TLevelFacts facts = FactsOf(start, solved.lurd, static_cast<int>(solved.nodes));
            if (facts.pushes < minPushes || facts.moves > aim.maxMoves || facts.Detour() < aim.minDetour ||
                facts.straight * 100 > aim.maxStraightPercent * facts.moved ||
                levelkit::IdleBoxes(start, solved.lurd) > 1) {
                continue;
            }
            const std::vector<std::string> rows = start.Rows();
            if (!PlaysOnBoard(rows, solved.lurd)) {
                continue;
            }
            const double miss = std::abs(std::log(std::max(1, facts.states) / aim.states));
            if (!found || miss < bestMiss) {
                best.level = {rows, solved.lurd};
                best.facts = facts;
                best.style = static_cast<int>(recipe.style) + (aim.symmetric ? 10 : 0);
                best.pulled = stats.states;
                bestMiss = miss;
                found = true;
            }
        }
    }
    best.roomsTried = tries;
    return best;
}

} // namespace levelgen
