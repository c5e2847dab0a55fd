// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorBox.h"

#include "LangText.h"

#include <QDialog>
#include <QMessageBox>

// A full stop is added only when the last character's code is above '.': "Level 3" becomes "Level
// 3.", while text ending in '!', ')' or '.', and empty text, stay as they are.
QString ErrorBoxText(const QString& Text)
{
    if (!Text.isEmpty() && Text.back() > u'.')
        return Text + u'.';
    return Text;
}

QString ExceptionText(const std::exception& Error)
{
    return QString::fromUtf8(Error.what());
}

QString ExceptionText(const std::exception_ptr& Error)
{
    if (!Error)
        return QString();
    try {
        // Rethrowing is how the stored exception's type is reached; anything not derived from
        // std::exception gives empty text.
        std::rethrow_exception(Error);
    } catch (const std::exception& Raised) {
        return ExceptionText(Raised);
    } catch (...) {
        return QString();
    }
}

void ShowErrorBox(QWidget* Parent, const QString& Text)
{
    QMessageBox Box(QMessageBox::Critical, ApplicationTitle.toString(), ForDisplay(ErrorBoxText(Text)),
                    QMessageBox::Ok, Parent);
    ExecModal(Box);
}

int ExecModal(QDialog& Dialog)
{
    const int Result = Dialog.exec();
    // The parent's top-level window is activated again only while it is visible, so a hidden owner
    // is not raised.
    if (QWidget* Owner = Dialog.parentWidget())
        if (Owner->window()->isVisible())
            Owner->window()->activateWindow();
    return Result;
}
