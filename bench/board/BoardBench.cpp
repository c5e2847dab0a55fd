// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Micro-benchmarks of the board: loading, stepping, the history store and painting.
// Targets: a step under 0.1 ms; recording on a full history store within 2x of an empty one.

#include "Sokoban.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

// An open room: the player walks left and right without ever winning.
const LevelRows kRoom = {
    "#########################", "#########################", "#########################",
    "####                 ####", "####  $    .     $   ####", "####                 ####",
    "####        @        ####", "####                 ####", "####  .    $     .   ####",
    "####                 ####", "#########################", "#########################",
    "#########################", "#########################", "#########################",
    "#########################", "#########################", "#########################",
    "#########################", "#########################",
};

void BM_LoadLevel(benchmark::State& State)
{
    TSokoCore Core;
    for (auto _ : State) {
        Core.LoadLevel(kRoom);
        benchmark::DoNotOptimize(Core.Cells().data());
    }
}
BENCHMARK(BM_LoadLevel);

void BM_StepCore(benchmark::State& State)
{
    TSokoCore Core;
    Core.LoadLevel(kRoom);
    TDirection Next = drLeft;
    for (auto _ : State) {
        benchmark::DoNotOptimize(Core.Step(Next));
        Next = Next == drLeft ? drRight : drLeft;
    }
}
BENCHMARK(BM_StepCore);

// A key press on a shown board: the owner's key event, the step and its repaint requests.
void BM_StepWithRepaintRequests(benchmark::State& State)
{
    TSoko Board;
    Board.show();
    Board.LoadLevel(kRoom);
    QCoreApplication::processEvents();
    QKeyEvent Left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent Right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    bool GoLeft = true;
    for (auto _ : State) {
        QApplication::sendEvent(&Board, GoLeft ? &Left : &Right);
        GoLeft = !GoLeft;
    }
    State.counters["moves"] = Board.Moves();
}
BENCHMARK(BM_StepWithRepaintRequests);

void BM_RecordHistoryEmptyStore(benchmark::State& State)
{
    auto Core = std::make_unique<TSokoCore>();
    Core->LoadLevel(kRoom);
    int n = 0;
    for (auto _ : State) {
        n = n % 999 + 1; // the store never fills
        Core->RecordHistory(n);
    }
}
BENCHMARK(BM_RecordHistoryEmptyStore);

void BM_RecordHistoryFullStore(benchmark::State& State)
{
    auto Core = std::make_unique<TSokoCore>();
    Core->LoadLevel(kRoom);
    for (int n = 1; n <= TSokoCore::TopSlot; ++n) {
        Core->RecordHistory(n);
    }
    for (auto _ : State) {
        Core->RecordHistory(TSokoCore::TopSlot); // every record drops the oldest position
    }
}
BENCHMARK(BM_RecordHistoryFullStore);

// Undo on a shown board: the slot goes back and the changed cells are invalidated.
void BM_RestoreHistory(benchmark::State& State)
{
    TSoko Board;
    Board.show();
    Board.LoadLevel(kRoom);
    Board.RecordHistory(1);
    QKeyEvent Left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        QApplication::sendEvent(&Board, &Left);
    }
    Board.RecordHistory(2);
    int n = 1;
    for (auto _ : State) {
        Board.RestoreHistory(n); // alternates between two different positions
        n = 3 - n;
    }
}
BENCHMARK(BM_RestoreHistory);

void BM_FullPaintOffscreen(benchmark::State& State)
{
    TSoko Board;
    Board.LoadLevel(kRoom);
    QImage Image(Board.size(), QImage::Format_RGB32);
    for (auto _ : State) {
        Board.render(&Image);
        benchmark::DoNotOptimize(Image.constBits());
    }
}
BENCHMARK(BM_FullPaintOffscreen);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
