// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QApplication;
class TForm1;

// Who watches the game start: the start-up benchmark marks each step with its time.
struct TStartWatch
{
    // Called once the main window's controls exist, right before its start-up.
    std::function<void(TForm1&)> Creating;
    // Called after each step, with its name.
    std::function<void(const char*)> Step;
};

// The game as the program runs it, in an application already made and described: the main window, which
// runs its start-up while it is made and is then shown; the play-list window, hidden and empty, in the
// language start-up chose, its controls made when it is first shown; then the event loop until the main
// window closes, and the music that still plays ends with it. Gives the application's exit status.
int RunGame(QApplication& App, const TStartWatch& Watch = {});
