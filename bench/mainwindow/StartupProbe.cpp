// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts like the game (the main window, then the hidden play-list window, made as src/main.cpp makes them)
// and ends at the first paint of the board: bench/startup.sh times whole runs of it against the floor
// (StartupFloor.cpp). Options in FirstPaint.h.

#include "FirstPaint.h"
#include "LangText.h"
#include "Lista.h"
#include "Soko1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    TFirstPaint Watch(argc, argv);
    QApplication App(argc, argv);
    QApplication::setApplicationName(ApplicationTitle.toString());
    Watch.Mark("application");
    TForm1 Form1(nullptr, {}, [&](TForm1& Made) {
        Watch.Mark("main window's controls");
        Watch.Watch(Made.Soko1, "first paint of the board");
    });
    Watch.Mark("main window's start-up");
    Form1.show();
    Watch.Mark("main window shown");
    auto* FLista = new TFLista(Form1.Musica, Form1.MediaPlayer1, Form1.Language, &Form1,
                               TFLista::TControls::OnFirstShow);
    Form1.SetPlayList(FLista);
    Watch.Mark("play-list window");
    const int Result = App.exec();
    Form1.MediaPlayer1->Close();
    return Result;
}
