// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's texts are data that players see word for word: padded captions, single carriage returns,
// the blanks and the spelling they have.

#include "Texts.h"

#include "../support/PaddedCaptions.h"

#include <gtest/gtest.h>

TEST(Texts, CaptionsKeepTheirPadding)
{
    // The nine buttons of the column.
    ExpectPadded({&NovoTexts, &RefazerTexts, &UndoTexts, &GravarNivelTexts, &ReporNivelTexts, &MusicaTexts,
                  &ListaTexts, &AjudaTexts, &SairTexts},
                 9, 8);
    // Trailing blanks are part of the expected caption: "novo" plus five spaces makes nine
    // characters, "restart" plus one makes eight.
    EXPECT_EQ(NovoTexts.Caption.In(true), "novo     ");
    EXPECT_EQ(RefazerTexts.Caption.In(false), "restart ");
    EXPECT_EQ(ListaTexts.Caption.In(false), "playlist");
    EXPECT_EQ(FecharPainelCaption.In(false), "close");
}

TEST(Texts, LineBreaksAreSingleCarriageReturns)
{
    // Sizes count UTF-16 code units of the QString, so accented Portuguese letters count once
    // each.
    EXPECT_EQ(HelpText.PT.size(), 172);
    EXPECT_EQ(HelpText.UK.size(), 140);
    for (QStringView Text : {HelpText.PT, HelpText.UK}) {
        // Three carriage returns split each help text into four lines, with none at the end.
        EXPECT_EQ(Text.count(u'\r'), 3);
        EXPECT_FALSE(Text.contains(u'\n'));
        EXPECT_FALSE(Text.endsWith(u'\r'));
    }
    for (const TLangText* Message : {&AllSolvedMessage, &AlreadySolvedMessage}) {
        EXPECT_EQ(Message->PT.count(u'\r'), 1);
        EXPECT_EQ(Message->UK.count(u'\r'), 1);
    }
    // The double blank before "levels" is expected exactly as it stands.
    EXPECT_TRUE(AllSolvedMessage.UK.startsWith(u"CONGRATULATIONS! You have solved all  levels! \rSelect"));
    EXPECT_TRUE(AllSolvedMessage.PT.endsWith(u"clica em \"novo\" para reiniciar todos os níveis."));
    // This spelling is expected word for word.
    EXPECT_EQ(LevelSolvedMessage.UK, u"Congratulations, you have completed onother level!");
    // Both a lone carriage return and a carriage return followed by a line feed become one line
    // feed.
    EXPECT_EQ(ForDisplay(u"one\rtwo\r\nthree"), "one\ntwo\nthree");
}

TEST(Texts, PickFollowsTheLanguageGiven)
{
    // Only the exact code "PT" selects Portuguese; lower case "pt" and an empty code both give the
    // English text.
    for (const auto& [Code, Expected] : {std::pair{"PT", "Recomeçar Jogo"}, std::pair{"UK", "Restart Game"},
                                         std::pair{"pt", "Restart Game"}, std::pair{"", "Restart Game"}})
        EXPECT_EQ(NewGameCaption.Pick(QString::fromLatin1(Code)), QString::fromUtf8(Expected)) << Code;
}
