// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long soak of the board's rules: a million keys from a fixed seed on levels of every band of the
// collection, with undos, saves, restores, restarts and level changes in between as the main window allows
// them, each followed by a check against what a recount of the board gives independently of TSokoCore.
// Most keys are random; on some levels the keys follow the level's stored solution, with undos (each
// taken back and played again) in between, so every band also sees wins.

#include "../support/StoredSolutions.h"
#include "Levels.h"
#include "SokoCore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Keys = 1'000'000;
constexpr int BandSize = 100;
constexpr int Bands = (LevelCount + BandSize - 1) / BandSize;
constexpr std::size_t UndoDepth = 1000; // the main window keeps the positions before the last 1000 keys
constexpr int Cells = TSokoCore::CellCount;

// splitmix64: the same numbers on every platform and standard library.
class TRandom
{
public:
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int N) { return static_cast<int>(Next() % static_cast<std::uint64_t>(N)); }

private:
    std::uint64_t FState;
};

int IndexOf(int x, int y)
{
    return x * TSokoCore::Height + y;
}

// A position as plain facts read without TSokoCore: a box on each cell or not, and the player's cell. The
// walls and goals are the level's and never change.
struct TPosition
{
    std::array<bool, Cells> Box{};
    int Player = -1;
    bool operator==(const TPosition&) const = default;
};

struct TLevelMap
{
    std::array<bool, Cells> Wall{};
    std::array<bool, Cells> Goal{};
    TPosition Start;
    int Boxes = 0;
};

TLevelMap ReadLevel(const LevelRows& Rows)
{
    TLevelMap Map;
    for (int y = 0; y < TSokoCore::Height; ++y)
        for (int x = 0; x < TSokoCore::Width; ++x) {
            const char C = x < static_cast<int>(Rows[y].size()) ? Rows[y][x] : ' ';
            const int i = IndexOf(x, y);
            Map.Wall[i] = C == '#' || C == '!';
            Map.Goal[i] = C == '.' || C == '*' || C == '+';
            Map.Start.Box[i] = C == '$' || C == '*';
            Map.Boxes += Map.Start.Box[i];
            if (C == '@' || C == '+')
                Map.Start.Player = i;
        }
    return Map;
}

// One step by the plain rules: a walk onto free floor, a push of one box onto free floor beyond it, or
// nothing. Outside the board counts as wall.
enum class TOutcome { Refused, Walked, Pushed };

TOutcome StepPlain(const TLevelMap& Map, TPosition& Position, TDirection Direction)
{
    const int dx = Directions[Direction].dx;
    const int dy = Directions[Direction].dy;
    const auto Inside = [](int x, int y) {
        return x >= 0 && x < TSokoCore::Width && y >= 0 && y < TSokoCore::Height;
    };
    const auto Free = [&](int x, int y) {
        return Inside(x, y) && !Map.Wall[IndexOf(x, y)] && !Position.Box[IndexOf(x, y)];
    };
    const int tx = Position.Player / TSokoCore::Height + dx;
    const int ty = Position.Player % TSokoCore::Height + dy;
    if (Free(tx, ty)) {
        Position.Player = IndexOf(tx, ty);
        return TOutcome::Walked;
    }
    if (!Inside(tx, ty) || !Position.Box[IndexOf(tx, ty)] || !Free(tx + dx, ty + dy))
        return TOutcome::Refused;
    Position.Box[IndexOf(tx, ty)] = false;
    Position.Box[IndexOf(tx + dx, ty + dy)] = true;
    Position.Player = IndexOf(tx, ty);
    return TOutcome::Pushed;
}

// Collects the cells the board reports as changed.
class TChangedCells : public TCellObserver
{
public:
    void CellChanged(int x, int y) override
    {
        if (x >= 0 && x < TSokoCore::Width && y >= 0 && y < TSokoCore::Height)
            Reported[IndexOf(x, y)] = true;
    }
    std::array<bool, Cells> Reported{};
};

// The recount: the board's cells read back as plain facts, in one pass. Empty when a cell holds a code no
// board may hold there (a wall or goal gone or made, an unknown code) or when there is not exactly one
// player; Why then says which cell.
struct TRecount
{
    std::optional<TPosition> Position;
    int Boxes = 0;
    int OnGoals = 0;
    std::string Why;
};

TRecount Recount(const TSokoCore& Core, const TLevelMap& Map)
{
    TRecount Result;
    TPosition Position;
    int Players = 0;
    for (int i = 0; i < Cells; ++i) {
        const std::uint8_t Code = Core.Cells()[i];
        const bool Fits = Map.Wall[i] ? Code == ccWall || Code == ccPlain
                                      : Code <= ccPlayerOnGoal && (Code & 1) == Map.Goal[i];
        if (!Fits) {
            Result.Why = "cell " + std::to_string(i) + " holds code " + std::to_string(Code);
            return Result;
        }
        if (Code == ccBox || Code == ccBoxOnGoal) {
            Position.Box[i] = true;
            ++Result.Boxes;
            Result.OnGoals += Code == ccBoxOnGoal;
        } else if (Code == ccPlayer || Code == ccPlayerOnGoal) {
            Position.Player = i;
            ++Players;
        }
    }
    if (Players != 1) {
        Result.Why = std::to_string(Players) + " players";
        return Result;
    }
    Result.Position = Position;
    return Result;
}

struct TFigures
{
    long Walks = 0, Pushes = 0, Refused = 0, Undos = 0, EmptyUndos = 0, Saves = 0, Restores = 0, Restarts = 0,
         LevelChanges = 0, Wins = 0, Replays = 0;
    std::array<int, Bands> LevelsPerBand{};
    std::array<int, Bands> WinsPerBand{};
};

} // namespace

TEST(BoardSoak, AMillionKeysKeepEveryRuleOfTheBoard)
{
    const TStoredSolutions Read = ReadStoredSolutions(ZELMOR_SOLUTIONS_FILE);
    EXPECT_TRUE(Read.Opened) << "cannot open " << ZELMOR_SOLUTIONS_FILE;
    const std::vector<std::string>& Solutions = Read.Texts;
    TRandom Random(20261213);
    TChangedCells Changed;
    TSokoCore Core(&Changed);
    TFigures Figures;

    int Band = 0;
    int LevelNumber = 0;
    TLevelMap Map;
    TPosition Model;                 // the position as the plain rules have it now
    std::deque<TPosition> History;   // the positions before the last keys, as undo gives them back
    std::optional<TPosition> Saved;  // the saved position of the current level
    std::optional<std::size_t> Next; // the next letter of the stored solution, while replaying it

    // The main window's level change: loading clears the undo count and withdraws a saved position.
    const auto Load = [&](int N) {
        LevelNumber = N;
        Core.LoadLevel(Level(N));
        Map = ReadLevel(Level(N));
        Model = Map.Start;
        History.clear();
        Saved.reset();
        Next.reset();
        EXPECT_EQ(Map.Boxes, static_cast<int>(std::count(Map.Goal.begin(), Map.Goal.end(), true))) << N;
    };
    // A level from the next band, so every band comes round again and again; one in four is replayed.
    const auto NextLevel = [&] {
        Band = (Band + 1) % Bands;
        const int First = Band * BandSize;
        Load(First + Random.Below(std::min(BandSize, LevelCount - First)));
        ++Figures.LevelsPerBand[Band];
        if (Random.Below(4) == 0 && !Solutions[LevelNumber].empty()) {
            Next = 0;
            ++Figures.Replays;
        }
    };
    Load(0);
    ++Figures.LevelsPerBand[0];

    for (int Key = 0; Key < Keys; ++Key) {
        const TPosition Before = Model;
        const int MovesBefore = Core.Moves();
        Changed.Reported.fill(false);
        const int Action = Random.Below(1000);
        const char* What = "";
        bool Moved = false;
        bool Loaded = false;
        if (Next ? Action < 900 : Action < 880) {
            // An arrow key: the window records the position before it, then the board steps.
            What = "step";
            History.push_back(Model);
            if (History.size() > UndoDepth)
                History.pop_front();
            Core.RecordHistory(static_cast<int>(History.size()));
            const TDirection Direction = Next ? DirectionOfLetter(Solutions[LevelNumber][(*Next)++])
                                              : static_cast<TDirection>(1 + Random.Below(4));
            const TOutcome Expected = StepPlain(Map, Model, Direction);
            const TSokoCore::TStepResult Result = Core.Step(Direction);
            Moved = Expected != TOutcome::Refused;
            ASSERT_EQ(Result != TSokoCore::TStepResult::Refused, Moved) << "key " << Key;
            ASSERT_EQ(Core.Moves(), MovesBefore + (Moved ? 1 : 0)) << "key " << Key;
            Figures.Walks += Expected == TOutcome::Walked;
            Figures.Pushes += Expected == TOutcome::Pushed;
            Figures.Refused += Expected == TOutcome::Refused;
        } else if (Next ? true : Action < 970) {
            What = "undo";
            if (History.empty()) {
                ++Figures.EmptyUndos; // the window does nothing at a count of 0
            } else {
                Core.RestoreHistory(static_cast<int>(History.size()));
                Model = History.back();
                History.pop_back();
                ++Figures.Undos;
                if (Next)
                    --*Next; // the letter is played again
            }
        } else if (Action < 982) {
            What = "save";
            Core.SavePosition();
            Saved = Model;
            ++Figures.Saves;
        } else if (Action < 994) {
            // Restore is offered only once a position of this level was saved.
            What = "restore";
            if (Saved) {
                Core.RestorePosition();
                Model = *Saved;
                History.clear();
                ++Figures.Restores;
            }
        } else if (Action < 997) {
            // Restarting reloads the level; the saved position stays, as it belongs to the same level.
            What = "restart";
            const std::optional<TPosition> Kept = Saved;
            Load(LevelNumber);
            Saved = Kept;
            Loaded = true;
            ++Figures.Restarts;
        } else {
            What = "level change";
            NextLevel();
            Loaded = true;
            ++Figures.LevelChanges;
        }

        // The recount.
        const TRecount Board = Recount(Core, Map);
        ASSERT_TRUE(Board.Position) << Board.Why << " after " << What << ", key " << Key << ", level "
                                    << LevelNumber;
        ASSERT_TRUE(*Board.Position == Model)
            << "boxes or player elsewhere than pushes and steps put them after " << What << ", key " << Key
            << ", level " << LevelNumber;
        ASSERT_EQ(Core.PlayerX() * TSokoCore::Height + Core.PlayerY(), Model.Player)
            << What << ", key " << Key;
        ASSERT_EQ(Board.Boxes, Map.Boxes) << What << ", key " << Key;
        // The board counts boxes on goals from the level as loaded: both of its counters leave out the boxes
        // that stood on goals then, so their difference is the recount's.
        ASSERT_EQ(Core.BoxCount() - Core.BoxesOnGoals(), Board.Boxes - Board.OnGoals)
            << What << ", key " << Key << ", level " << LevelNumber;
        // Only a step can win, and a step wins exactly when it leaves every box on a goal.
        ASSERT_EQ(Core.Solved(), Moved && Board.OnGoals == Board.Boxes)
            << What << ", key " << Key << ", level " << LevelNumber;
        // Every cell a step, an undo or a restore changed was reported, so a view repaints it (a view
        // repaints the whole board on a load).
        for (int i = 0; i < Cells && !Loaded; ++i) {
            if ((Model.Box[i] != Before.Box[i] || (Model.Player == i) != (Before.Player == i)) &&
                !Changed.Reported[i]) {
                FAIL() << What << " did not report cell " << i << ", key " << Key;
            }
        }

        // A win: the window moves on to another level. A replayed solution wins on its last letter.
        if (Next) {
            ASSERT_EQ(Core.Solved(), *Next == Solutions[LevelNumber].size()) << "level " << LevelNumber;
        }
        if (Core.Solved()) {
            ++Figures.Wins;
            ++Figures.WinsPerBand[LevelNumber / BandSize];
            NextLevel();
        }
    }

    std::ostringstream Summary;
    Summary << Keys << " keys: " << Figures.Walks << " walks, " << Figures.Pushes << " pushes, "
            << Figures.Refused << " refused; " << Figures.Undos << " undos (and " << Figures.EmptyUndos
            << " with nothing to undo), " << Figures.Saves << " saves, " << Figures.Restores << " restores, "
            << Figures.Restarts << " restarts, " << Figures.LevelChanges << " level changes, "
            << Figures.Replays << " solutions replayed, " << Figures.Wins << " wins\nlevels per band:";
    for (int Count : Figures.LevelsPerBand)
        Summary << ' ' << Count;
    Summary << "\nwins per band:";
    for (int Count : Figures.WinsPerBand)
        Summary << ' ' << Count;
    std::printf("%s\n", Summary.str().c_str());

    for (int b = 0; b < Bands; ++b) {
        EXPECT_GT(Figures.LevelsPerBand[b], 0) << "band " << b << " was never played";
        EXPECT_GT(Figures.WinsPerBand[b], 0) << "band " << b << " was never won";
    }
    EXPECT_GT(Figures.Pushes, 0);
    EXPECT_GT(Figures.Undos, 0);
    EXPECT_GT(Figures.Restores, 0);
}
