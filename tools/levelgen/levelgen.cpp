// Generates the level collection: levels 0 and 1 as the game has always had them, and levels 2 to 1775
// made by reverse play in carved rooms, each with a solution checked on the board's own rules.
//
//   levelgen OUTDIR [--seed S] [--threads T] [--last N]
//
// writes OUTDIR/levels.xsb, OUTDIR/solutions.txt and OUTDIR/levelgen-log.txt. The same seed gives the
// same files byte for byte, whatever the number of threads. `levelgen --show N [--seed S]` prints level N
// as it would be made, with its log line, and writes nothing.

#include "LevelFile.h"
#include "Reverse.h"
#include "Rooms.h"
#include "SokoCore.h"
#include "SokoSolver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

using namespace levelgen;
using levelkit::kCells;
using levelkit::kDelta;
using levelkit::kHeight;
using levelkit::kWidth;
using levelkit::TPush;
using levelkit::TPuzzle;

namespace {

constexpr int kLevelCount = 1776;
constexpr std::uint64_t kDefaultSeed = 20261213;

// Levels 0 (the title) and 1, fixed.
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

struct TLevel
{
    std::vector<std::string> rows;
    std::string lurd;
    std::string log;
};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b)
{
    TRng rng(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    rng.Next();
    return rng.Next();
}

// Plays a solution on the board's own rules: every upper-case letter must push a box, every lower-case
// one must not, and the level must be won on the last letter and not before.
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

// The layout cut to the bounding box of its non-wall cells, under one of the eight symmetries.
std::string Trimmed(const std::vector<std::string>& rows, int symmetry)
{
    int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (rows[y][x] != '#') {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    const bool turned = symmetry & 4;
    const int ow = turned ? h : w;
    const int oh = turned ? w : h;
    std::string out = std::to_string(ow) + "x" + std::to_string(oh) + ":";
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            int sx = turned ? y : x;
            int sy = turned ? x : y;
            if (symmetry & 1) {
                sx = w - 1 - sx;
            }
            if (symmetry & 2) {
                sy = h - 1 - sy;
            }
            out.push_back(rows[y0 + sy][x0 + sx]);
        }
        out.push_back('/');
    }
    return out;
}

std::string CanonicalKey(const std::vector<std::string>& rows)
{
    std::string best = Trimmed(rows, 0);
    for (int s = 1; s < 8; ++s) {
        best = std::min(best, Trimmed(rows, s));
    }
    return best;
}

struct TBounds
{
    int x0, x1, y0, y1; // inclusive
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

// The smallest box around the floor of a plan.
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

// Puts a floor plan into the frame, centred, walls everywhere else.
TPuzzle Place(const TPlan& plan)
{
    const auto [x0, x1, y0, y1] = FloorBounds(plan);
    TPuzzle room;
    room.wall.fill(true);
    const int left = (26 - (x1 - x0 + 1)) / 2;
    const int top = (21 - (y1 - y0 + 1)) / 2;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (plan.At(x, y)) {
                room.wall[(top + y - y0) * kWidth + left + x - x0] = false;
            }
        }
    }
    return room;
}

// Moves the whole level so that its non-wall cells sit centred in the frame.
TPuzzle Recentre(const TPuzzle& p)
{
    int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
    for (int c = 0; c < kCells; ++c) {
        if (!p.wall[c]) {
            x0 = std::min(x0, c % kWidth);
            x1 = std::max(x1, c % kWidth);
            y0 = std::min(y0, c / kWidth);
            y1 = std::max(y1, c / kWidth);
        }
    }
    const int shift = ((21 - (y1 - y0 + 1)) / 2 - y0) * kWidth + (26 - (x1 - x0 + 1)) / 2 - x0;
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

// Walls in floor that the solution never uses and that only forms a dead end.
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

void PlaceGoals(TRng& rng, TPuzzle& room, int count)
{
    std::vector<int> pullable;
    for (int c = 0; c < kCells; ++c) {
        if (room.wall[c]) {
            continue;
        }
        for (int d = 1; d <= 4; ++d) {
            if (!room.wall[c + kDelta[d]] && !room.wall[c + 2 * kDelta[d]]) {
                pullable.push_back(c);
                break;
            }
        }
    }
    if (static_cast<int>(pullable.size()) < count) {
        return;
    }
    std::vector<int> chosen;
    if (rng.Chance(1, 2)) {
        // A goal area: cells in walking order from a seed, some skipped.
        std::array<std::uint8_t, kCells> isPullable{};
        for (int c : pullable) {
            isPullable[c] = 1;
        }
        std::array<std::uint8_t, kCells> seen{};
        std::vector<int> queue{pullable[rng.Below(static_cast<int>(pullable.size()))]};
        seen[queue[0]] = 1;
        const int skip = rng.Range(0, 4);
        for (std::size_t i = 0; i < queue.size() && static_cast<int>(chosen.size()) < count; ++i) {
            const int c = queue[i];
            if (isPullable[c] && !rng.Chance(skip, 10)) {
                chosen.push_back(c);
            }
            for (int d = 1; d <= 4; ++d) {
                const int n = c + kDelta[d];
                if (!room.wall[n] && !seen[n]) {
                    seen[n] = 1;
                    queue.push_back(n);
                }
            }
        }
    }
    while (static_cast<int>(chosen.size()) < count) {
        const int c = pullable[rng.Below(static_cast<int>(pullable.size()))];
        if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) {
            chosen.push_back(c);
        }
    }
    for (int c : chosen) {
        room.goal[c] = true;
    }
}

struct TParams
{
    int boxes;
    int w;
    int h;
};

TParams ParamsFor(TRng& rng, int n)
{
    const int t = (n - 2) * 1000 / (kLevelCount - 3); // 0 at level 2, 1000 at level 1775
    TParams p;
    if (n < 30) {
        p.boxes = rng.Chance(3, 5) ? 1 : 2;
    } else if (n < 100) {
        static constexpr int kEarly[4] = {1, 2, 2, 3};
        p.boxes = kEarly[rng.Below(4)];
    } else {
        p.boxes = std::clamp(2 + t * 15 / 1000 + rng.Range(-1, 1), 2, 19);
        if (n >= 1600) {
            p.boxes = std::max(p.boxes, 15);
        }
    }
    p.w = std::clamp(5 + t * 17 / 1000 + rng.Range(-1, 1), 5, 22);
    p.h = std::clamp(4 + t * 14 / 1000 + rng.Range(-1, 1), 4, 18);
    if (p.w <= 18 && rng.Chance(1, 3)) {
        std::swap(p.w, p.h);
    }
    return p;
}

TLevel GenerateLevel(int n, std::uint64_t seed, int attempt)
{
    TRng rng(Mix(Mix(seed, static_cast<std::uint64_t>(n)), static_cast<std::uint64_t>(attempt)));
    const int t = (n - 2) * 1000 / (kLevelCount - 3);
    for (int tries = 0;; ++tries) {
        TParams p = ParamsFor(rng, n);
        if (tries > 40) {
            // A level that keeps failing gets fewer boxes, but the last bands keep at least 15.
            p.boxes = std::max(n >= 1600 ? 15 : 1, p.boxes - tries / 40);
        }
        const int pick = rng.Below(10);
        const TRoomStyle style = pick < 4   ? TRoomStyle::Walk
                                 : pick < 8 ? TRoomStyle::Rectangles
                                            : TRoomStyle::Blocks;
        const int floorTarget = std::max(p.boxes * 3 + 8, p.w * p.h * rng.Range(45, 62) / 100);
        TPlan plan = CarveRoom(rng, p.w, p.h, floorTarget, style, rng.Range(15, 45));
        if (plan.FloorCount() < p.boxes * 3 + 6) {
            continue;
        }
        const TBounds bounds = FloorBounds(plan);
        if (bounds.Width() < p.w - 2 || bounds.Height() < p.h - 2 || bounds.Width() < 3 ||
            bounds.Height() < 3) {
            continue;
        }
        TPuzzle room = Place(plan);
        PlaceGoals(rng, room, p.boxes);
        const int minOff = p.boxes <= 3 ? 1 : (p.boxes * 2 + 2) / 3;
        const std::vector<TCandidate> candidates =
            p.boxes <= 4 ? ReverseSearch(rng, room, 120000, 4, minOff)
                         : ReverseWalks(rng, room, 5, 12 * p.boxes + 40, minOff);
        const int minPushes = 2 * p.boxes + 3 + t / 40;
        for (std::size_t k = 0; k < candidates.size() && k < 3; ++k) {
            const TCandidate& cand = candidates[k];
            if (levelkit::SolvableInStraightLines(cand.start, 20000) == levelkit::TStraightAnswer::Yes) {
                continue;
            }
            // Grade: push-optimal search for the smaller levels, then (or straight away for the larger
            // ones) a greedier search that still often finds a shorter solution than the reverse play.
            levelkit::TSolveLimits limits;
            limits.maxNodes = p.boxes <= 8 ? 60000 : 0;
            levelkit::TSolveResult solved;
            if (limits.maxNodes > 0) {
                solved = levelkit::Solve(cand.start, limits);
            }
            std::int64_t states = solved.nodes;
            if (solved.status != levelkit::TSolveResult::TStatus::Solved) {
                limits.maxNodes = p.boxes <= 8 ? 30000 : 80000;
                limits.weight = 3;
                solved = levelkit::Solve(cand.start, limits);
                states += solved.nodes;
            }
            const bool found = solved.status == levelkit::TSolveResult::TStatus::Solved;
            const std::vector<TPush> replayed = WithoutDetours(cand.start, cand.solution);
            const std::vector<TPush>& pushes =
                found && solved.pushes.size() <= replayed.size() ? solved.pushes : replayed;
            if (static_cast<int>(pushes.size()) < minPushes) {
                continue;
            }
            const std::string lurd = levelkit::PushesToLurd(cand.start, pushes);
            if (lurd.empty() || !levelkit::CheckLurd(cand.start, lurd)) {
                continue;
            }
            TPuzzle final = cand.start;
            PruneUnused(final, lurd);
            final = Recentre(final);
            TLevel level;
            level.rows = final.Rows();
            level.lurd = lurd;
            if (!PlaysOnBoard(level.rows, lurd)) {
                continue;
            }
            int floor = 0;
            for (int c = 0; c < kCells; ++c) {
                floor += final.wall[c] ? 0 : 1;
            }
            const levelkit::TSolutionStats stats = levelkit::MeasureLurd(final, lurd);
            std::ostringstream log;
            log << n << " boxes " << p.boxes << " floor " << floor << " pushes " << stats.pushes << " moves "
                << stats.moves << " lines " << stats.boxLines << " changes " << stats.boxChanges << " grade "
                << (found ? (solved.optimal ? "optimal" : "solved") : "unsolved") << " states " << states
                << " style " << static_cast<int>(style) << " reverse " << (p.boxes <= 4 ? "search" : "walks")
                << " tries " << tries + 1;
            level.log = log.str();
            return level;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: levelgen OUTDIR [--seed S] [--threads T] [--last N]\n";
        return 2;
    }
    const std::string outDir = argv[1];
    if (outDir == "--show" && argc >= 3) {
        const int n = std::stoi(argv[2]);
        const std::uint64_t showSeed = argc >= 5 ? std::stoull(argv[4]) : kDefaultSeed;
        if (n < 2 || n >= kLevelCount) {
            std::cerr << "levels 2 to 1775 are generated\n";
            return 2;
        }
        const TLevel level = GenerateLevel(n, showSeed, 0);
        for (const auto& row : level.rows) {
            std::cout << row << "\n";
        }
        std::cout << level.log << "\n";
        return 0;
    }
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    std::uint64_t seed = kDefaultSeed;
    int threads = 2;
    int last = kLevelCount - 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--seed") {
            seed = std::stoull(argv[i + 1]);
        } else if (opt == "--threads") {
            threads = std::max(1, std::stoi(argv[i + 1]));
        } else if (opt == "--last") {
            last = std::clamp(std::stoi(argv[i + 1]), 1, kLevelCount - 1);
        } else {
            std::cerr << "unknown option " << opt << "\n";
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<TLevel> levels(last + 1);
    levels[0].rows = kLevel0;
    levels[1].rows = kLevel1;
    for (int k = 0; k < 2; ++k) {
        TPuzzle p;
        p.Parse(levels[k].rows);
        levelkit::TSolveLimits limits;
        limits.maxNodes = 2'000'000;
        const levelkit::TSolveResult r = levelkit::Solve(p, limits);
        levels[k].lurd = r.lurd;
        const levelkit::TSolutionStats stats = levelkit::MeasureLurd(p, r.lurd);
        levels[k].log = std::to_string(k) + " fixed pushes " + std::to_string(stats.pushes) + " moves " +
                        std::to_string(stats.moves);
    }

    std::atomic<int> next{2};
    std::atomic<int> done{0};
    auto worker = [&] {
        for (int n = next++; n <= last; n = next++) {
            levels[n] = GenerateLevel(n, seed, 0);
            const int d = ++done;
            if (d % 100 == 0) {
                std::cerr << d << " levels made\n";
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (auto& t : pool) {
        t.join();
    }
    // No level may repeat another, turned or mirrored: a repeat is made again with the next attempt number.
    std::set<std::string> keys;
    for (int n = 0; n <= last; ++n) {
        for (int attempt = 1; !keys.insert(CanonicalKey(levels[n].rows)).second; ++attempt) {
            levels[n] = GenerateLevel(n, seed, attempt);
        }
    }
    for (int n = 0; n <= last; ++n) {
        if (!PlaysOnBoard(levels[n].rows, levels[n].lurd)) {
            std::cerr << "level " << n << ": its solution does not play\n";
            return 1;
        }
    }

    std::ofstream xsb(outDir + "/levels.xsb", std::ios::binary);
    std::ofstream sol(outDir + "/solutions.txt", std::ios::binary);
    std::ofstream log(outDir + "/levelgen-log.txt", std::ios::binary);
    log << "# levelgen seed " << seed << "\n";
    for (int n = 0; n <= last; ++n) {
        xsb << "; " << n << "\n";
        for (const auto& row : levels[n].rows) {
            xsb << row << "\n";
        }
        xsb << "\n";
        sol << n << ": " << levels[n].lurd << "\n";
        log << levels[n].log << "\n";
    }
    if (!xsb || !sol || !log) {
        std::cerr << outDir << ": cannot write the collection\n";
        return 1;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    std::cerr << "levelgen: " << (last + 1) << " levels in " << spent.count() << " s\n";
    return 0;
}
