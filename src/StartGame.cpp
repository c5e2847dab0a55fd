// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartGame.h"

#include "Lista.h"
#include "Soko1.h"

#include <QApplication>

int RunGame(QApplication& App, const TStartWatch& Watch)
{
    const auto Step = [&](const char* Name) {
        if (Watch.Step)
            Watch.Step(Name);
    };
    TForm1 Form1(nullptr, {}, Watch.Creating);
    Step("main window's start-up");
    Form1.show();
    Step("main window shown");
    // The main window owns the play-list window and shows it from its music and list buttons.
    auto* FLista = new TFLista(Form1.Musica, Form1.MediaPlayer1, Form1.Language, &Form1,
                               TFLista::TControls::OnFirstShow);
    Form1.SetPlayList(FLista);
    Step("play-list window");
    const int Result = App.exec();
    Form1.MediaPlayer1->Close();
    return Result;
}
