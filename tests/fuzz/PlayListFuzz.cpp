// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the play-list reader: any bytes as a .ZPL file.
//
// Checks, besides the sanitizers' own: the reader splits lines exactly as a plain reference does; every entry
// it keeps names an existing file; every line's bytes come back from the name they decode to; and rows
// written by the writer read back byte for byte.

#include "../support/PlayListLines.h"
#include "FileNameBytes.h"
#include "PlayListFile.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool Condition, const char* What)
{
    if (!Condition) {
        std::fprintf(stderr, "check failed: %s\n", What);
        std::abort();
    }
}

std::vector<TLine> ReaderLines(const QByteArray& Bytes)
{
    const TReadLines Read = ReadLines(Bytes);
    Check(Read.EndStays, "the end stays the end");
    return Read.Lines;
}

// The same rules, written the plain way, on the whole text at once.
std::vector<TLine> ReferenceLines(const QByteArray& Bytes)
{
    std::vector<TLine> Lines;
    qsizetype Pos = 0;
    while (Pos < Bytes.size() && Bytes[Pos] != 26) {
        const qsizetype LineFeed = Bytes.indexOf('\n', Pos);
        const qsizetype End = LineFeed < 0 ? Bytes.size() : LineFeed;
        QByteArray Text = Bytes.mid(Pos, End - Pos);
        if (LineFeed >= 0 && Text.endsWith('\r'))
            Text.chop(1);
        const bool Overlong = Text.size() > TPlayListReader::MaxLineBytes;
        Lines.push_back({Text.left(TPlayListReader::MaxLineBytes), Overlong});
        Pos = LineFeed < 0 ? Bytes.size() : LineFeed + 1;
    }
    return Lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));

    const std::vector<TLine> Lines = ReaderLines(Bytes);
    Check(Lines == ReferenceLines(Bytes), "the reader splits lines as the reference does");

    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    for (const QString& Entry : ReadPlayList(Buffer, QStringLiteral("/nonexistent-base")))
        Check(IsFileAt(Entry), "every entry names an existing file");

    // Rows as the window holds them (no line feeds, none starting with the end mark, none longer than the
    // longest line) survive a round trip, whatever their bytes.
    std::vector<QByteArray> Kept;
    QStringList Rows;
    for (const TLine& Line : Lines) {
        const QString Row = DecodeFileName(Line.Text);
        Check(EncodeFileName(Row) == Line.Text, "a line's bytes come back from its name");
        if (!Line.Overlong && !Line.Text.startsWith('\x1A')) {
            Kept.push_back(Line.Text);
            Rows.append(Row);
        }
    }
    if (!Rows.isEmpty()) {
        const std::vector<TLine> Back = ReaderLines(PlayListBytes(Rows));
        Check(Back.size() == Kept.size(), "as many rows back as written");
        for (size_t I = 0; I < Back.size(); ++I)
            Check(Back[I].Text == Kept[I] && !Back[I].Overlong, "each row back byte for byte");
    }
    return 0;
}
