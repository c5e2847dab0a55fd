// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "LangText.h"
#include "StartGame.h"

#include <QApplication>

// Answers the command line first and exits with its status when it gives one; otherwise names the
// application, describes it and runs the game until its event loop ends.
int main(int argc, char** argv)
{
    if (const std::optional<int> Status = AnswerCommandLine(argc, argv))
        return *Status;
    QApplication App(argc, argv);
    QApplication::setApplicationName(ApplicationTitle.toString());
    DescribeApplication();
    return RunGame(App);
}
