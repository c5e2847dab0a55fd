// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts as the game starts (RunGame, src/StartGame.h) and ends at the first paint of the board:
// bench/startup.sh times whole runs of it against the floor (StartupFloor.cpp). Options in FirstPaint.h.

#include "FirstPaint.h"
#include "LangText.h"
#include "Soko1.h"
#include "StartGame.h"

#include <QApplication>

int main(int argc, char** argv)
{
    TFirstPaint Watch(argc, argv);
    QApplication App(argc, argv);
    QApplication::setApplicationName(ApplicationTitle.toString());
    Watch.Mark("application");
    return RunGame(App, {[&](TForm1& Made) {
                             Watch.Mark("main window's controls");
                             Watch.Watch(Made.Soko1, "first paint of the board");
                         },
                         [&](const char* Step) { Watch.Mark(Step); }});
}
