// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Soko1.h"

#include <exception>

// The main window's languages: the language at start-up, the switch with the flags, and the texts.

namespace {

const QString Linguagem = QStringLiteral("Linguagem");

} // namespace

std::exception_ptr TForm1::StartLanguage()
{
    Language = QStringLiteral("PT");
    std::exception_ptr NotStored;
    try {
        if (Reg1->HasValue(Linguagem))
            Language = Reg1->ReadText(Linguagem);
        else
            NotStored = Failure([this] { Reg1->WriteText(Linguagem, QStringLiteral("PT")); });
    } catch (...) {
        // A store that cannot be read ends start-up here, but the window still speaks Portuguese.
        ShowFlags();
        ShowTexts(false);
        throw;
    }
    if (Language != u"PT" && Language != u"UK")
        Language = QStringLiteral("PT");
    ShowFlags();
    const std::exception_ptr NotStoredBack = Failure([this] { MudarLinguagem(Language, false); });
    return NotStored ? NotStored : NotStoredBack;
}

void TForm1::MudarLinguagem(const QString& Code, bool PlayList)
{
    Language = Code == u"PT" ? QStringLiteral("PT") : QStringLiteral("UK");
    // A failed write is reported once the texts are on screen: the controls never stay blank, nor in the
    // language that is no longer in force.
    std::exception_ptr WriteFailed;
    try {
        Reg1->WriteText(Linguagem, Language);
    } catch (...) {
        WriteFailed = std::current_exception();
    }
    ShowTexts(PlayList);
    if (WriteFailed)
        std::rethrow_exception(WriteFailed);
}

void TForm1::ShowFlags()
{
    // The visible flag is the one of the language the player can switch to.
    bPT->setHidden(IsPortuguese(Language));
    bUK->setHidden(!IsPortuguese(Language));
}

void TForm1::ShowTexts(bool PlayList)
{
    // Every caption and hint that follows the language, and the rules on the help panel.
    FTexts.Apply(Language);
    if (PlayList && FPlayList)
        FPlayList->ApplyLanguage(Language);
}

void TForm1::bPTClick()
{
    bPT->hide();
    bUK->show();
    MudarLinguagem(QStringLiteral("PT"), true);
}

void TForm1::bUKClick()
{
    bUK->hide();
    bPT->show();
    MudarLinguagem(QStringLiteral("UK"), true);
}
