// Prints a summary of the level collection per band of 100 levels, as two Markdown tables.
//
//   levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt]
//
// "Shape": boxes, floor cells, layout width and height, the share of floor in open 2 x 2 blocks, the
// goal areas (groups of goals joined side by side). "Play": pushes, moves, box lines and box changes of
// the stored solutions, boxes that never move in them, and what the solver report says: how many levels
// it proved push-optimal, solved without proof or gave up on, the states it explored and the time it took.
// A cell "a/b/c" is min/median/max. Solver medians rank a level the solver gave up on above every level
// it solved; when those are half the band or more, the median is shown as "> cap".

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "SokoSolver.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace levelkit;

namespace {

std::string Spread(std::vector<long long> v)
{
    if (v.empty()) {
        return "-";
    }
    std::sort(v.begin(), v.end());
    std::ostringstream out;
    out << v.front() << "/" << v[v.size() / 2] << "/" << v.back();
    return out.str();
}

struct TSolverLine
{
    bool present = false;
    std::string status;
    long long states = 0;
    double seconds = 0;
};

// Median of the solver's figures over a band, where a level it gave up on counts as more than any
// level it solved.
template <typename T> std::string SolverMedian(std::vector<std::pair<bool, T>> v, const std::string& cap)
{
    if (v.empty()) {
        return "-";
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? !a.first : a.second < b.second;
    });
    const auto& mid = v[v.size() / 2];
    if (mid.first) {
        return "> " + cap;
    }
    std::ostringstream out;
    out << mid.second;
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt]\n";
        return 2;
    }
    std::vector<TLevelText> levels;
    std::vector<std::string> solutions;
    std::string error;
    if (!ReadCollection(argv[1], levels, error) || !ReadSolutions(argv[2], levels.size(), solutions, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<TSolverLine> solver(levels.size());
    std::string cap = "cap";
    if (argc > 3) {
        std::ifstream in(argv[3]);
        if (!in) {
            std::cerr << argv[3] << ": cannot open\n";
            return 1;
        }
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("#", 0) == 0) {
                const auto at = line.find("cap ");
                if (at != std::string::npos) {
                    std::istringstream words(line.substr(at + 4));
                    std::string value, unit;
                    words >> value >> unit;
                    cap = value + " " + unit;
                }
                continue;
            }
            std::istringstream fields(line);
            long long n = -1, pushes = 0, moves = 0, states = 0;
            double seconds = 0;
            std::string status;
            fields >> n >> status >> pushes >> moves >> states >> seconds;
            if (n >= 0 && n < static_cast<long long>(solver.size())) {
                solver[n] = {true, status, states, seconds};
            }
        }
    }
    std::ostringstream shape, play;
    shape << "| levels | boxes | floor cells | width | height | open floor % | one goal area | goal areas |\n"
          << "|---|---|---|---|---|---|---|---|\n";
    play << "| levels | pushes | moves | box lines | box changes | idle boxes (max) | optimal / solved / "
            "gave up | solver states | solver seconds |\n"
         << "|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t band = 0; band * 100 < levels.size(); ++band) {
        std::vector<long long> boxes, floor, width, height, open, areas, pushes, moves, lines, changes;
        std::vector<std::pair<bool, long long>> states;
        std::vector<std::pair<bool, double>> seconds;
        int oneArea = 0, idleMax = 0, optimal = 0, solved = 0, gaveUp = 0;
        const std::size_t first = band * 100;
        const std::size_t last = std::min(levels.size(), first + 100) - 1;
        for (std::size_t n = first; n <= last; ++n) {
            TPuzzle p;
            if (!p.Parse(levels[n], &error)) {
                std::cerr << "level " << n << ": " << error << "\n";
                return 1;
            }
            const TExtent extent = ExtentOf(p);
            boxes.push_back(static_cast<long long>(p.boxes.size()));
            floor.push_back(extent.floor);
            width.push_back(extent.width);
            height.push_back(extent.height);
            open.push_back(OpenFloorPercent(p));
            areas.push_back(GoalAreas(p));
            oneArea += areas.back() == 1 ? 1 : 0;
            if (!solutions[n].empty()) {
                const TSolutionStats s = MeasureLurd(p, solutions[n]);
                pushes.push_back(s.pushes);
                moves.push_back(s.moves);
                lines.push_back(s.boxLines);
                changes.push_back(s.boxChanges);
                idleMax = std::max(idleMax, IdleBoxes(p, solutions[n]));
            }
            if (solver[n].present) {
                const std::string& status = solver[n].status;
                const bool failed = status != "optimal" && status != "solved";
                optimal += status == "optimal" ? 1 : 0;
                solved += status == "solved" ? 1 : 0;
                gaveUp += failed ? 1 : 0;
                states.push_back({failed, solver[n].states});
                seconds.push_back({failed, solver[n].seconds});
            }
        }
        const std::string name = std::to_string(first) + "–" + std::to_string(last);
        shape << "| " << name << " | " << Spread(boxes) << " | " << Spread(floor) << " | " << Spread(width)
              << " | " << Spread(height) << " | " << Spread(open) << " | " << oneArea << "/"
              << (last - first + 1) << " | " << Spread(areas) << " |\n";
        play << "| " << name << " | " << Spread(pushes) << " | " << Spread(moves) << " | " << Spread(lines)
             << " | " << Spread(changes) << " | " << idleMax << " | " << optimal << " / " << solved << " / "
             << gaveUp << " | " << SolverMedian(states, cap) << " | " << SolverMedian(seconds, cap) << " |\n";
    }
    std::cout << shape.str() << "\n" << play.str();
    return 0;
}
