// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LevelFormat.h"

#include <array>
#include <cstdint>
#include <memory>

// Cell codes: the 1-based position of the level character in ".$*@+#!", 0 for any other character.
// A box adds 2 and the player adds 4 to what lies beneath (floor 0 or goal 1).
enum TCellCode : std::uint8_t {
    ccFloor = 0,
    ccGoal = 1,
    ccBox = 2,
    ccBoxOnGoal = 3,
    ccPlayer = 4,
    ccPlayerOnGoal = 5,
    ccWall = 6,
    ccPlain = 7,
};

inline constexpr char CellCharacters[] = ".$*@+#!";

// The cell code of one level character.
constexpr std::uint8_t CellCodeOf(char c)
{
    for (int i = 0; CellCharacters[i] != '\0'; ++i) {
        if (CellCharacters[i] == c) {
            return static_cast<std::uint8_t>(i + 1);
        }
    }
    return ccFloor;
}

// The cell offset of a step in each direction of TDirection (LevelFormat.h).
struct TDelta
{
    int dx;
    int dy;
};
inline constexpr std::array<TDelta, 5> Directions{{{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}}};

// Told of every cell whose code changes, so a view can repaint just that cell.
class TCellObserver
{
public:
    virtual void CellChanged(int x, int y) = 0;

protected:
    ~TCellObserver() = default;
};

// The rules of the board, free of any window: cells, steps and pushes, the win test, one saved position
// and a history of up to 1001 positions. The widget TSoko owns one; tools, tests and benchmarks use it
// directly.
class TSokoCore
{
public:
    static constexpr int Width = LevelColumns;
    static constexpr int Height = LevelRowCount;
    static constexpr int CellCount = LevelCellCount;
    static constexpr int HistorySlots = 1001; // slots 0 to 1000
    static constexpr int TopSlot = HistorySlots - 1;

    using TCells = std::array<std::uint8_t, CellCount>; // column-major: cell (x, y) is element x * 20 + y

    enum class TStepResult { Refused, Moved, Won };

    explicit TSokoCore(TCellObserver* Observer = nullptr) : FObserver(Observer) {}

    // Replaces the board with a level. Clears the solved state, the move counter and both box counters.
    // The saved position and the history are left alone.
    void LoadLevel(const LevelRows& Rows);

    // One step of the player in the given direction (1 to 4): walks, pushes a box, or is refused (wall, or
    // a box that cannot move). A refused step changes nothing but FDirection and the target cell.
    // A solved board takes no step: the caller checks Solved() first.
    TStepResult Step(TDirection Direction);

    // Adds a signed amount to one cell, keeping the count of boxes on goals. Outside the grid: nothing.
    void ChangeCell(int x, int y, std::int8_t Amount);
    // Sets one cell, leaving the box counters alone. Outside the grid: nothing.
    void SetCell(int x, int y, std::uint8_t Code);

    void SavePosition();
    void RestorePosition();

    // History slots 0 to 1000. RecordHistory(N) stores the position in slot N; a number above 1000 counts
    // as 1000, and there, once the top slot holds a live position, the older slots move down one place
    // first (the oldest is dropped). A negative number is ignored. RestoreHistory(N) puts slot N back;
    // numbers outside 0 to 1000 are ignored.
    void RecordHistory(int N);
    void RestoreHistory(int N);

    // The code of a cell; every cell outside the grid reads as a wall, so a level without its outer ring
    // of walls never lets a step leave the board.
    std::uint8_t Cell(int x, int y) const;
    const TCells& Cells() const { return FCells; }

    bool Solved() const { return FSolved != 0; }
    int Moves() const { return FMoves; }
    int PlayerX() const { return FPlayerX; }
    int PlayerY() const { return FPlayerY; }
    int BoxCount() const { return FBoxCount; }
    int BoxesOnGoals() const { return FBoxesOnGoals; }
    TDirection Direction() const { return FDirection; }
    int TargetX() const { return FTargetX; }
    int TargetY() const { return FTargetY; }

    void SetObserver(TCellObserver* Observer) { FObserver = Observer; }

private:
    static constexpr int Index(int x, int y) { return x * Height + y; }
    static constexpr bool Inside(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }
    TStepResult MovePlayer();
    int PhysicalSlot(int N) const { return (FHistBase + N) % HistorySlots; }
    void PutBack(const TCells& Stored);
    void Changed(int x, int y)
    {
        if (FObserver) {
            FObserver->CellChanged(x, y);
        }
    }

    TCells FCells{};
    std::uint8_t FSolved = 0;
    int FMoves = 0;
    int FSavedX = 0;
    int FSavedY = 0;
    TCells FSavedCells{};
    int FTargetX = 0;
    int FTargetY = 0;
    int FPlayerX = 0;
    int FPlayerY = 0;
    TDirection FDirection = drNone;
    int FBoxCount = 0;
    int FBoxesOnGoals = 0;
    int FSavedBoxesOnGoals = 0;

    // The history is a ring: slot N lives at physical index (FHistBase + N) % 1001, so moving every slot
    // down one place is a single step of FHistBase. FHistTop is the highest slot that holds a position
    // recorded since the owner last started counting again (0 when none).
    // The cells of the slots start zeroed. They are taken zeroed from the system rather than cleared, so
    // that their half a megabyte costs memory only as positions are recorded (a new board stays light at
    // start-up).
    class THistoryCells
    {
    public:
        THistoryCells();
        THistoryCells(const THistoryCells& Other);
        THistoryCells& operator=(const THistoryCells& Other);
        TCells& operator[](int Slot) { return (*FSlots)[Slot]; }

    private:
        using TSlots = std::array<TCells, HistorySlots>;
        struct TFree
        {
            void operator()(TSlots* Slots) const;
        };
        std::unique_ptr<TSlots, TFree> FSlots;
    };
    THistoryCells FHistCells;
    std::array<int, HistorySlots> FHistX{};
    std::array<int, HistorySlots> FHistY{};
    std::array<int, HistorySlots> FHistBoxesOnGoals{};
    int FHistBase = 0;
    int FHistTop = 0;

    TCellObserver* FObserver = nullptr;
};

// The level on a new board: the title picture, with its one box two cells from the player.
extern const LevelRows CreationLevel;
