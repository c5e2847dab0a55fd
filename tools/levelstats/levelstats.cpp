// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints a summary of the level collection per band of 100 levels, as two Markdown tables, and the
// figures of the whole collection below them.
//
//   levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt [LEVELGEN-LOG.txt]]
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
//
// "Ideas", with the generator's log: the levels' motifs (the most common one of the band and how many
// motifs the band uses), the share of levels whose goals form one area (side by side) and the median
// number of goal areas, the spread of floor size (standard deviation over mean), the levels at least 1.5
// and 2 times as long as wide, and, along the stored solutions, the medians of the share of positions
// with exactly one optimal push and of pushes that do not lower the lower bound. Below the tables come the
// figures of the whole collection: motif shares from level 100 on, floor growth (Spearman's rank
// correlation of level number and floor cells), elongated and one-area shares, boxes of the last 300
// levels, the rank correlation of level number with both effort measures of the solver report, and
// near-repeats (floor plans at most 100 levels apart that differ in six cells or fewer).

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "SokoSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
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

// Standard deviation over mean.
double Spread(const std::vector<double>& v)
{
    if (v.empty()) {
        return 0;
    }
    double Sum = 0, Squares = 0;
    for (double x : v) {
        Sum += x;
        Squares += x * x;
    }
    const double Mean = Sum / static_cast<double>(v.size());
    return Mean > 0 ? std::sqrt(std::max(0.0, Squares / static_cast<double>(v.size()) - Mean * Mean)) / Mean
                    : 0;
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
        std::cerr << "usage: levelstats LEVELS.xsb SOLUTIONS.txt [SOLVER-REPORT.txt [LEVELGEN-LOG.txt]]\n";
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
    std::vector<TGeneratorLogLine> Log(Levels.size());
    const bool HasLog = argc > 4;
    if (HasLog && !ReadGeneratorLog(argv[4], Levels.size(), Log, Error)) {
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

    std::ostringstream Shape, Play, Ideas;
    Ideas << "| levels | motifs (most common) | one goal area % | goal areas | floor spread | long 1.5× % | "
             "long 2× % | one optimal push % | not lowering the bound % |\n"
          << "|---|---|---|---|---|---|---|---|---|\n";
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
        {
            std::map<std::string, int> Motifs;
            std::vector<double> Areas, Forced, OffBound, Floors;
            int OneArea = 0, Long15 = 0, Long2 = 0;
            for (std::size_t n = First; n <= Last; ++n) {
                const TExtent e = ExtentOf(Puzzles[n]);
                const int a = GoalAreas(Puzzles[n]);
                Areas.push_back(a);
                OneArea += a == 1 ? 1 : 0;
                const int Longer = std::max(e.width, e.height);
                const int Shorter = std::max(1, std::min(e.width, e.height));
                Long15 += 2 * Longer >= 3 * Shorter ? 1 : 0;
                Long2 += Longer >= 2 * Shorter ? 1 : 0;
                Floors.push_back(e.floor);
                if (Log[n].present) {
                    ++Motifs[Log[n].motif];
                    if (Log[n].forced >= 0) {
                        Forced.push_back(Log[n].forced);
                        OffBound.push_back(Log[n].offBound);
                    }
                }
            }
            std::string Common = "-";
            int Most = 0;
            for (const auto& [Name, Count] : Motifs) {
                if (Count > Most) {
                    Most = Count;
                    Common = Name + " " + std::to_string(Count);
                }
            }
            const double Count = static_cast<double>(Last - First + 1);
            Ideas << "| " << First << "–" << Last << " | " << Motifs.size() << " (" << Common << ") | "
                  << Number(100.0 * OneArea / Count, 0) << " | " << Number(Median(Areas), 1) << " | "
                  << Number(Spread(Floors), 2) << " | " << Number(100.0 * Long15 / Count, 0) << " | "
                  << Number(100.0 * Long2 / Count, 0) << " | "
                  << (Forced.empty() ? "-" : Number(Median(Forced), 0)) << " | "
                  << (OffBound.empty() ? "-" : Number(Median(OffBound), 0)) << " |\n";
        }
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
    if (HasLog) {
        std::cout << Ideas.str() << "\n";
    }

    // The whole collection.
    std::vector<double> Numbers, Effort;
    bool AllGraded = true;
    for (std::size_t n = 0; n < Levels.size(); ++n) {
        AllGraded = AllGraded && Solver[n].present;
        Numbers.push_back(static_cast<double>(n));
        // A level the solver gave up on ranks above every level it solved.
        Effort.push_back(!Solver[n].Solved() ? 1e18 : static_cast<double>(Solver[n].states));
    }
    const auto NearRepeats = NearRepeatPairs(Puzzles, 100, 6);
    std::cout << "- levels with a symmetric layout: " << SymmetricAll << " of " << Levels.size() << " ("
              << Number(100.0 * SymmetricAll / Levels.size(), 1) << " %)\n";
    std::cout << "- levels from 10 on solved in 6 pushes or fewer: " << FewPushesFrom10 << "\n";
    std::cout << "- near-repeats (levels at most 100 apart whose floor plans differ in at most 6 cells): "
              << NearRepeats.size();
    for (std::size_t i = 0; i < NearRepeats.size() && i < 10; ++i) {
        std::cout << (i == 0 ? " (" : ", ") << NearRepeats[i].first << " and " << NearRepeats[i].second;
    }
    std::cout << (NearRepeats.empty() ? "" : NearRepeats.size() > 10 ? ", ...)" : ")") << "\n";
    if (AllGraded) {
        std::cout << "- rank correlation of level number and solver states: "
                  << Number(RankCorrelation(Numbers, Effort), 3) << "\n";
        std::vector<double> Plain;
        bool AllPlain = true;
        for (std::size_t n = 0; n < Levels.size(); ++n) {
            AllPlain = AllPlain && Solver[n].plainStates >= 0;
            Plain.push_back(static_cast<double>(Solver[n].plainStates));
        }
        if (AllPlain) {
            std::cout
                << "- rank correlation of level number and the states of the search with the plain bound: "
                << Number(RankCorrelation(Numbers, Plain), 3) << "\n";
        }
    }
    // Floor growth over levels 2 to the last, and the first fifty.
    std::vector<double> From2, Floor2, First50;
    for (std::size_t n = 2; n < Levels.size(); ++n) {
        From2.push_back(static_cast<double>(n));
        Floor2.push_back(ExtentOf(Puzzles[n]).floor);
        if (n <= 51) {
            First50.push_back(ExtentOf(Puzzles[n]).floor);
        }
    }
    std::cout << "- floor growth: rank correlation of level number and floor cells over levels 2 to "
              << Levels.size() - 1 << ": " << Number(RankCorrelation(From2, Floor2), 3)
              << "; median floor cells of levels 2 to 51: " << Number(Median(First50), 1) << "\n";
    // From level 100 on.
    int From100 = 0, OneArea100 = 0, Long15All = 0, Long2All = 0;
    std::vector<double> Forced100, OffBound100;
    std::map<std::string, int> Motifs100;
    for (std::size_t n = 100; n < Levels.size(); ++n) {
        ++From100;
        const TExtent e = ExtentOf(Puzzles[n]);
        const int Longer = std::max(e.width, e.height);
        const int Shorter = std::max(1, std::min(e.width, e.height));
        Long15All += 2 * Longer >= 3 * Shorter ? 1 : 0;
        Long2All += Longer >= 2 * Shorter ? 1 : 0;
        OneArea100 += GoalAreas(Puzzles[n]) == 1 ? 1 : 0;
        if (Log[n].present) {
            ++Motifs100[Log[n].motif];
            if (Log[n].forced >= 0) {
                Forced100.push_back(Log[n].forced);
                OffBound100.push_back(Log[n].offBound);
            }
        }
    }
    std::cout << "- from level 100 on: goals in one area "
              << Number(100.0 * OneArea100 / std::max(1, From100), 1)
              << " %; at least 1.5 times as long as wide "
              << Number(100.0 * Long15All / std::max(1, From100), 1) << " %, at least twice "
              << Number(100.0 * Long2All / std::max(1, From100), 1) << " %\n";
    if (HasLog) {
        std::cout << "- from level 100 on, medians along the stored solutions: one optimal push "
                  << Number(Median(Forced100), 1) << " % of positions; pushes not lowering the bound "
                  << Number(Median(OffBound100), 1) << " %\n";
        std::cout << "- motifs from level 100 on:";
        bool FirstMotif = true;
        for (const auto& [Name, Count] : Motifs100) {
            std::cout << (FirstMotif ? " " : ", ") << Name << " "
                      << Number(100.0 * Count / std::max(1, From100), 1) << " %";
            FirstMotif = false;
        }
        std::cout << "\n";
    }
    std::vector<double> LastBoxes;
    int Nine = 0;
    for (std::size_t n = Levels.size() >= 300 ? Levels.size() - 300 : 0; n < Levels.size(); ++n) {
        LastBoxes.push_back(static_cast<double>(Puzzles[n].boxes.size()));
        Nine += Puzzles[n].boxes.size() >= 9 ? 1 : 0;
    }
    std::cout << "- the last 300 levels: median boxes " << Number(Median(LastBoxes), 1)
              << ", levels of 9 boxes or more " << Nine << "\n";
    return 0;
}
