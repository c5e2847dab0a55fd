// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The game's command line: --help and --version, and Qt's own options (-platform, -style, -reverse, ...),
// which QApplication takes for itself. It is read before QApplication exists, so that --help and --version
// answer in a terminal without a display, and no window opens when the program stops here.

// What the program answers instead of starting the game: the text, where it goes and the exit status.
struct TCommandLineAnswer
{
    QString Text;
    bool ToStandardError = false;
    int ExitStatus = 0;
};

// The answer to Arguments (the program's name first), or nothing when the game should start.
// --help and --version answer with status 0; an unknown option, a Qt option without its value or any
// other argument gives the reason and the usage on standard error, with status 2.
std::optional<TCommandLineAnswer> ParseCommandLine(const QStringList& Arguments);

// Reads the program's own arguments, prints the answer if there is one and returns its exit status;
// nothing when the game should start. Call it before QApplication is made.
std::optional<int> AnswerCommandLine(int Argc, char** Argv);

// Gives the running application its version and its desktop-entry id, so the window manager matches the
// window to the menu entry and its icon. Call it once QApplication exists.
void DescribeApplication();
