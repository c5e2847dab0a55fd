// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SokoCore.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Keeps a Sokoban board as one array of cell codes and plays moves on it. LoadLevel fills the
// array and the counters. Step and MovePlayer move a box by adding and subtracting 2 and the
// player by adding and subtracting 4, and ChangeCell keeps the count of boxes on goals current as
// they do. After loading, cells change through ChangeCell, SetCell or PutBack, which report each
// changed cell through Changed. One saved position and a ring of numbered history slots each store
// the cells, the player's place and the goal count for undo.
constexpr std::string_view kWallRow = "#########################";
} // namespace

const LevelRows CreationLevel = {
    kWallRow,
    kWallRow,
    kWallRow,
    kWallRow,
    "#############  ##########",
    "####   ######    $  @####",
    "###### ###### ###########",
    "##### # # ##  #####  ####",
    "#### ## # ##         ####",
    "####   # ########### ####",
    "#################### ####",
    "####   #   # # #   # ####",
    "#### ### # # # # # # ####",
    "####   # # #  ## # # ####",
    "###### # # # # # # # ####",
    "####   #   # # #   #.####",
    kWallRow,
    kWallRow,
    kWallRow,
    kWallRow,
};

// Resets the counters, then reads each of the Height rows up to Width characters. Only plain boxes
// are counted, and the last player cell read sets the player's place. Cells are written directly
// here, so no Changed call reports them.
void TSokoCore::LoadLevel(const LevelRows& Rows)
{
    FSolved = 0;
    FMoves = 0;
    FBoxesOnGoals = 0;
    FBoxCount = 0;
    FCells.fill(ccFloor);
    for (int y = 0; y < Height; ++y) {
        const std::string_view Row = Rows[y];
        for (int x = 0; x < Width; ++x) {
            // A short row reads as floor past its end, like any character the board does not know.
            const std::uint8_t Code =
                x < static_cast<int>(Row.size()) ? CellCodeOf(Row[x]) : std::uint8_t{ccFloor};
            FCells[Index(x, y)] = Code;
            if (Code == ccBox) {
                ++FBoxCount;
            }
            if (Code == ccPlayer || Code == ccPlayerOnGoal) {
                FPlayerX = x;
                FPlayerY = y;
            }
        }
    }
}

std::uint8_t TSokoCore::Cell(int x, int y) const
{
    return Inside(x, y) ? FCells[Index(x, y)] : std::uint8_t{ccWall};
}

// The direction and target are kept in members for MovePlayer. The target is entered only when its
// code is below ccPlayer. Cell reads any place off the board as a wall, so the board's edge needs
// no other check.
TSokoCore::TStepResult TSokoCore::Step(TDirection Direction)
{
    if (Direction < drUp || Direction > drLeft) {
        return TStepResult::Refused;
    }
    FDirection = Direction;
    FTargetX = FPlayerX + Directions[Direction].dx;
    FTargetY = FPlayerY + Directions[Direction].dy;
    if (Cell(FTargetX, FTargetY) < ccPlayer) {
        return MovePlayer();
    }
    return TStepResult::Refused;
}

TSokoCore::TStepResult TSokoCore::MovePlayer()
{
    const TDelta d = Directions[FDirection];
    // A target above ccGoal that Step let through is a box. It moves only when the cell beyond is
    // ccGoal or below.
    if (Cell(FTargetX, FTargetY) > ccGoal) {
        const int BeyondX = FTargetX + d.dx;
        const int BeyondY = FTargetY + d.dy;
        if (Cell(BeyondX, BeyondY) > ccGoal) {
            return TStepResult::Refused;
        }
        // The box moves first (the cell beyond, then the target), then the player.
        ChangeCell(BeyondX, BeyondY, +2);
        ChangeCell(FTargetX, FTargetY, -2);
    }
    ChangeCell(FTargetX, FTargetY, +4);
    ChangeCell(FPlayerX, FPlayerY, -4);
    FPlayerX = FTargetX;
    FPlayerY = FTargetY;
    ++FMoves;
    // The win is checked after every move. With no box on the board both counts are zero, so the
    // first move wins.
    if (FBoxesOnGoals == FBoxCount) {
        FSolved = 1;
        return TStepResult::Won;
    }
    return TStepResult::Moved;
}

// Adding to a cell can make or end a box on a goal, so the count drops if the cell was one before
// and rises if it is one after. Cells off the board are ignored.
void TSokoCore::ChangeCell(int x, int y, std::int8_t Amount)
{
    if (!Inside(x, y)) {
        return;
    }
    std::uint8_t& Cell = FCells[Index(x, y)];
    if (Cell == ccBoxOnGoal) {
        --FBoxesOnGoals;
    }
    Cell = static_cast<std::uint8_t>(Cell + Amount);
    if (Cell == ccBoxOnGoal) {
        ++FBoxesOnGoals;
    }
    Changed(x, y);
}

void TSokoCore::SetCell(int x, int y, std::uint8_t Code)
{
    if (!Inside(x, y)) {
        return;
    }
    FCells[Index(x, y)] = Code;
    Changed(x, y);
}

void TSokoCore::PutBack(const TCells& Stored)
{
    // Only the cells that differ change, so a view repaints no more than it must.
    for (int i = 0; i < CellCount; ++i) {
        if (FCells[i] != Stored[i]) {
            FCells[i] = Stored[i];
            // Cells are stored column by column, so with Height rows the index 2 * Height + 5 is
            // cell (2, 5).
            Changed(i / Height, i % Height);
        }
    }
}

void TSokoCore::SavePosition()
{
    FSavedX = FPlayerX;
    FSavedY = FPlayerY;
    FSavedBoxesOnGoals = FBoxesOnGoals;
    FSavedCells = FCells;
}

// Only cells that differ are put back and reported; the move count stays as it stands.
void TSokoCore::RestorePosition()
{
    PutBack(FSavedCells);
    FPlayerX = FSavedX;
    FPlayerY = FSavedY;
    FBoxesOnGoals = FSavedBoxesOnGoals;
}

// The slots are allocated zeroed on the heap, a failed allocation throws bad_alloc, and TFree
// releases them with free to match calloc.
TSokoCore::THistoryCells::THistoryCells() : FSlots(static_cast<TSlots*>(std::calloc(1, sizeof(TSlots))))
{
    if (!FSlots) {
        throw std::bad_alloc();
    }
}

// A copy allocates its own slots and copies their content, so two stores never share memory.
TSokoCore::THistoryCells::THistoryCells(const THistoryCells& Other) : THistoryCells()
{
    *FSlots = *Other.FSlots;
}

TSokoCore::THistoryCells& TSokoCore::THistoryCells::operator=(const THistoryCells& Other)
{
    *FSlots = *Other.FSlots;
    return *this;
}

void TSokoCore::THistoryCells::TFree::operator()(TSlots* Slots) const
{
    std::free(Slots);
}

// Negative numbers are ignored, and any number from TopSlot up is stored in the top slot.
void TSokoCore::RecordHistory(int N)
{
    if (N < 0) {
        return;
    }
    if (N >= TopSlot) {
        N = TopSlot;
        // The store is full only when the top slot already holds a live position; the first record at
        // the top after the owner started counting again just fills it.
        if (FHistTop >= TopSlot) {
            // Advancing the base by one, modulo HistorySlots, turns the ring before the new
            // position is written.
            FHistBase = (FHistBase + 1) % HistorySlots;
        }
    }
    const int Slot = PhysicalSlot(N);
    FHistX[Slot] = FPlayerX;
    FHistY[Slot] = FPlayerY;
    FHistBoxesOnGoals[Slot] = FBoxesOnGoals;
    FHistCells[Slot] = FCells;
    FHistTop = N;
}

// Numbers outside 0 to TopSlot are ignored, and the move count is not part of a slot. Restoring
// slot 1 or slot 0 leaves FHistTop at 0.
void TSokoCore::RestoreHistory(int N)
{
    if (N < 0 || N > TopSlot) {
        return;
    }
    const int Slot = PhysicalSlot(N);
    PutBack(FHistCells[Slot]);
    FPlayerX = FHistX[Slot];
    FPlayerY = FHistY[Slot];
    FBoxesOnGoals = FHistBoxesOnGoals[Slot];
    // The owner counts down after an undo, so the next record goes into this slot again.
    FHistTop = std::max(N - 1, 0);
}
