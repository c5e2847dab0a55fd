#include "Generate.h"

#include "Goals.h"
#include "LevelMeasures.h"
#include "Reverse.h"
#include "Rooms.h"
#include "SokoCore.h"
#include "SokoSolver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace levelgen {

using levelkit::kCells;
using levelkit::kDelta;
using levelkit::kHeight;
using levelkit::kWidth;
using levelkit::TPush;
using levelkit::TPuzzle;

namespace {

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

std::uint64_t Mix(std::uint64_t a, std::uint64_t b)
{
    TRng rng(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    rng.Next();
    return rng.Next();
}

struct TBounds
{
    int x0, x1, y0, y1; // inclusive
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

TBounds FloorBounds(const TPlan& plan)
{
    TBounds b{plan.w, -1, plan.h, -1};
    for (int y = 0; y < plan.h; ++y) {
        for (int x = 0; x < plan.w; ++x) {
            if (plan.At(x, y)) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
        }
    }
    return b;
}

// Puts a floor plan into the frame, centred, walls everywhere else; `store` gets the plan's storage
// areas in frame cells.
TPuzzle Place(const TPlan& plan, std::array<int, kCells>& store)
{
    const auto [x0, x1, y0, y1] = FloorBounds(plan);
    TPuzzle room;
    room.wall.fill(true);
    store.fill(-1);
    const int left = (26 - (x1 - x0 + 1)) / 2;
    const int top = (21 - (y1 - y0 + 1)) / 2;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (plan.At(x, y)) {
                const int c = (top + y - y0) * kWidth + left + x - x0;
                room.wall[c] = false;
                store[c] = plan.store[y * plan.w + x];
            }
        }
    }
    return room;
}

// Moves the whole level so that its non-wall cells sit centred in the frame.
TPuzzle Recentre(const TPuzzle& p)
{
    const levelkit::TExtent e = levelkit::ExtentOf(p);
    const int shift = ((21 - e.height) / 2 - e.y0) * kWidth + (26 - e.width) / 2 - e.x0;
    TPuzzle out;
    out.wall.fill(true);
    for (int c = 0; c < kCells; ++c) {
        if (!p.wall[c]) {
            out.wall[c + shift] = false;
            out.goal[c + shift] = p.goal[c];
        }
    }
    for (int b : p.boxes) {
        out.boxes.push_back(b + shift);
    }
    out.player = p.player + shift;
    return out;
}

// The same pushes without detours: wherever the play comes back to a position it has already been in
// (same boxes, player in the same area), the pushes in between are dropped.
std::vector<TPush> WithoutDetours(const TPuzzle& start, const std::vector<TPush>& pushes)
{
    std::array<std::uint8_t, kCells> box{};
    for (int b : start.boxes) {
        box[b] = 1;
    }
    auto keyOf = [&](int player) {
        // The smallest cell of the player's area stands for the area.
        std::array<std::uint8_t, kCells> seen{};
        std::vector<int> queue{player};
        seen[player] = 1;
        int smallest = player;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int c = queue[i] + kDelta[d];
                if (!start.wall[c] && !box[c] && !seen[c]) {
                    seen[c] = 1;
                    queue.push_back(c);
                    smallest = std::min(smallest, c);
                }
            }
        }
        std::string key;
        for (int c = 0; c < kCells; ++c) {
            if (box[c]) {
                key += std::to_string(c) + ",";
            }
        }
        return key + "@" + std::to_string(smallest);
    };
    std::vector<TPush> kept;
    std::vector<std::string> keys{keyOf(start.player)};
    for (const TPush& push : pushes) {
        const int target = push.box + kDelta[push.dir];
        box[push.box] = 0;
        box[target] = 1;
        kept.push_back(push);
        const std::string key = keyOf(push.box);
        const auto again = std::find(keys.begin(), keys.end(), key);
        if (again != keys.end()) {
            const std::size_t at = static_cast<std::size_t>(again - keys.begin());
            kept.resize(at);
            keys.resize(at + 1);
        } else {
            keys.push_back(key);
        }
    }
    return kept;
}

// Walls in the floor the solution has no use for: every cell more than one step (diagonals counting)
// from the cells the player and the boxes pass over, then unused dead ends, one cell at a time. The used
// cells are joined up by the player's own path, so the floor stays in one piece and the solution plays.
void PruneUnused(TPuzzle& p, const std::string& lurd)
{
    std::array<std::uint8_t, kCells> used{};
    std::array<std::uint8_t, kCells> box{};
    for (int b : p.boxes) {
        box[b] = 1;
        used[b] = 1;
    }
    int player = p.player;
    used[player] = 1;
    for (char ch : lurd) {
        const char lower = static_cast<char>(ch | 0x20);
        const int dir = lower == 'u' ? 1 : lower == 'd' ? 2 : lower == 'r' ? 3 : 4;
        const int target = player + kDelta[dir];
        if (box[target]) {
            box[target] = 0;
            box[target + kDelta[dir]] = 1;
            used[target + kDelta[dir]] = 1;
        }
        player = target;
        used[player] = 1;
    }
    for (int c = 0; c < kCells; ++c) {
        if (p.wall[c] || used[c] || p.goal[c]) {
            continue;
        }
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                near = used[c + dy * kWidth + dx] != 0;
            }
        }
        if (!near) {
            p.wall[c] = true;
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < kCells; ++c) {
            if (p.wall[c] || used[c] || p.goal[c]) {
                continue;
            }
            int walls = 0;
            for (int d = 1; d <= 4; ++d) {
                walls += p.wall[c + kDelta[d]] ? 1 : 0;
            }
            if (walls >= 3) {
                p.wall[c] = true;
                changed = true;
            }
        }
    }
}

// Median box count of each band of 100 levels; a level takes the value between its band's and the
// next band's, then some levels get a few boxes fewer or more.
constexpr int kBandBoxes[19] = {2, 3, 4, 5, 5, 6, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 19, 21, 22};

// The difficulty a level aims at, at the middle of each band up to level 1199: the pushes of its optimal
// solution and the states the solver needs to prove it. Levels in between aim between two bands.
constexpr double kBandPushes[12] = {8, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45};
constexpr double kBandStates[12] = {12, 30, 60, 110, 200, 350, 600, 1000, 1700, 2800, 4500, 7000};
// From level 1200 on, where the solver does not grade every level, the aim is the pushes a level needs
// at least (the solver's bound), at the middle of bands 12 to 17.
constexpr double kUpperBandBound[6] = {50, 60, 70, 80, 90, 100};

// The value of a curve given at the middles of consecutive bands (`first` the first band, `count` values)
// for level n, between them linearly or geometrically, and held at the ends.
double BandCurve(const double* curve, int first, int count, int n, bool geometric)
{
    const double at = std::clamp((n - 50) / 100.0 - first, 0.0, count - 1.0);
    const int band = std::min(count - 2, static_cast<int>(at));
    const double t = at - band;
    return geometric ? curve[band] * std::pow(curve[band + 1] / curve[band], t)
                     : curve[band] + (curve[band + 1] - curve[band]) * t;
}

// What a level is made of, drawn once from its number.
struct TLevelPlan
{
    int boxes = 1;
    std::vector<int> areas; // goals in each goal area
    int rooms = 4;          // rooms tried; the start position closest to the aim is kept
    double aimPushes = 0;   // up to level 1199
    double aimStates = 0;
    double aimBound = 0; // from level 1200 on
    int openLimit = 100; // the most open floor a finished level may keep, in per cent
    int minPushes = 0;
};

// Shares the plan's goals out over `count` goal areas, as evenly as they go, the first one now and then
// a goal bigger.
void SplitAreas(TRng& rng, TLevelPlan& plan, int count)
{
    count = std::clamp(count, 1, plan.boxes);
    plan.areas.assign(count, plan.boxes / count);
    for (int i = 0; i < plan.boxes % count; ++i) {
        ++plan.areas[i];
    }
    if (count > 1 && plan.areas.back() > 1 && rng.Chance(1, 2)) {
        ++plan.areas.front();
        --plan.areas.back();
    }
}

TLevelPlan PlanFor(TRng& rng, int n)
{
    TLevelPlan plan;
    const int band = n / 100;
    const int within = n % 100;
    if (n < 30) {
        plan.boxes = rng.Chance(3, 5) ? 1 : 2;
    } else if (n < 100) {
        static constexpr int kEarly[5] = {1, 2, 2, 2, 3};
        plan.boxes = kEarly[rng.Below(5)];
    } else {
        const int base = kBandBoxes[band] * 100 + (kBandBoxes[band + 1] - kBandBoxes[band]) * within;
        int boxes = (base + rng.Below(100)) / 100;
        const int swing = std::max(1, boxes / 6);
        switch (rng.Below(6)) {
        case 0:
            boxes -= rng.Range(1, swing + 1);
            break;
        case 1:
            boxes += rng.Range(1, swing);
            break;
        default:
            break;
        }
        plan.boxes = std::clamp(boxes, 2, 30);
    }
    const int areaDraw = rng.Below(20);
    SplitAreas(rng, plan, std::min(plan.boxes, areaDraw < 13 ? 1 : areaDraw < 18 ? 2 : 3));
    // Some levels are breathers and some are hurdles: they aim lower or higher than the band.
    double aim = 1;
    switch (rng.Below(6)) {
    case 0:
        aim = 0.6;
        break;
    case 1:
        aim = 1.7;
        break;
    default:
        break;
    }
    plan.rooms = (n < 700 ? 4 : 5) + (aim > 1 ? 2 : 0);
    plan.aimPushes = BandCurve(kBandPushes, 0, 12, n, false) * aim;
    plan.aimStates = BandCurve(kBandStates, 0, 12, n, true) * aim * aim;
    plan.aimBound = BandCurve(kUpperBandBound, 12, 6, n, false) * aim;
    plan.openLimit = n < 200 ? 90 : 75;
    plan.minPushes = 2 * plan.boxes + 2;
    return plan;
}

// The room of one try: its size grows with the box count, its shape and open share are drawn.
TRoomRecipe RoomFor(TRng& rng, int n, const TLevelPlan& plan)
{
    const int boxes = plan.boxes;
    TRoomRecipe room;
    // Most rooms get a storage area carved for each group of goals; the others grow their goal areas
    // from a corner.
    if (rng.Chance(3, 4)) {
        room.stores = plan.areas;
    }
    // About five cells a box for small levels, fewer for large ones, which would sprawl otherwise.
    room.floorTarget = boxes <= 8 ? 5 * boxes + 8 + rng.Range(0, 3 * boxes + 2)
                                  : 3 * boxes + 24 + rng.Range(0, 2 * boxes + 10);
    const int fill = rng.Range(45, 60); // floor share of the room's box
    const int area = room.floorTarget * 100 / fill;
    const double aspect = 0.8 + rng.Below(100) / 100.0;
    room.w = std::clamp(static_cast<int>(std::lround(std::sqrt(area * aspect))), 4, 22);
    room.h = std::clamp(area / room.w, 3, 17);
    if (room.w <= 17 && rng.Chance(1, 3)) {
        std::swap(room.w, room.h);
    }
    room.style = static_cast<TRoomStyle>(rng.Below(kRoomStyles));
    room.openPercent = n < 200 ? rng.Range(45, 75) : rng.Range(30, 60);
    return room;
}

// Node caps of the solver inside the generator: they keep generation deterministic (no clock).
struct TSolveBudget
{
    std::int64_t optimalNodes;
    std::int64_t greedyNodes;
    int window = 0; // pushes per stretch when an unproven solution is shortened
    std::int64_t windowNodes = 0;
};

TSolveBudget BudgetFor(int n)
{
    if (n < kFirstUnprovenLevel) {
        return {n < 1000 ? 400'000 : 600'000, 0};
    }
    return {300'000, 100'000, 24, 15'000};
}

} // namespace

TLevel FixedLevel(int n)
{
    TLevel level;
    level.rows = n == 0 ? kLevel0 : kLevel1;
    TPuzzle p;
    p.Parse(level.rows);
    levelkit::TSolveLimits limits;
    limits.maxNodes = 2'000'000;
    const levelkit::TSolveResult r = levelkit::Solve(p, limits);
    level.lurd = r.lurd;
    const levelkit::TSolutionStats stats = levelkit::MeasureLurd(p, r.lurd);
    level.log = std::to_string(n) + " fixed pushes " + std::to_string(stats.pushes) + " moves " +
                std::to_string(stats.moves) + " states " + std::to_string(r.nodes);
    return level;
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
        const char lower = static_cast<char>(ch | 0x20);
        const TDirection dir = lower == 'u' ? drUp : lower == 'd' ? drDown : lower == 'r' ? drRight : drLeft;
        const int tx = core.PlayerX() + Directions[dir].dx;
        const int ty = core.PlayerY() + Directions[dir].dy;
        const bool box = core.Cell(tx, ty) == ccBox || core.Cell(tx, ty) == ccBoxOnGoal;
        if (box != (ch != lower)) {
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

// A start position found by reverse play, before the solver has looked at it.
struct TPick
{
    TPuzzle start;
    std::vector<TPush> reverse; // the reverse play's own solution
    int estimate = 0;           // the reverse play's score
    int bound = 0;              // pushes it needs at least
    int style = 0;
    bool searched = false; // found by the complete reverse search rather than by walks
};

// One room for a level: carved, given goals, played backwards from the goals; the best start position
// found that is not solved by pushing every box in a straight line. False when there is none.
bool TryRoom(TRng& rng, int n, const TLevelPlan& plan, TPick& pick)
{
    const TRoomRecipe recipe = RoomFor(rng, n, plan);
    const TPlan shape = BuildRoom(rng, recipe);
    if (shape.FloorCount() < plan.boxes * 3 + 6 ||
        shape.OpenCount() * 100 > plan.openLimit * shape.FloorCount()) {
        return false;
    }
    const TBounds bounds = FloorBounds(shape);
    if (bounds.Width() < 3 || bounds.Height() < 3) {
        return false;
    }
    std::array<int, kCells> store;
    TPuzzle room = Place(shape, store);
    if (!PlaceGoalAreas(rng, room, plan.areas, store)) {
        return false;
    }
    const int b = plan.boxes;
    const int minOff = b <= 3 ? 1 : (b * 2 + 2) / 3;
    const bool search = b <= 4;
    const std::vector<TCandidate> candidates = search ? ReverseSearch(rng, room, 120000, 4, minOff)
                                                      : ReverseWalks(rng, room, 12, 20 * b + 60, minOff);
    for (const TCandidate& cand : candidates) {
        if (levelkit::SolvableInStraightLines(cand.start, 20000) == levelkit::TStraightAnswer::Yes) {
            continue;
        }
        pick = {cand.start, cand.solution, cand.score, cand.pushes, static_cast<int>(recipe.style), search};
        return true;
    }
    return false;
}

// How far a pick's lower bound of pushes lies from the aim of a level from 1200 on.
double BoundMiss(const TLevelPlan& plan, const TPick& pick)
{
    return std::abs(std::log(std::max(1, pick.bound) / plan.aimBound));
}

// Solves a pick and turns it into a finished level: the shorter of the solver's and the reverse play's
// solutions, checked; unused dead-end floor walled in; centred. False when the pick fails a rule of the
// collection (up to level 1199 a proven push-optimal solution within the budget, at most one box that
// never moves, enough pushes, not too much open floor).
bool Finish(int n, const TLevelPlan& plan, const TPick& pick, TLevel& level, double& miss)
{
    const TSolveBudget budget = BudgetFor(n);
    levelkit::TSolveLimits limits;
    limits.maxNodes = budget.optimalNodes;
    levelkit::TSolveResult solved = levelkit::Solve(pick.start, limits);
    std::int64_t states = solved.nodes;
    const bool proven = solved.status == levelkit::TSolveResult::TStatus::Solved;
    if (!proven && n < kFirstUnprovenLevel) {
        return false;
    }
    if (!proven && budget.greedyNodes > 0) {
        limits.maxNodes = budget.greedyNodes;
        limits.weight = 3;
        limits.corrals = true;
        solved = levelkit::Solve(pick.start, limits);
        states += solved.nodes;
    }
    const bool found = solved.status == levelkit::TSolveResult::TStatus::Solved;
    std::vector<TPush> pushes = WithoutDetours(pick.start, pick.reverse);
    if (found && solved.pushes.size() <= pushes.size()) {
        pushes = solved.pushes;
    }
    if (!proven) {
        // Without a proof, stretches of the solution may still be shortened.
        pushes = levelkit::ShortenSolution(pick.start, pushes, budget.window, budget.windowNodes);
    }
    if (static_cast<int>(pushes.size()) < plan.minPushes) {
        return false;
    }
    const std::string lurd = levelkit::PushesToLurd(pick.start, pushes);
    if (lurd.empty() || !levelkit::CheckLurd(pick.start, lurd) || levelkit::IdleBoxes(pick.start, lurd) > 1) {
        return false;
    }
    TPuzzle final = pick.start;
    PruneUnused(final, lurd);
    final = Recentre(final);
    const int open = levelkit::OpenFloorPercent(final);
    if (open > plan.openLimit) {
        return false;
    }
    level.rows = final.Rows();
    level.lurd = lurd;
    if (!PlaysOnBoard(level.rows, lurd)) {
        return false;
    }
    const levelkit::TSolutionStats stats = levelkit::MeasureLurd(final, lurd);
    // How far the level is from its aim: up to level 1199 mostly its pushes, partly the solver's states.
    miss = n < kFirstUnprovenLevel
               ? std::abs(std::log(stats.pushes / plan.aimPushes)) +
                     0.3 * std::abs(std::log(static_cast<double>(states) / plan.aimStates))
               : BoundMiss(plan, pick);
    std::ostringstream log;
    levelkit::TPushBound bound(final);
    log << n << " boxes " << plan.boxes << " bound " << bound.Pushes(final.boxes) << " floor "
        << levelkit::ExtentOf(final).floor << " open " << open << " areas " << levelkit::GoalAreas(final)
        << " pushes " << stats.pushes << " moves " << stats.moves << " lines " << stats.boxLines
        << " changes " << stats.boxChanges << " grade "
        << (proven  ? "optimal"
            : found ? "solved"
                    : "unsolved")
        << " states " << states << " style " << pick.style << " reverse "
        << (pick.searched ? "search" : "walks") << " rooms " << plan.rooms;
    level.log = log.str();
    return true;
}

} // namespace

TLevel GenerateLevel(int n, std::uint64_t seed, int attempt)
{
    TRng rng(Mix(Mix(seed, static_cast<std::uint64_t>(n)), static_cast<std::uint64_t>(attempt)));
    TLevelPlan plan = PlanFor(rng, n);
    for (int round = 0;; ++round) {
        if (round > 0 && round % 8 == 0) {
            // A level that keeps failing gets fewer boxes.
            plan.boxes = std::max(n < 100 ? 1 : 2, plan.boxes - 1);
            SplitAreas(rng, plan, static_cast<int>(plan.areas.size()));
            plan.minPushes = 2 * plan.boxes + 2;
        }
        // Start positions from several rooms: up to level 1199 the most promising first, later on the
        // closest to the aim first.
        std::vector<TPick> picks;
        for (int tries = 0; static_cast<int>(picks.size()) < plan.rooms && tries < 60 * plan.rooms; ++tries) {
            TPick pick;
            if (TryRoom(rng, n, plan, pick)) {
                picks.push_back(std::move(pick));
            }
        }
        std::stable_sort(picks.begin(), picks.end(), [&](const TPick& a, const TPick& b) {
            return n < kFirstUnprovenLevel ? a.estimate > b.estimate
                                           : BoundMiss(plan, a) < BoundMiss(plan, b);
        });
        // Up to level 1199 the solver grades every pick and the one closest to the aim wins; later levels
        // take the first pick that passes.
        TLevel best;
        double bestMiss = 0;
        bool found = false;
        for (const TPick& pick : picks) {
            TLevel level;
            double miss = 0;
            if (!Finish(n, plan, pick, level, miss)) {
                continue;
            }
            if (!found || miss < bestMiss) {
                best = std::move(level);
                bestMiss = miss;
                found = true;
            }
            if (n >= kFirstUnprovenLevel || bestMiss < 0.25) {
                break;
            }
        }
        if (found) {
            return best;
        }
    }
}

std::vector<std::string> SettleIdleBoxes(const std::vector<std::string>& rows, const std::string& lurd)
{
    levelkit::TPuzzle start;
    if (rows.size() != static_cast<std::size_t>(kHeight) || !start.Parse(rows)) {
        return {};
    }
    return SettleIdleBoxes(rows, start, levelkit::IdleBoxCells(start, lurd), lurd);
}

std::vector<std::string> SettleIdleBoxes(const std::vector<std::string>& rows, const levelkit::TPuzzle& start,
                                         const std::vector<int>& idle, const std::string& lurd)
{
    if (idle.size() <= 1) {
        return rows;
    }
    std::vector<std::string> out = rows;
    for (std::size_t i = 1; i < idle.size(); ++i) {
        out[idle[i] / kWidth][idle[i] % kWidth] = '#';
    }
    std::vector<bool> reached(kWidth * kHeight, false);
    std::vector<int> queue;
    for (int c = 0; c < kWidth * kHeight; ++c) {
        const char ch = out[c / kWidth][c % kWidth];
        if (ch == '@' || ch == '+') {
            reached[c] = true;
            queue.push_back(c);
        }
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int x = queue[i] % kWidth, y = queue[i] / kWidth;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : next) {
            const int n = ny * kWidth + nx;
            if (nx >= 0 && nx < kWidth && ny >= 0 && ny < kHeight && !reached[n] && out[ny][nx] != '#') {
                reached[n] = true;
                queue.push_back(n);
            }
        }
    }
    for (int c = 0; c < kWidth * kHeight; ++c) {
        char& ch = out[c / kWidth][c % kWidth];
        if (!reached[c] && ch != '#') {
            if (ch != ' ') {
                return {};
            }
            ch = '#';
        }
    }
    // Settling only adds wall: the room keeps its bounds when the box around its non-wall cells keeps its
    // corner and size.
    levelkit::TPuzzle after;
    if (!after.Parse(out)) {
        return {};
    }
    const levelkit::TExtent was = levelkit::ExtentOf(start);
    const levelkit::TExtent now = levelkit::ExtentOf(after);
    if (now.x0 != was.x0 || now.y0 != was.y0 || now.width != was.width || now.height != was.height ||
        !levelkit::CheckLurd(after, lurd) || !PlaysOnBoard(out, lurd)) {
        return {};
    }
    return out;
}

} // namespace levelgen
