// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameClock.h"

#include "Levels.h"

#include <cmath>

namespace {

constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;

} // namespace

std::optional<int> ParseLevelText(const QString& Text)
{
    // Qt's reading of a number stops at a NUL character, which would make "12", a NUL and anything after it
    // name level 12.
    if (Text.contains(QChar::Null))
        return std::nullopt;
    bool Ok = false;
    const int Level = Text.toInt(&Ok, 10);
    if (!Ok || Level < 0 || Level >= LevelCount)
        return std::nullopt;
    return Level;
}

double TimeOfDay(const QTime& Time)
{
    return Time.msecsSinceStartOfDay() / double(MSecsPerDay);
}

double CurrentTimeOfDay()
{
    return TimeOfDay(QTime::currentTime());
}

QString ElapsedText(double Now, double Start)
{
    // Rounded to the millisecond, then whole seconds, as a clock shows them; past midnight the difference
    // is negative and wraps around the day.
    qint64 Milliseconds = std::llround((Now - Start) * MSecsPerDay) % MSecsPerDay;
    if (Milliseconds < 0)
        Milliseconds += MSecsPerDay;
    const qint64 Seconds = Milliseconds / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(Seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(Seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(Seconds % 60, 2, 10, QLatin1Char('0'));
}
