// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "LangText.h"
#include "Lista.h"
#include "Soko1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (const std::optional<int> Status = AnswerCommandLine(argc, argv))
        return *Status;
    QApplication App(argc, argv);
    QApplication::setApplicationName(ApplicationTitle.toString());
    DescribeApplication();

    // The main window runs its start-up while it is made, and shows itself once that is done.
    TForm1 Form1;
    Form1.show();
    // The play-list window comes next, hidden and empty, in the language start-up chose; the main window
    // owns it and shows it from its music and list buttons. Its controls are made when it is first shown.
    auto* FLista = new TFLista(Form1.Musica, Form1.MediaPlayer1, Form1.Language, &Form1,
                               TFLista::TControls::OnFirstShow);
    Form1.SetPlayList(FLista);
    const int Result = App.exec();
    // Music that still plays ends with the program.
    Form1.MediaPlayer1->Close();
    return Result;
}
