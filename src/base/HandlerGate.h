// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's handlers run one at a time. A handler that waits for something outside the game (a music file
// to open, a sound to end) runs the event loop while it waits, so that the window keeps painting; meanwhile
// it holds the handlers, and a timer tick or a key that arrives then runs no handler of the game inside the
// one that waits: the windows skip it. (A modal box is another matter: the timers go on ticking while it is
// open, as the player expects of a message.)

// True while a wait holds the handlers.
bool HandlersHeld();

// Holds the handlers for as long as it lives. Holds nest.
class THoldHandlers
{
public:
    THoldHandlers();
    ~THoldHandlers();
    THoldHandlers(const THoldHandlers&) = delete;
    THoldHandlers& operator=(const THoldHandlers&) = delete;
};
