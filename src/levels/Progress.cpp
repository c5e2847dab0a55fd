/*
 * Keeps the solved flags in two forms, one string per level and joined into the NiveisF text, and
 * passes every stored value through TEasyReg as text. LoadProgress fills both forms at start-up.
 * MarkSolved and then WriteCompleted or WriteNextLevel follow a win, SaveClickCount stores the key
 * count, and ResetProgress clears everything. MarkSolved and ResetProgress change memory before
 * they write, so a store failure leaves memory ahead of the store.
 */
#include "Progress.h"

#include "EasyReg.h"

namespace {

const QString Unsolved = QStringLiteral("0");
const QString Solved = QStringLiteral("1");

} // namespace

EConvertError::EConvertError(const QString& Message) : std::runtime_error(Message.toStdString()) {}

QString EConvertError::Message() const
{
    return QString::fromUtf8(what());
}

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
    FClickCount = 0;
    FMaxLevel = LevelCount;

    // Both forms were cleared before this read, so a read that throws leaves every level unsolved.
    // Once read, FSolvedText keeps the stored text as it is, whatever its length, while the array
    // takes one character per level.
    if (FReg.HasValue(QStringLiteral("NiveisF")))
        FSolvedText = FReg.ReadText(QStringLiteral("NiveisF"));
    else
        FReg.WriteText(QStringLiteral("NiveisF"), FSolvedText);

    // A stored text shorter than the collection: the levels past its end have never been solved.
    for (int n = 0; n < LevelCount; ++n)
        FSolvedFlags[n] = n < FSolvedText.size() ? QString(FSolvedText.at(n)) : Unsolved;

    TLoadedProgress Result;
    const std::optional<int> Next = NextUnsolved();
    // For example, flags "110..." give level 2, so "2", and flags with no "0" give "0".
    Result.StartLevelText = QString::number(Next.value_or(0));
    FStartLevelText = Result.StartLevelText;

    QString CompletedText = Unsolved;
    if (FReg.HasValue(QStringLiteral("Completo")))
        CompletedText = FReg.ReadText(QStringLiteral("Completo"));
    else
        FReg.WriteText(QStringLiteral("Completo"), Unsolved);
    Result.Completed = CompletedText.startsWith(u'1');

    // When StrToInt throws here, the flags and Completed have already been worked out, but the
    // result is lost and FClickCount keeps the 0 set at the top.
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

    // The flag is set before the write, so when the store refuses NiveisF the level stays solved
    // in memory.
    FSolvedFlags[Level] = Solved;
    RebuildSolvedText();
    FReg.WriteText(QStringLiteral("NiveisF"), FSolvedText);

    TSolvedLevel Result;
    const std::optional<int> Next = NextUnsolved();
    Result.NextLevelText = QString::number(Next.value_or(0));
    Result.AllSolved = !Next.has_value();
    return Result;
}

// Memory is cleared first. A failing write leaves the later values unwritten and FMaxLevel
// unchanged, since it is reset only after all four writes.
void TProgress::ResetProgress()
{
    FClickCount = 0;
    ClearFlags();
    FReg.WriteText(QStringLiteral("NiveisF"), FSolvedText);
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
    // Converting first makes a non-number throw before Nivel is written. For example, with
    // MaxLevel 3, "5" writes Nivel and NivelMax and raises MaxLevel to 5, and a later "4" writes
    // only Nivel.
    const int Level = StrToInt(LevelText);
    FReg.WriteText(QStringLiteral("Nivel"), LevelText);
    if (FMaxLevel < Level) {
        FReg.WriteText(QStringLiteral("NivelMax"), LevelText);
        FMaxLevel = Level;
    }
}

void TProgress::SaveClickCount()
{
    // The count is written as decimal text, the form LoadProgress reads back with StrToInt.
    FReg.WriteText(QStringLiteral("Clicks"), QString::number(FClickCount));
}
