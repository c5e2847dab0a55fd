// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Levels.h"
#include "TextError.h"

#include <QString>
#include <array>
#include <optional>
#include <stdexcept>

class TEasyReg;

// Text that should hold a whole number but does not.
class EConvertError : public ETextError
{
public:
    using ETextError::ETextError;
};

// The whole number a decimal text holds (blanks around it allowed, an optional sign). Raises EConvertError
// "'abc' is not a valid integer value" for anything else, also for a number outside 32 bits.
int StrToInt(const QString& Text);

// What start-up needs from the stored progress.
struct TLoadedProgress
{
    QString StartLevelText; // the lowest unsolved level, "0" when none is left
    bool Completed = false; // the whole collection was solved in an earlier run
};

// What a win leads to.
struct TSolvedLevel
{
    QString NextLevelText; // the lowest unsolved level, "0" when none is left
    bool AllSolved = false;
};

// Which levels the player has solved, kept in the settings store between runs, and how many keys were
// pressed. The game always offers the lowest-numbered unsolved level next.
//
// Stored values (all text): NiveisF (one flag character per level, "1" solved, "0" not), Completo ("1" once
// the whole collection was solved; only its first character counts), Clicks (the key count), and the
// write-only Nivel (the level offered after a win), NivelMax (the highest level reached since New game) and
// NivelSeguinte. Any store failure propagates at the step where it happens; what was done before stays done.
class TProgress
{
public:
    explicit TProgress(TEasyReg& Reg);

    // Start-up: reads NiveisF, Completo and Clicks in that order, writing each one's starting value when
    // absent. A NiveisF shorter than the collection leaves the levels past its end unsolved; a longer one has
    // its extra characters ignored. A Clicks that is not a whole number raises EConvertError, ClickCount
    // staying 0; StartLevelText() still tells the level to start with.
    TLoadedProgress LoadProgress();
    // The start level LoadProgress found, as soon as it has the flags: the lowest unsolved level, "0" when
    // none is left. "0" before any load and while a load has not got that far, so after a failed start-up
    // the window can still tell which level comes next.
    const QString& StartLevelText() const { return FStartLevelText; }
    // After a win: flags the level LevelText names as solved and stores NiveisF, exactly one flag per level.
    // Raises EConvertError when LevelText is not a number and std::out_of_range when it names no level,
    // in both cases before anything changes.
    //
    // Another copy of the game may run at the same time. Before writing, and under the store's lock, the
    // record takes in what the other copy changed in NiveisF since this one last read or wrote it: the levels
    // it solved, and the flags its New game cleared. A flag this copy changed itself since then (above all
    // the level just won) keeps this copy's value. A stored NiveisF that cannot be read as text counts as
    // absent: this copy's flags replace it. When the lock cannot be had within a few seconds the win is not
    // stored: TEasyRegException "Erro: Valor não criado", the level still flagged in memory.
    TSolvedLevel MarkSolved(const QString& LevelText);
    // New game: every level unsolved, counters back to 0; writes NiveisF, Completo, NivelSeguinte, Clicks.
    void ResetProgress();

    // The lowest level whose flag is exactly "0"; any other flag counts as solved here.
    std::optional<int> NextUnsolved() const;
    // True when the flag of Level is exactly "1"; a level outside the collection is not solved.
    bool IsSolved(int Level) const;

    // The rest of a win, for the main window to call after its message: when every level is solved,
    // Completo "1"; otherwise Nivel = LevelText and, when MaxLevel is below that level, NivelMax too.
    void WriteCompleted();
    void WriteNextLevel(const QString& LevelText);

    // One key pressed on the board; the count reaches the store with SaveClickCount (at closing).
    void CountKey() { ++FClickCount; }
    void SaveClickCount();

    const std::array<QString, LevelCount>& SolvedFlags() const { return FSolvedFlags; }
    const QString& SolvedText() const { return FSolvedText; }
    int ClickCount() const { return FClickCount; }
    int MaxLevel() const { return FMaxLevel; }

private:
    void ClearFlags();
    void RebuildSolvedText();
    void TakeInOtherCopies(int Won);

    TEasyReg& FReg;
    std::array<QString, LevelCount> FSolvedFlags;
    QString FSolvedText;
    // NiveisF as this copy last read or wrote it: what tells another copy's changes from this one's.
    QString FStoredText;
    QString FStartLevelText = QStringLiteral("0");
    int FClickCount = 0;
    int FMaxLevel = 0;
};
