// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.left(60).toStdString() << (Text.size() > 60 ? "...\"" : "\"");
}

inline void PrintTo(const QStringList& Texts, std::ostream* Out)
{
    *Out << '[';
    for (const QString& Text : Texts) {
        PrintTo(Text, Out);
        *Out << ' ';
    }
    *Out << ']';
}
