// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    std::ostringstream Out;
    Out << v.front() << "/" << v[v.size() / 2] << "/" << v.back();
    return Out.str();
}

std::string Number(double v, int Decimals)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.*f", Decimals, v);
    return Text;
}

// Median of the solver's figures over a band, where a level it gave up on counts as more than any
// level it solved.
template <typename T> std::string SolverMedian(std::vector<std::pair<bool, T>> v, const std::string& Cap)
{
    if (v.empty()) {
        return "-";
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? !a.first : a.second < b.second;
    });
    const auto& Mid = v[v.size() / 2];
    if (Mid.first) {
        return "> " + Cap;
    }
    std::ostringstream Out;
    Out << Mid.second;
    return Out.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt]\n";
        return 2;
    }
    std::vector<TLevelText> Levels;
    std::vector<std::string> Solutions;
    std::string Error;
    if (!ReadCollectionAndSolutions(argv[1], argv[2], Levels, Solutions, Error)) {
        std::cerr << Error << "\n";
        return 1;
    }
    std::vector<TSolverReportLine> Solver(Levels.size());
    std::string Cap = "cap";
    if (argc > 3 && !ReadSolverReport(argv[3], Levels.size(), Solver, Cap, Error)) {
        std::cerr << Error << "\n";
        return 1;
    }
    std::vector<TPuzzle> Puzzles(Levels.size());
    for (std::size_t n = 0; n < Levels.size(); ++n) {
        if (!Puzzles[n].Parse(Levels[n], &Error)) {
            std::cerr << "level " << n << ": " << Error << "\n";
            return 1;
        }
    }

    std::ostringstream Shape, Play;
    Shape << "| levels | boxes | floor cells | width | height | corridor % | blocky goals % | symmetric |\n"
          << "|---|---|---|---|---|---|---|---|\n";
    Play << "| levels | pushes | moves | lower bound | detour | no detour % | straight boxes % | pushes per "
            "box "
            "| idle boxes (max) | optimal / solved / gave up | solver states | solver seconds |\n"
         << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int SymmetricAll = 0;
    int FewPushesFrom10 = 0;
    for (std::size_t Band = 0; Band * 100 < Levels.size(); ++Band) {
        std::vector<long long> Boxes, Floor, Width, Height, Pushes, Moves, Bounds, Detours;
        std::vector<double> Corridor, Blocky, PerBox;
        std::vector<std::pair<bool, long long>> States;
        std::vector<std::pair<bool, double>> Seconds;
        int IdleMax = 0, Optimal = 0, Solved = 0, GaveUp = 0, Symmetric = 0, NoDetour = 0, WithSolution = 0;
        long long Moved = 0, Straight = 0;
        const std::size_t First = Band * 100;
        const std::size_t Last = std::min(Levels.size(), First + 100) - 1;
        for (std::size_t n = First; n <= Last; ++n) {
            const TPuzzle& p = Puzzles[n];
            const TExtent Extent = ExtentOf(p);
            const int Goals = static_cast<int>(std::count(p.goal.begin(), p.goal.end(), true));
            Boxes.push_back(static_cast<long long>(p.boxes.size()));
            Floor.push_back(Extent.floor);
            Width.push_back(Extent.width);
            Height.push_back(Extent.height);
            Corridor.push_back(100.0 * CorridorCells(p) / std::max(1, Extent.floor));
            Blocky.push_back(100.0 * BlockyGoals(p) / std::max(1, Goals));
            Symmetric += SymmetricLayout(p) ? 1 : 0;
            if (!Solutions[n].empty()) {
                ++WithSolution;
                const TSolutionStats s = MeasureLurd(p, Solutions[n]);
                TPushBound Bound(p);
                const int Lower = Bound.Pushes(p.boxes);
                Pushes.push_back(s.pushes);
                Moves.push_back(s.moves);
                Bounds.push_back(Lower);
                Detours.push_back(s.pushes - Lower);
                NoDetour += s.pushes == Lower ? 1 : 0;
                PerBox.push_back(static_cast<double>(s.pushes) / std::max<std::size_t>(1, p.boxes.size()));
                const TBoxMoves BoxMoves = StraightBoxes(p, Solutions[n]);
                Moved += BoxMoves.moved;
                Straight += BoxMoves.straight;
                IdleMax = std::max(IdleMax, IdleBoxes(p, Solutions[n]));
                FewPushesFrom10 += n >= 10 && s.pushes <= 6 ? 1 : 0;
            }
            if (Solver[n].present) {
                Optimal += Solver[n].status == "optimal" ? 1 : 0;
                Solved += Solver[n].status == "solved" ? 1 : 0;
                GaveUp += !Solver[n].Solved() ? 1 : 0;
                States.push_back({!Solver[n].Solved(), Solver[n].states});
                Seconds.push_back({!Solver[n].Solved(), Solver[n].seconds});
            }
        }
        SymmetricAll += Symmetric;
        const std::string Name = std::to_string(First) + "–" + std::to_string(Last);
        Shape << "| " << Name << " | " << Spread(Boxes) << " | " << Spread(Floor) << " | " << Spread(Width)
              << " | " << Spread(Height) << " | " << Number(Median(Corridor), 0) << " | "
              << Number(Median(Blocky), 0) << " | " << Symmetric << " |\n";
        Play << "| " << Name << " | " << Spread(Pushes) << " | " << Spread(Moves) << " | " << Spread(Bounds)
             << " | " << Spread(Detours) << " | " << Number(100.0 * NoDetour / std::max(1, WithSolution), 0)
             << " | " << Number(100.0 * Straight / std::max<long long>(1, Moved), 1) << " | "
             << Number(Median(PerBox), 1) << " | " << IdleMax << " | " << Optimal << " / " << Solved << " / "
             << GaveUp << " | " << SolverMedian(States, Cap) << " | " << SolverMedian(Seconds, Cap) << " |\n";
    }
    std::cout << Shape.str() << "\n" << Play.str() << "\n";

    // The whole collection.
    std::vector<double> Numbers, Effort;
    bool AllGraded = true;
    for (std::size_t n = 0; n < Levels.size(); ++n) {
        AllGraded = AllGraded && Solver[n].present;
        Numbers.push_back(static_cast<double>(n));
        // A level the solver gave up on ranks above every level it solved.
        Effort.push_back(!Solver[n].Solved() ? 1e18 : static_cast<double>(Solver[n].states));
    }
    const auto NearRepeats = NearRepeatPairs(Puzzles, 100, 4);
    std::cout << "- levels with a symmetric layout: " << SymmetricAll << " of " << Levels.size() << " ("
              << Number(100.0 * SymmetricAll / Levels.size(), 1) << " %)\n";
    std::cout << "- levels from 10 on solved in 6 pushes or fewer: " << FewPushesFrom10 << "\n";
    std::cout << "- near-repeats (levels at most 100 apart whose floor plans differ in at most 4 cells): "
              << NearRepeats.size();
    for (std::size_t i = 0; i < NearRepeats.size() && i < 10; ++i) {
        std::cout << (i == 0 ? " (" : ", ") << NearRepeats[i].first << " and " << NearRepeats[i].second;
    }
    std::cout << (NearRepeats.empty() ? "" : NearRepeats.size() > 10 ? ", ...)" : ")") << "\n";
    if (AllGraded) {
        std::cout << "- rank correlation of level number and solver states: "
                  << Number(RankCorrelation(Numbers, Effort), 3) << "\n";
    }
    return 0;
}
