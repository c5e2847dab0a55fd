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

void BM_LoadLevel(benchmark::State& state)
{
    TSokoCore core;
    for (auto _ : state) {
        core.LoadLevel(kRoom);
        benchmark::DoNotOptimize(core.Cells().data());
    }
}
BENCHMARK(BM_LoadLevel);

void BM_StepCore(benchmark::State& state)
{
    TSokoCore core;
    core.LoadLevel(kRoom);
    TDirection next = drLeft;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core.Step(next));
        next = next == drLeft ? drRight : drLeft;
    }
}
BENCHMARK(BM_StepCore);

// A key press on a shown board: the owner's key event, the step and its repaint requests.
void BM_StepWithRepaintRequests(benchmark::State& state)
{
    TSoko board;
    board.show();
    board.LoadLevel(kRoom);
    QCoreApplication::processEvents();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    bool goLeft = true;
    for (auto _ : state) {
        QApplication::sendEvent(&board, goLeft ? &left : &right);
        goLeft = !goLeft;
    }
    state.counters["moves"] = board.Moves();
}
BENCHMARK(BM_StepWithRepaintRequests);

void BM_RecordHistoryEmptyStore(benchmark::State& state)
{
    auto core = std::make_unique<TSokoCore>();
    core->LoadLevel(kRoom);
    int n = 0;
    for (auto _ : state) {
        n = n % 999 + 1; // the store never fills
        core->RecordHistory(n);
    }
}
BENCHMARK(BM_RecordHistoryEmptyStore);

void BM_RecordHistoryFullStore(benchmark::State& state)
{
    auto core = std::make_unique<TSokoCore>();
    core->LoadLevel(kRoom);
    for (int n = 1; n <= TSokoCore::TopSlot; ++n) {
        core->RecordHistory(n);
    }
    for (auto _ : state) {
        core->RecordHistory(TSokoCore::TopSlot); // every record drops the oldest position
    }
}
BENCHMARK(BM_RecordHistoryFullStore);

// Undo on a shown board: the slot goes back and the changed cells are invalidated.
void BM_RestoreHistory(benchmark::State& state)
{
    TSoko board;
    board.show();
    board.LoadLevel(kRoom);
    board.RecordHistory(1);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        QApplication::sendEvent(&board, &left);
    }
    board.RecordHistory(2);
    int n = 1;
    for (auto _ : state) {
        board.RestoreHistory(n); // alternates between two different positions
        n = 3 - n;
    }
}
BENCHMARK(BM_RestoreHistory);

void BM_FullPaintOffscreen(benchmark::State& state)
{
    TSoko board;
    board.LoadLevel(kRoom);
    QImage image(board.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        board.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullPaintOffscreen);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
