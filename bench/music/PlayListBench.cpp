// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Micro-benchmarks of play-list files: splitting lines, and reading a list whose every line is looked up in
// the file system. Target: a 100 MB list of nonsense is read in seconds, not minutes, and in little memory.

#include "PlayListFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Megabytes of lines of the given length (line end included).
QByteArray Lines(qsizetype Megabytes, qsizetype LineLength)
{
    QByteArray Line(LineLength - 2, 'p');
    Line.prepend('/');
    Line += "\r\n";
    return Line.repeated(Megabytes * 1024 * 1024 / LineLength);
}

void BM_SplitLines(benchmark::State& State)
{
    const QByteArray Bytes = Lines(16, State.range(0));
    for (auto _ : State) {
        QBuffer Buffer;
        Buffer.setData(Bytes);
        Buffer.open(QIODevice::ReadOnly);
        TPlayListReader Reader(Buffer);
        QByteArray Line;
        qsizetype Count = 0;
        while (Reader.ReadLine(Line))
            ++Count;
        benchmark::DoNotOptimize(Count);
    }
    State.SetBytesProcessed(State.iterations() * Bytes.size());
}
BENCHMARK(BM_SplitLines)->Arg(8)->Arg(64)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Every line names a missing file: each costs one look-up.
void BM_ReadMissingEntries(benchmark::State& State)
{
    QTemporaryDir Temp;
    const QString File = Temp.filePath("list.ZPL");
    {
        QFile Out(File);
        Out.open(QIODevice::WriteOnly);
        Out.write(Lines(State.range(0), 64));
    }
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadPlayList(File));
    State.SetBytesProcessed(State.iterations() * State.range(0) * 1024 * 1024);
}
BENCHMARK(BM_ReadMissingEntries)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worst case for look-ups: 100 MB of two-byte lines, each naming a (missing) relative file.
void BM_ReadShortLines(benchmark::State& State)
{
    QTemporaryDir Temp;
    const QString File = Temp.filePath("list.ZPL");
    {
        QFile Out(File);
        Out.open(QIODevice::WriteOnly);
        Out.write(QByteArray("x\n").repeated(50 * 1024 * 1024));
    }
    for (auto _ : State)
        benchmark::DoNotOptimize(ReadPlayList(File));
}
BENCHMARK(BM_ReadShortLines)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
