// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Micro-benchmark of the main window: one key on the board with everything the window does for it (a
// history slot, the move count in the status bar, the key count) and the board's own step and repaints.
// Target: under 0.1 ms of CPU per key.

#include "Soko1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_KeyWithStatusBar(benchmark::State& State)
{
    TForm1 Form;
    Form.show();
    Form.Timer1->stop();
    Form.Timer2->stop();
    // Level 1: the player walks up and down a free column without ever winning.
    Form.NivelN->SetText(QStringLiteral("1"));
    Form.NivelNChange();
    QCoreApplication::processEvents();
    QKeyEvent Up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent Down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    bool GoUp = true;
    for (auto _ : State) {
        QApplication::sendEvent(Form.Soko1, GoUp ? &Up : &Down);
        GoUp = !GoUp;
        if (State.iterations() % 256 == 0) {
            // Paint what was asked for now and then, as the event loop would.
            State.PauseTiming();
            QCoreApplication::processEvents();
            State.ResumeTiming();
        }
    }
    State.counters["moves"] = Form.Soko1->Moves();
    State.counters["history"] = Form.Game().HistoryIndex;
}
BENCHMARK(BM_KeyWithStatusBar);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark's own settings, never the player's.
    QTemporaryDir Settings;
    qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
