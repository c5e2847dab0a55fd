// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "HandlerGate.h"

#include <QString>
#include <exception>
#include <utility>

class QDialog;
class QWidget;

// The game's handlers let failures propagate; the window that runs a handler reports what ended it in the
// application's error box and goes on.

// The error box: a stop icon, the application's title, the text with a full stop appended when its last
// character sorts after ".", and an OK button. Modal.
void ShowErrorBox(QWidget* Parent, const QString& Text);
// Runs a modal dialog, then gives the keyboard back to the window it belongs to, where the control that had
// the focus before takes it again (also where the windowing system does not do so by itself).
int ExecModal(QDialog& Dialog);
// The text an error box shows for Text.
QString ErrorBoxText(const QString& Text);
// The message of an exception: our own keep UTF-8 text.
QString ExceptionText(const std::exception& Error);
// The same for a failure kept for later; empty for none, or for one that is no std::exception.
QString ExceptionText(const std::exception_ptr& Error);

// Runs one handler; an exception ends it and is shown in the error box. True when it ran to its end. While
// another handler waits with the handlers held (HandlerGate.h), it runs nothing and gives false.
template <typename THandler> bool RunHandler(QWidget* Parent, THandler&& Handler)
{
    if (HandlersHeld())
        return false;
    try {
        std::forward<THandler>(Handler)();
        return true;
    } catch (const std::exception& Error) {
        ShowErrorBox(Parent, ExceptionText(Error));
    }
    return false;
}
