// Prints a summary of the level collection per band of 100 levels, as two Markdown tables, and the
// figures of the whole collection below them.
//
//   levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt]
//
// "Shape": boxes, floor cells, layout width and height, the share of floor cells that are plain
// corridor and of goals that are blocky (two or more goals beside them), both as band medians of the
// levels' shares, and the levels with a symmetric layout. "Play", on the stored solutions: pushes,
// moves, the lower bound (every box pushed alone to a goal of its own, the best assignment), the detour
// (pushes beyond that bound) and the share of levels without one, the share of moved boxes that go
// straight (one way, in one run), the median pushes per box, the boxes a solution never moves, and what
// the solver report says: how many levels it proved push-optimal, solved without proof or gave up on,
// and the median states and seconds. A cell "a/b/c" is min/median/max. Solver medians rank a level the
// solver gave up on above every level it solved; when those are half the band or more, the median is
// shown as "> cap".

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "SokoSolver.h"

#include <algorithm>
#include <cstdio>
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

std::string Number(double v, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

double Median(std::vector<double> v)
{
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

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
    std::vector<TSolverReportLine> solver(levels.size());
    std::string cap = "cap";
    if (argc > 3 && !ReadSolverReport(argv[3], levels.size(), solver, cap, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<TPuzzle> puzzles(levels.size());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        if (!puzzles[n].Parse(levels[n], &error)) {
            std::cerr << "level " << n << ": " << error << "\n";
            return 1;
        }
    }

    std::ostringstream shape, play;
    shape << "| levels | boxes | floor cells | width | height | corridor % | blocky goals % | symmetric |\n"
          << "|---|---|---|---|---|---|---|---|\n";
    play << "| levels | pushes | moves | lower bound | detour | no detour % | straight boxes % | pushes per "
            "box "
            "| idle boxes (max) | optimal / solved / gave up | solver states | solver seconds |\n"
         << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int symmetricAll = 0;
    int fewPushesFrom10 = 0;
    std::vector<double> bandStates;
    for (std::size_t band = 0; band * 100 < levels.size(); ++band) {
        std::vector<long long> boxes, floor, width, height, pushes, moves, bounds, detours;
        std::vector<double> corridor, blocky, perBox;
        std::vector<std::pair<bool, long long>> states;
        std::vector<std::pair<bool, double>> seconds;
        int idleMax = 0, optimal = 0, solved = 0, gaveUp = 0, symmetric = 0, noDetour = 0, withSolution = 0;
        long long moved = 0, straight = 0;
        const std::size_t first = band * 100;
        const std::size_t last = std::min(levels.size(), first + 100) - 1;
        for (std::size_t n = first; n <= last; ++n) {
            const TPuzzle& p = puzzles[n];
            const TExtent extent = ExtentOf(p);
            const int goals = static_cast<int>(std::count(p.goal.begin(), p.goal.end(), true));
            boxes.push_back(static_cast<long long>(p.boxes.size()));
            floor.push_back(extent.floor);
            width.push_back(extent.width);
            height.push_back(extent.height);
            corridor.push_back(100.0 * CorridorCells(p) / std::max(1, extent.floor));
            blocky.push_back(100.0 * BlockyGoals(p) / std::max(1, goals));
            symmetric += SymmetricLayout(p) ? 1 : 0;
            if (!solutions[n].empty()) {
                ++withSolution;
                const TSolutionStats s = MeasureLurd(p, solutions[n]);
                TPushBound bound(p);
                const int lower = bound.Pushes(p.boxes);
                pushes.push_back(s.pushes);
                moves.push_back(s.moves);
                bounds.push_back(lower);
                detours.push_back(s.pushes - lower);
                noDetour += s.pushes == lower ? 1 : 0;
                perBox.push_back(static_cast<double>(s.pushes) / std::max<std::size_t>(1, p.boxes.size()));
                const TBoxMoves boxMoves = StraightBoxes(p, solutions[n]);
                moved += boxMoves.moved;
                straight += boxMoves.straight;
                idleMax = std::max(idleMax, IdleBoxes(p, solutions[n]));
                fewPushesFrom10 += n >= 10 && s.pushes <= 6 ? 1 : 0;
            }
            if (solver[n].present) {
                optimal += solver[n].status == "optimal" ? 1 : 0;
                solved += solver[n].status == "solved" ? 1 : 0;
                gaveUp += !solver[n].Solved() ? 1 : 0;
                states.push_back({!solver[n].Solved(), solver[n].states});
                seconds.push_back({!solver[n].Solved(), solver[n].seconds});
            }
        }
        symmetricAll += symmetric;
        const std::string name = std::to_string(first) + "–" + std::to_string(last);
        shape << "| " << name << " | " << Spread(boxes) << " | " << Spread(floor) << " | " << Spread(width)
              << " | " << Spread(height) << " | " << Number(Median(corridor), 0) << " | "
              << Number(Median(blocky), 0) << " | " << symmetric << " |\n";
        play << "| " << name << " | " << Spread(pushes) << " | " << Spread(moves) << " | " << Spread(bounds)
             << " | " << Spread(detours) << " | " << Number(100.0 * noDetour / std::max(1, withSolution), 0)
             << " | " << Number(100.0 * straight / std::max<long long>(1, moved), 1) << " | "
             << Number(Median(perBox), 1) << " | " << idleMax << " | " << optimal << " / " << solved << " / "
             << gaveUp << " | " << SolverMedian(states, cap) << " | " << SolverMedian(seconds, cap) << " |\n";
    }
    std::cout << shape.str() << "\n" << play.str() << "\n";

    // The whole collection.
    std::vector<double> number, effort;
    bool allGraded = true;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        allGraded = allGraded && solver[n].present;
        number.push_back(static_cast<double>(n));
        // A level the solver gave up on ranks above every level it solved.
        effort.push_back(!solver[n].Solved() ? 1e18 : static_cast<double>(solver[n].states));
    }
    const auto nearRepeats = NearRepeatPairs(puzzles, 100, 4);
    std::cout << "- levels with a symmetric layout: " << symmetricAll << " of " << levels.size() << " ("
              << Number(100.0 * symmetricAll / levels.size(), 1) << " %)\n";
    std::cout << "- levels from 10 on solved in 6 pushes or fewer: " << fewPushesFrom10 << "\n";
    std::cout << "- near-repeats (levels at most 100 apart whose floor plans differ in at most 4 cells): "
              << nearRepeats.size();
    for (std::size_t i = 0; i < nearRepeats.size() && i < 10; ++i) {
        std::cout << (i == 0 ? " (" : ", ") << nearRepeats[i].first << " and " << nearRepeats[i].second;
    }
    std::cout << (nearRepeats.empty() ? "" : nearRepeats.size() > 10 ? ", ...)" : ")") << "\n";
    if (allGraded) {
        std::cout << "- rank correlation of level number and solver states: "
                  << Number(RankCorrelation(number, effort), 3) << "\n";
    }
    return 0;
}
