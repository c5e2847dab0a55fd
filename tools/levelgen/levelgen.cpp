// Generates the level collection: levels 0 and 1 as the game has always had them, and levels 2 to 1775
// made by reverse play in carved rooms, each with a solution checked on the board's own rules.
//
//   levelgen OUTDIR [--seed S] [--threads T] [--last N]
//
// writes OUTDIR/levels.xsb, OUTDIR/solutions.txt and OUTDIR/levelgen-log.txt. The same seed gives the
// same files byte for byte, whatever the number of threads. `levelgen --show N [N...] [--seed S]` prints
// levels as they would be made ("; N", the 20 rows, "= " and the log line with the time taken) and
// writes nothing.
//
//   levelgen --settle DIR
//
// is the last step after the solver has stored its shorter solutions in DIR/solutions.txt: where the
// stored solution leaves more than one box where it stands, those boxes (all on goals) are only
// furniture, so every one but the first in reading order becomes wall, and floor the player can no
// longer reach is walled in too. DIR/levels.xsb is written back; a level that would then break a rule
// of the collection is left as it is and named.

#include "Generate.h"
#include "LevelFile.h"
#include "LevelMeasures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

using namespace levelgen;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261213;

// The layout cut to the bounding box of its non-wall cells, under one of the eight symmetries.
std::string Trimmed(const std::vector<std::string>& rows, int symmetry)
{
    const levelkit::TExtent e = levelkit::ExtentOf(rows);
    const int w = e.width;
    const int h = e.height;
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
            out.push_back(rows[e.y0 + sy][e.x0 + sx]);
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

int Settle(const std::string& dir)
{
    std::vector<levelkit::TLevelText> levels;
    std::vector<std::string> solutions;
    std::string error;
    if (!levelkit::ReadCollection(dir + "/levels.xsb", levels, error) ||
        !levelkit::ReadSolutions(dir + "/solutions.txt", levels.size(), solutions, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::set<std::string> keys;
    for (const auto& rows : levels) {
        keys.insert(CanonicalKey(rows));
    }
    int settled = 0;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        levelkit::TPuzzle puzzle;
        if (!puzzle.Parse(levels[n])) {
            std::cerr << "level " << n << " does not read\n";
            return 1;
        }
        const std::vector<int> idle = levelkit::IdleBoxCells(puzzle, solutions[n]);
        if (idle.size() <= 1) {
            continue;
        }
        const std::vector<std::string> rows = SettleIdleBoxes(levels[n], puzzle, idle, solutions[n]);
        if (rows.empty() || !keys.insert(CanonicalKey(rows)).second) {
            std::cerr << "level " << n << ": " << idle.size() << " idle boxes, left as it is\n";
            continue;
        }
        levels[n] = rows;
        ++settled;
        std::cerr << "level " << n << ": boxes that never move made wall: " << idle.size() - 1 << "\n";
    }
    const auto write = [&](std::ostream& out) { levelkit::WriteCollection(out, levels); };
    if (!levelkit::ReplaceFile(dir + "/levels.xsb", write, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cerr << "levelgen: " << settled << " levels settled\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: levelgen OUTDIR [--seed S] [--threads T] [--last N]\n"
                     "       levelgen --show N [N...] [--seed S]\n"
                     "       levelgen --settle DIR\n";
        return 2;
    }
    const std::string outDir = argv[1];
    if (outDir == "--settle") {
        if (argc != 3) {
            std::cerr << "usage: levelgen --settle DIR\n";
            return 2;
        }
        return Settle(argv[2]);
    }
    if (outDir == "--show") {
        std::vector<int> shown;
        std::uint64_t showSeed = kDefaultSeed;
        for (int i = 2; i < argc; ++i) {
            if (std::string(argv[i]) == "--seed" && i + 1 < argc) {
                showSeed = std::stoull(argv[++i]);
            } else {
                shown.push_back(std::stoi(argv[i]));
            }
        }
        for (int n : shown) {
            if (n < 2 || n >= kLevelCount) {
                std::cerr << "levels 2 to 1775 are generated\n";
                return 2;
            }
            const auto started = std::chrono::steady_clock::now();
            const TLevel level = GenerateLevel(n, showSeed, 0);
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
            std::cout << "; " << n << "\n";
            for (const auto& row : level.rows) {
                std::cout << row << "\n";
            }
            std::cout << "= " << level.log << " seconds " << spent.count() << "\n\n" << std::flush;
        }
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
    levels[0] = FixedLevel(0);
    levels[1] = FixedLevel(1);

    // Levels are handed out from the top down, so the slow large ones do not all end up at the finish.
    std::atomic<int> next{last};
    std::atomic<int> done{0};
    auto worker = [&] {
        for (int n = next--; n >= 2; n = next--) {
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

    std::vector<levelkit::TLevelText> rows;
    std::vector<std::string> lurds;
    for (const TLevel& level : levels) {
        rows.push_back(level.rows);
        lurds.push_back(level.lurd);
    }
    std::ofstream xsb(outDir + "/levels.xsb", std::ios::binary);
    std::ofstream sol(outDir + "/solutions.txt", std::ios::binary);
    std::ofstream log(outDir + "/levelgen-log.txt", std::ios::binary);
    levelkit::WriteCollection(xsb, rows);
    levelkit::WriteSolutions(sol, lurds);
    log << "# levelgen seed " << seed << "\n";
    for (const TLevel& level : levels) {
        log << level.log << "\n";
    }
    if (!xsb || !sol || !log) {
        std::cerr << outDir << ": cannot write the collection\n";
        return 1;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    std::cerr << "levelgen: " << (last + 1) << " levels in " << spent.count() << " s\n";
    return 0;
}
