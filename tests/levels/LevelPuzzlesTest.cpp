// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the collection's levels ask of a player, measured on the compiled-in levels, their stored
// solutions, the solver's report and the generator's log: every stored solution is proven push-optimal;
// boxes have to make detours and get in each other's way rather than each take its own shortest way; no
// level is a chore; the levels are made from a catalogue of motifs, none rare and none everywhere, with
// goals side by side, floors that grow and vary, long rooms, some corridor and a few solid blocks of goals,
// some symmetric; many moves are forced or look wrong; the solver's effort climbs band by band (a band is
// 100 levels), by two measures; and no floor plan comes back within 100 levels with six cells or fewer
// changed.

#include "LevelFile.h"
#include "LevelMeasures.h"
#include "Levels.h"
#include "PullSearch.h"
#include "SokoSolver.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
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
    std::vector<levelkit::TGeneratorLogLine> log;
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
        EXPECT_TRUE(levelkit::ReadGeneratorLog(ZELMOR_LEVELGEN_LOG, c.levels.size(), c.log, Error)) << Error;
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
        if (First >= 1200) {
            EXPECT_GE(Median(PerBox), 8.0);
        }
    }
    EXPECT_LE(Median(LastBandMoves), 450.0);
}

// From level 100 on, in every band, the median level has 8 % to 16 % of its floor in plain corridor
// and at most 60 % of its goals with two goals or more beside them; of all levels at least 5 % have a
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
            EXPECT_GE(Median(Corridor), 8.0);
            EXPECT_LE(Median(Corridor), 16.0);
            EXPECT_LE(Median(Blocky), 60.0);
        }
    }
    EXPECT_GE(Symmetric * 100, 5 * LevelsInCollection());
}

// The solver's effort climbs: the median states of a band never fall below the band before, levels 100
// to 199 need 250 states or more at the median, no level from 10 on is solved in six pushes or fewer,
// and level number keeps a rank correlation of 0.85 or more with the states, and with the states of the
// search with the plain bound, which the generator's ordering does not use.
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
    std::vector<double> Plain;
    for (const auto& Line : c.report) {
        ASSERT_GE(Line.plainStates, 0);
        Plain.push_back(static_cast<double>(Line.plainStates));
    }
    EXPECT_GE(levelkit::RankCorrelation(Number, Plain), 0.85);
}

// From level 100 on every motif of the catalogue holds 3 % to 30 % of the levels; in every band the
// goals form one area (side by side) in 15 % of the levels or more (35 % over all) and at most two areas
// at the median; floors grow over the collection (rank correlation 0.4 or more, levels 2 to 51 at most 22
// cells at the median) and vary within every band (standard deviation a fifth or more of the mean); a
// quarter of the levels are at least 1.5 times as long as wide, 6 % twice; the last 300 levels hold six
// boxes or more at the median and some levels of nine or more.
TEST(LevelPuzzles, TheCollectionIsACatalogueOfIdeasThatGrows)
{
    const TCollection& c = Collection();
    const int Count = LevelsInCollection();
    std::map<std::string, int> Motifs;
    int OneAreaAll = 0, Long15 = 0, Long2 = 0;
    for (int First = 100; First < Count; First += kBand) {
        SCOPED_TRACE(BandName(First));
        const int Last = std::min(First + kBand, Count);
        int OneArea = 0;
        std::vector<double> Areas, Floors;
        for (int n = First; n < Last; ++n) {
            ASSERT_TRUE(c.log[n].present) << "level " << n;
            ++Motifs[c.log[n].motif];
            const int a = levelkit::GoalAreas(c.levels[n]);
            Areas.push_back(a);
            OneArea += a == 1 ? 1 : 0;
            const levelkit::TExtent e = levelkit::ExtentOf(c.levels[n]);
            Floors.push_back(e.floor);
            const int Longer = std::max(e.width, e.height);
            const int Shorter = std::min(e.width, e.height);
            Long15 += 2 * Longer >= 3 * Shorter ? 1 : 0;
            Long2 += Longer >= 2 * Shorter ? 1 : 0;
        }
        OneAreaAll += OneArea;
        EXPECT_GE(OneArea * 100, 15 * (Last - First));
        EXPECT_LE(Median(Areas), 2.0);
        double Sum = 0, Squares = 0;
        for (double f : Floors) {
            Sum += f;
            Squares += f * f;
        }
        const double Mean = Sum / static_cast<double>(Floors.size());
        EXPECT_GE(std::sqrt(Squares / static_cast<double>(Floors.size()) - Mean * Mean) / Mean, 0.22);
    }
    const int From100 = Count - 100;
    EXPECT_GE(OneAreaAll * 100, 35 * From100);
    EXPECT_GE(Long15 * 100, 25 * From100);
    EXPECT_GE(Long2 * 100, 6 * From100);
    EXPECT_GE(Motifs.size(), 8u) << "a catalogue of motifs";
    for (const auto& [Motif, Levels] : Motifs) {
        EXPECT_GE(Levels * 100, 3 * From100) << Motif;
        EXPECT_LE(Levels * 100, 30 * From100) << Motif;
    }
    std::vector<double> Number, Floor, First50;
    for (int n = 2; n < Count; ++n) {
        Number.push_back(n);
        Floor.push_back(levelkit::ExtentOf(c.levels[n]).floor);
        if (n <= 51) {
            First50.push_back(Floor.back());
        }
    }
    EXPECT_GE(levelkit::RankCorrelation(Number, Floor), 0.4);
    EXPECT_LE(Median(First50), 22.0);
    std::vector<double> LastBoxes;
    int Nine = 0;
    for (int n = Count - 300; n < Count; ++n) {
        LastBoxes.push_back(static_cast<double>(c.levels[n].boxes.size()));
        Nine += c.levels[n].boxes.size() >= 9 ? 1 : 0;
    }
    EXPECT_GE(Median(LastBoxes), 6.0);
    EXPECT_GE(Nine, 1);
}

// Along the stored solutions, from level 100 on: at the median 44 % of the positions or more have exactly
// one push that keeps the solution optimal, and 16 % of the pushes or more do not lower the lower bound
// (moves that look wrong but are right). The log gives both per level; the complete reverse search of a
// level of every band measures them again.
TEST(LevelPuzzles, ManyMovesAreForcedOrLookWrong)
{
    const TCollection& c = Collection();
    std::vector<double> Forced, OffBound;
    for (int n = 100; n < LevelsInCollection(); ++n) {
        ASSERT_GE(c.log[n].forced, 0) << "level " << n;
        Forced.push_back(c.log[n].forced);
        OffBound.push_back(c.log[n].offBound);
    }
    EXPECT_GE(Median(Forced), 44.0);
    EXPECT_GE(Median(OffBound), 16.0);
    for (int n = 150; n < LevelsInCollection(); n += 2 * kBand) {
        SCOPED_TRACE("level " + std::to_string(n));
        levelkit::TPuzzle Room = c.levels[n];
        Room.boxes.clear();
        const levelgen::TReverseSpace Space(Room, 3'000'000);
        std::vector<levelkit::TPush> Pushes;
        levelkit::TPuzzle p = c.levels[n];
        for (char Letter : c.solutions[n]) {
            const TDirection Dir = DirectionOfLetter(Letter);
            const int d = Dir == drUp ? 1 : Dir == drDown ? 2 : Dir == drRight ? 3 : 4;
            const int To = p.player + levelkit::kDelta[d];
            if (IsPushLetter(Letter)) {
                Pushes.push_back({To, d});
                auto Box = std::find(p.boxes.begin(), p.boxes.end(), To);
                ASSERT_NE(Box, p.boxes.end());
                *Box = To + levelkit::kDelta[d];
                std::sort(p.boxes.begin(), p.boxes.end());
            }
            p.player = To;
        }
        const levelgen::TForcedShares Shares = levelgen::ForcedShares(Space, c.levels[n], Pushes);
        EXPECT_EQ(static_cast<int>(std::lround(Shares.onlyOne)), c.log[n].forced);
        EXPECT_EQ(static_cast<int>(std::lround(Shares.notLowering)), c.log[n].offBound);
    }
}

TEST(LevelPuzzles, NoFloorPlanComesBackNearlyTheSame)
{
    const auto Pairs = levelkit::NearRepeatPairs(Collection().levels, 100, 6);
    for (const auto& [a, b] : Pairs) {
        ADD_FAILURE() << "levels " << a << " and " << b << " differ in six floor cells or fewer";
    }
}

} // namespace
