// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HandlerGate.h"

namespace {

// The handlers all run on the thread of the windows; so does every wait that holds them.
int Holds = 0;

} // namespace

bool HandlersHeld()
{
    return Holds > 0;
}

THoldHandlers::THoldHandlers()
{
    ++Holds;
}

THoldHandlers::~THoldHandlers()
{
    --Holds;
}
