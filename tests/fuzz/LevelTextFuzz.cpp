// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the text a player types or pastes into the level box. The input's bytes are read as the
// UTF-8 the keyboard and the clipboard hand over and, when they make whole UTF-16 units, as those units too
// (lone surrogates included), and the level box's parse must agree with a plain reading of its rule: blanks
// around, an optional sign, ASCII digits, a number from 0 to the last level. A level it names is then
// started on a board as the level box's handler does, and its number survives the round trip through the
// text the status bar keeps.

#include "GameClock.h"
#include "Levels.h"
#include "Progress.h"
#include "SokoCore.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[noreturn]] void Fail(const char* What, const QString& Text)
{
    std::fprintf(stderr, "level_text_fuzz: %s for \"%s\" (%lld UTF-16 units)\n", What,
                 Text.toUtf8().constData(), static_cast<long long>(Text.size()));
    std::abort();
}

bool IsBlank(QChar C)
{
    return C == u' ' || (C >= u'\t' && C <= u'\r');
}

// The rule, read plainly: what is left once the ASCII blanks around it are gone is a sign or none, then one
// or more ASCII digits, and their value names a level.
std::optional<int> PlainReading(const QString& Text)
{
    qsizetype From = 0;
    qsizetype To = Text.size();
    while (From < To && IsBlank(Text.at(From)))
        ++From;
    while (To > From && IsBlank(Text.at(To - 1)))
        --To;
    const QStringView Core = QStringView(Text).mid(From, To - From);
    qsizetype i = 0;
    bool Negative = false;
    if (i < Core.size() && (Core.at(i) == u'+' || Core.at(i) == u'-')) {
        Negative = Core.at(i) == u'-';
        ++i;
    }
    if (i == Core.size())
        return std::nullopt;
    long long Value = 0;
    for (; i < Core.size(); ++i) {
        const char16_t C = Core.at(i).unicode();
        if (C < u'0' || C > u'9')
            return std::nullopt;
        Value = std::min<long long>(Value * 10 + (C - u'0'), 1'000'000'000'000LL);
    }
    if (Negative)
        Value = -Value;
    if (Value < 0 || Value >= LevelCount)
        return std::nullopt;
    return static_cast<int>(Value);
}

void Check(const QString& Text)
{
    const std::optional<int> Parsed = ParseLevelText(Text);
    if (Parsed != PlainReading(Text))
        Fail(Parsed ? "the level box takes a text the rule refuses" : "the level box refuses a level number",
             Text);
    if (!Parsed)
        return;
    // What the handler does with it: the level's number as text, read back by the solved marker's timer,
    // and the level on the board.
    if (StrToInt(QString::number(*Parsed)) != *Parsed)
        Fail("the level's number does not survive its text", Text);
    TSokoCore Board;
    Board.LoadLevel(Level(*Parsed));
    if (Board.Solved() || Board.Moves() != 0)
        Fail("a level starts solved or with moves", Text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const char* Bytes = reinterpret_cast<const char*>(Data);
    Check(QString::fromUtf8(Bytes, static_cast<qsizetype>(Size)));
    if (Size % 2 == 0)
        Check(QString(reinterpret_cast<const QChar*>(Data), static_cast<qsizetype>(Size / 2)));
    return 0;
}
