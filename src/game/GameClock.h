// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTime>
#include <optional>

// Small rules of the main window that need no window: reading a typed level number and the time shown in
// the status bar.

// The level a text in the level box names: a whole decimal number from 0 to 1775, blanks around it and a
// sign allowed ("007" is 7). Nothing for any other text (empty, not a number, negative, too large).
std::optional<int> ParseLevelText(const QString& Text);

// A time of day as a fraction of a day, from 0 up to but excluding 1.
double TimeOfDay(const QTime& Time);
// The system's time of day, as TimeOfDay gives it.
double CurrentTimeOfDay();

// The elapsed time shown for a level started at Start (a time of day, 0 when no level was started), as
// "hh:mm:ss". A level started before midnight keeps counting after it: the difference wraps around a day.
QString ElapsedText(double Now, double Start);
