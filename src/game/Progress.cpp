// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Progress.h"

#include "EasyReg.h"

namespace {

const QString Unsolved = QStringLiteral("0");
const QString Solved = QStringLiteral("1");
const QString SolvedLevels = QStringLiteral("NiveisF");

// The flag of level n in a stored NiveisF; a level past the end of a short text is unsolved.
QString FlagAt(const QString& Text, int n)
{
    return n < Text.size() ? QString(Text.at(n)) : Unsolved;
}

} // namespace

int StrToInt(const QString& Text)
{
    bool Ok = false;
    const int Value = Text.toInt(&Ok, 10);
    if (!Ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return Value;
}

TProgress::TProgress(TEasyReg& Reg) : FReg(Reg)
{
    ClearFlags();
    FStoredText = FSolvedText;
}

void TProgress::ClearFlags()
{
    FSolvedFlags.fill(Unsolved);
    FSolvedText = QString(LevelCount, u'0');
}

void TProgress::RebuildSolvedText()
{
    QString Text;
    Text.reserve(LevelCount);
    for (const QString& Flag : FSolvedFlags)
        Text += Flag;
    FSolvedText = Text;
}

TLoadedProgress TProgress::LoadProgress()
{
    ClearFlags();
    FStartLevelText = Unsolved;
    FClickCount = 0;
    FMaxLevel = LevelCount;

    if (FReg.HasValue(SolvedLevels))
        FSolvedText = FReg.ReadText(SolvedLevels);
    else
        FReg.WriteText(SolvedLevels, FSolvedText);
    FStoredText = FSolvedText;

    // A stored text shorter than the collection: the levels past its end have never been solved.
    for (int n = 0; n < LevelCount; ++n)
        FSolvedFlags[n] = FlagAt(FSolvedText, n);

    // Known from here on, even if reading Completo or Clicks fails below.
    FStartLevelText = QString::number(NextUnsolved().value_or(0));
    TLoadedProgress Result;
    Result.StartLevelText = FStartLevelText;

    QString CompletedText = Unsolved;
    if (FReg.HasValue(QStringLiteral("Completo")))
        CompletedText = FReg.ReadText(QStringLiteral("Completo"));
    else
        FReg.WriteText(QStringLiteral("Completo"), Unsolved);
    Result.Completed = CompletedText.startsWith(u'1');

    if (FReg.HasValue(QStringLiteral("Clicks")))
        FClickCount = StrToInt(FReg.ReadText(QStringLiteral("Clicks")));
    else
        FReg.WriteText(QStringLiteral("Clicks"), Unsolved);

    return Result;
}

TSolvedLevel TProgress::MarkSolved(const QString& LevelText)
{
    const int Level = StrToInt(LevelText);
    if (Level < 0 || Level >= LevelCount)
        throw std::out_of_range(QStringLiteral("Level %1 is not in the collection (0 to %2)")
                                    .arg(Level)
                                    .arg(LevelCount - 1)
                                    .toStdString());

    FSolvedFlags[Level] = Solved;
    {
        // Read, merge and write as one step for any other copy of the game.
        const TEasyRegLock Lock(FReg);
        if (!Lock.Locked())
            throw TEasyRegException(QString::fromUtf8("Erro: Valor não criado"));
        TakeInOtherCopies(Level);
        RebuildSolvedText();
        FReg.WriteText(SolvedLevels, FSolvedText);
        FStoredText = FSolvedText;
    }

    TSolvedLevel Result;
    const std::optional<int> Next = NextUnsolved();
    Result.NextLevelText = QString::number(Next.value_or(0));
    Result.AllSolved = !Next.has_value();
    return Result;
}

// Two copies of the game share one store. A flag that this copy has not changed since it last read or wrote
// NiveisF follows the stored one, so a level another copy solved becomes solved here too, and a New game
// in another copy clears here the levels solved before it, instead of having them written back. A flag this
// copy changed keeps its value: the level just won, and any win whose write failed earlier. When NiveisF is
// absent, or stored in a form that cannot be read as text (a hand edit with a comma makes it a list),
// nothing is taken in and this copy's flags are written as they are: the win's write replaces it, and a
// stored value that cannot be read must never keep a win from being stored.
void TProgress::TakeInOtherCopies(int Won)
{
    if (!FReg.HasValue(SolvedLevels))
        return;
    QString Stored;
    try {
        Stored = FReg.ReadText(SolvedLevels);
    } catch (const TEasyRegException&) {
        throw; // the store's own refusals
    } catch (const ERegistryException&) {
        // Not text, or the file could not be read just now; the write that follows says so if it still
        // cannot be.
        return;
    }
    for (int n = 0; n < LevelCount; ++n)
        if (n != Won && FSolvedFlags[n] == FlagAt(FStoredText, n))
            FSolvedFlags[n] = FlagAt(Stored, n);
}

void TProgress::ResetProgress()
{
    FClickCount = 0;
    ClearFlags();
    FReg.WriteText(SolvedLevels, FSolvedText);
    FStoredText = FSolvedText;
    FReg.WriteText(QStringLiteral("Completo"), Unsolved);
    FReg.WriteText(QStringLiteral("NivelSeguinte"), Unsolved);
    FReg.WriteText(QStringLiteral("Clicks"), Unsolved);
    FMaxLevel = 0;
}

std::optional<int> TProgress::NextUnsolved() const
{
    for (int n = 0; n < LevelCount; ++n)
        if (FSolvedFlags[n] == Unsolved)
            return n;
    return std::nullopt;
}

bool TProgress::IsSolved(int Level) const
{
    return Level >= 0 && Level < LevelCount && FSolvedFlags[Level] == Solved;
}

void TProgress::WriteCompleted()
{
    FReg.WriteText(QStringLiteral("Completo"), Solved);
}

void TProgress::WriteNextLevel(const QString& LevelText)
{
    const int Level = StrToInt(LevelText);
    FReg.WriteText(QStringLiteral("Nivel"), LevelText);
    if (FMaxLevel < Level) {
        FReg.WriteText(QStringLiteral("NivelMax"), LevelText);
        FMaxLevel = Level;
    }
}

void TProgress::SaveClickCount()
{
    FReg.WriteText(QStringLiteral("Clicks"), QString::number(FClickCount));
}
