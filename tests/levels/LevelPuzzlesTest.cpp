// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the collection's levels ask of a player, measured on the compiled-in levels, their stored
// solutions and the solver's report: every stored solution is proven push-optimal; boxes have to make
// detours and get in each other's way rather than each take its own shortest way; no level is a chore;
// rooms are compact with few plain corridors and few solid blocks of goals, some of them symmetric; the
// solver's effort climbs band by band (a band is 100 levels); and no floor plan comes back within 100
// levels with four cells or fewer changed.

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "Levels.h"
#include "SokoSolver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using levelkit::Median;

constexpr int kBand = 100;

struct TCollection
{
    std::vector<levelkit::TPuzzle> levels;
    std::vector<std::string> solutions;
    std::vector<levelkit::TSolverReportLine> report;
};

const TCollection& Collection()
{
    static const TCollection Collection = [] {
        TCollection c;
        for (int n = 0; n < LevelsInCollection(); ++n) {
            const LevelRows Rows = Level(n);
            levelkit::TPuzzle p;
            EXPECT_TRUE(p.Parse(std::vector<std::string>(Rows.begin(), Rows.end()))) << "level " << n;
            c.levels.push_back(p);
        }
        std::string Error, Cap;
        EXPECT_TRUE(ReadSolutions(ZELMOR_SOLUTIONS_FILE, c.levels.size(), c.solutions, Error)) << Error;
        EXPECT_TRUE(levelkit::ReadSolverReport(ZELMOR_SOLVER_REPORT, c.levels.size(), c.report, Cap, Error))
            << Error;
        return c;
    }();
    return Collection;
}

std::string BandName(int First)
{
    return "levels " + std::to_string(First) + " to " +
           std::to_string(std::min(First + kBand, LevelsInCollection()) - 1);
}

// The report names every level optimal with the pushes of its stored solution, and the solver, asked
// again for a level of every band, agrees.
TEST(LevelPuzzles, EveryStoredSolutionIsProvenPushOptimal)
{
    const TCollection& c = Collection();
    for (std::size_t n = 0; n < c.levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(c.report[n].present);
        EXPECT_EQ(c.report[n].status, "optimal");
        EXPECT_EQ(c.report[n].pushes, levelkit::MeasureLurd(c.levels[n], c.solutions[n]).pushes);
    }
    for (int n = 7; n < LevelsInCollection(); n += kBand) {
        SCOPED_TRACE("level " + std::to_string(n));
        levelkit::TSolveLimits Limits;
        Limits.maxNodes = 3'000'000;
        const levelkit::TSolveResult r = levelkit::Solve(c.levels[n], Limits);
        ASSERT_EQ(r.status, levelkit::TSolveResult::TStatus::Solved);
        EXPECT_TRUE(r.optimal);
        EXPECT_EQ(static_cast<int>(r.pushes.size()), c.report[n].pushes);
        EXPECT_EQ(r.nodes, c.report[n].states);
    }
}

// From level 100 on, in every band: at most a fifth of the levels can be solved without a detour (every
// box along its own shortest way), at most 15 % of the boxes a solution moves go straight to their goal,
// and from level 300 on a box travels six pushes or more at the median. No level takes more than 800
// moves; the last band's median is at most 450.
TEST(LevelPuzzles, BoxesMakeDetoursAndMeetNoChores)
{
    const TCollection& c = Collection();
    std::vector<double> LastBandMoves;
    for (int First = 0; First < LevelsInCollection(); First += kBand) {
        SCOPED_TRACE(BandName(First));
        const int Last = std::min(First + kBand, LevelsInCollection());
        int NoDetour = 0, Moved = 0, Straight = 0;
        std::vector<double> PerBox;
        for (int n = First; n < Last; ++n) {
            const levelkit::TPuzzle& p = c.levels[n];
            const levelkit::TSolutionStats s = levelkit::MeasureLurd(p, c.solutions[n]);
            levelkit::TPushBound Bound(p);
            const int Lower = Bound.Pushes(p.boxes);
            ASSERT_GE(Lower, 0) << "level " << n;
            NoDetour += s.pushes == Lower ? 1 : 0;
            const levelkit::TBoxMoves Boxes = levelkit::StraightBoxes(p, c.solutions[n]);
            Moved += Boxes.moved;
            Straight += Boxes.straight;
            PerBox.push_back(static_cast<double>(s.pushes) / static_cast<double>(p.boxes.size()));
            EXPECT_LE(s.moves, 800) << "level " << n;
            if (Last == LevelsInCollection()) {
                LastBandMoves.push_back(s.moves);
            }
        }
        if (First >= 100) {
            EXPECT_LE(NoDetour * 100, 20 * (Last - First));
            EXPECT_LE(Straight * 100, 15 * Moved);
        }
        if (First >= 300) {
            EXPECT_GE(Median(PerBox), 6.0);
        }
    }
    EXPECT_LE(Median(LastBandMoves), 450.0);
}

// From level 100 on, in every band, the median level has at most 20 % of its floor in plain corridor
// and at most half of its goals with two goals or more beside them; of all levels at least 5 % have a
// symmetric layout.
TEST(LevelPuzzles, RoomsAreCompactAndSomeSymmetric)
{
    const TCollection& c = Collection();
    int Symmetric = 0;
    for (int First = 0; First < LevelsInCollection(); First += kBand) {
        SCOPED_TRACE(BandName(First));
        const int Last = std::min(First + kBand, LevelsInCollection());
        std::vector<double> Corridor, Blocky;
        for (int n = First; n < Last; ++n) {
            const levelkit::TPuzzle& p = c.levels[n];
            Corridor.push_back(100.0 * levelkit::CorridorCells(p) / levelkit::ExtentOf(p).floor);
            Blocky.push_back(100.0 * levelkit::BlockyGoals(p) / static_cast<double>(p.boxes.size()));
            Symmetric += levelkit::SymmetricLayout(p) ? 1 : 0;
        }
        if (First >= 100) {
            EXPECT_LE(Median(Corridor), 20.0);
            EXPECT_LE(Median(Blocky), 50.0);
        }
    }
    EXPECT_GE(Symmetric * 100, 5 * LevelsInCollection());
}

// The solver's effort climbs: the median states of a band never fall below the band before, levels 100
// to 199 need 250 states or more at the median, no level from 10 on is solved in six pushes or fewer,
// and level number and states keep a rank correlation of 0.85 or more.
TEST(LevelPuzzles, DifficultyClimbsBandByBand)
{
    const TCollection& c = Collection();
    double Before = 0;
    std::vector<double> Number, States;
    for (int First = 0; First < LevelsInCollection(); First += kBand) {
        SCOPED_TRACE(BandName(First));
        const int Last = std::min(First + kBand, LevelsInCollection());
        std::vector<double> Band;
        for (int n = First; n < Last; ++n) {
            Band.push_back(static_cast<double>(c.report[n].states));
            Number.push_back(n);
            States.push_back(static_cast<double>(c.report[n].states));
            if (n >= 10) {
                EXPECT_GT(c.report[n].pushes, 6) << "level " << n;
            }
        }
        const double Middle = Median(Band);
        EXPECT_GE(Middle, Before);
        if (First == 100) {
            EXPECT_GE(Middle, 250.0);
        }
        Before = Middle;
    }
    EXPECT_GE(levelkit::RankCorrelation(Number, States), 0.85);
}

TEST(LevelPuzzles, NoFloorPlanComesBackNearlyTheSame)
{
    const auto Pairs = levelkit::NearRepeatPairs(Collection().levels, 100, 4);
    for (const auto& [a, b] : Pairs) {
        ADD_FAILURE() << "levels " << a << " and " << b << " differ in four floor cells or fewer";
    }
}

} // namespace
