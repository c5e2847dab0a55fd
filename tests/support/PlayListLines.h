// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlayListFile.h"

#include <QBuffer>
#include <QByteArray>
#include <ostream>
#include <vector>

// One line of a play list as TPlayListReader gives it: its bytes and whether it was longer than it keeps.
struct TLine
{
    QByteArray Text;
    bool Overlong = false;
    bool operator==(const TLine&) const = default;
};

// How a test failure shows a line: its first 40 bytes and its length.
inline void PrintTo(const TLine& Line, std::ostream* Out)
{
    *Out << '"' << Line.Text.left(40).toStdString() << (Line.Text.size() > 40 ? "...\"" : "\"") << " ("
         << Line.Text.size() << (Line.Overlong ? " bytes, overlong)" : " bytes)");
}

// The lines of a play list's bytes, read to the end with TPlayListReader; EndStays tells whether one more
// read after the end still found the end.
struct TReadLines
{
    std::vector<TLine> Lines;
    bool EndStays = true;
};

inline TReadLines ReadLines(const QByteArray& Bytes)
{
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    TPlayListReader Reader(Buffer);
    TReadLines Read;
    QByteArray Line;
    while (Reader.ReadLine(Line))
        Read.Lines.push_back({Line, Reader.Overlong()});
    Read.EndStays = !Reader.ReadLine(Line);
    return Read;
}
