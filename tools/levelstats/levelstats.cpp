// Prints a summary of the level collection per band of 100 levels: boxes, floor cells, layout width and
// height, solution pushes and moves, box lines and box changes (from the stored solutions), and how many
// levels the independent solver solved (from the report solve_levels wrote).
//
//   levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt]
//
// Each cell of the table is "min/median/max"; the output is a Markdown table.

#include "LevelFile.h"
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
    bool solved = false;
    long long states = 0;
};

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
    if (!ReadCollection(argv[1], levels, error) || !ReadSolutions(argv[2], solutions, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<TSolverLine> solver(levels.size());
    std::string cap = "no solver report";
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
                    cap = line.substr(at, line.find(';') - at);
                }
                continue;
            }
            std::istringstream fields(line);
            long long n = -1, pushes = 0, moves = 0, states = 0;
            std::string status;
            fields >> n >> status >> pushes >> moves >> states;
            if (n >= 0 && n < static_cast<long long>(solver.size())) {
                solver[n] = {true, status == "optimal" || status == "solved", states};
            }
        }
    }
    std::cout
        << "| levels | boxes | floor cells | width | height | pushes | moves | box lines | box changes | "
           "solver states | solved ("
        << cap << ") |\n";
    std::cout << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t band = 0; band * 100 < levels.size(); ++band) {
        std::vector<long long> boxes, floor, width, height, pushes, moves, lines, changes, states;
        int tried = 0, solved = 0;
        const std::size_t first = band * 100;
        const std::size_t last = std::min(levels.size(), first + 100) - 1;
        for (std::size_t n = first; n <= last; ++n) {
            TPuzzle p;
            if (!p.Parse(levels[n], &error)) {
                std::cerr << "level " << n << ": " << error << "\n";
                return 1;
            }
            boxes.push_back(static_cast<long long>(p.boxes.size()));
            int cells = 0, x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
            for (int c = 0; c < kCells; ++c) {
                if (!p.wall[c]) {
                    ++cells;
                    x0 = std::min(x0, c % kWidth);
                    x1 = std::max(x1, c % kWidth);
                    y0 = std::min(y0, c / kWidth);
                    y1 = std::max(y1, c / kWidth);
                }
            }
            floor.push_back(cells);
            width.push_back(x1 - x0 + 1);
            height.push_back(y1 - y0 + 1);
            if (n < solutions.size() && !solutions[n].empty()) {
                const TSolutionStats s = MeasureLurd(p, solutions[n]);
                pushes.push_back(s.pushes);
                moves.push_back(s.moves);
                lines.push_back(s.boxLines);
                changes.push_back(s.boxChanges);
            }
            if (solver[n].present) {
                ++tried;
                solved += solver[n].solved ? 1 : 0;
                states.push_back(solver[n].states);
            }
        }
        std::cout << "| " << first << "–" << last << " | " << Spread(boxes) << " | " << Spread(floor) << " | "
                  << Spread(width) << " | " << Spread(height) << " | " << Spread(pushes) << " | "
                  << Spread(moves) << " | " << Spread(lines) << " | " << Spread(changes) << " | "
                  << Spread(states) << " | " << solved << "/" << tried << " |\n";
    }
    return 0;
}
