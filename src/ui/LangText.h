// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// Texts in the game's two languages, as both windows keep them.
//
// Texts keep their line breaks as single carriage returns (code 13) and their trailing blanks: button
// captions are padded to one length per language and window. Turn the carriage returns into line breaks only
// where a text goes on screen (ForDisplay).

// A language code is "PT" or "UK" once start-up has checked the stored one. Every choice of a text compares
// the code with "PT"; anything else means English.
inline bool IsPortuguese(QStringView Language)
{
    return Language == u"PT";
}

// One text in both languages.
struct TLangText
{
    QStringView PT;
    QStringView UK;

    // The text for a language code.
    QString Pick(QStringView Language) const { return In(IsPortuguese(Language)); }
    QString In(bool Portuguese) const { return (Portuguese ? PT : UK).toString(); }
};

// The caption and the hint of a button.
struct TButtonTexts
{
    TLangText Caption;
    TLangText Hint;
};

// The program's title: the main window's, and that of every box it opens.
inline constexpr QStringView ApplicationTitle = u"Zelmor Sokoban";

// A text as a widget shows it: each carriage return becomes a line break (Qt breaks no line on a lone CR).
QString ForDisplay(QStringView Text);
