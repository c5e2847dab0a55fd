// The game's texts are data that players see word for word: padded captions, single carriage returns,
// the blanks and the spelling they have.

#include "Texts.h"

#include <gtest/gtest.h>
#include <span>

namespace {

// Captions of one window's buttons are padded to one length per language.
void ExpectPadded(std::span<const TControlText> Buttons, qsizetype PT, qsizetype UK)
{
    for (const TControlText& Button : Buttons) {
        SCOPED_TRACE(Button.Control.toString().toStdString());
        EXPECT_EQ(Button.Text.PT.size(), PT);
        EXPECT_EQ(Button.Text.UK.size(), UK);
    }
}

} // namespace

TEST(Texts, CaptionsKeepTheirPadding)
{
    ExpectPadded(std::span(MainCaptions).first(9), 9, 8); // the nine buttons; then the labels
    ExpectPadded(PlayListCaptions, 9, 6);
    EXPECT_EQ(TextOf(MainCaptions, u"Novo", true), "novo     ");
    EXPECT_EQ(TextOf(MainCaptions, u"Refazer", false), "restart ");
    EXPECT_EQ(TextOf(MainCaptions, u"Lista", false), "playlist");
    EXPECT_EQ(TextOf(MainCaptions, u"FecharPainel", false), "close");
    EXPECT_EQ(TextOf(PlayListCaptions, u"Ficheiros", true), "ficheiros");
    EXPECT_EQ(TextOf(PlayListCaptions, u"Eliminar", false), "delete");
    EXPECT_EQ(TextOf(MainHints, u"Eliminar", false), "");
    EXPECT_EQ(TextOf(PlayListHints, u"Eliminar", true), "eliminar uma musica da lista");
}

TEST(Texts, LineBreaksAreSingleCarriageReturns)
{
    EXPECT_EQ(HelpText.PT.size(), 172);
    EXPECT_EQ(HelpText.UK.size(), 140);
    for (QStringView Text : {HelpText.PT, HelpText.UK}) {
        EXPECT_EQ(Text.count(u'\r'), 3);
        EXPECT_FALSE(Text.contains(u'\n'));
        EXPECT_FALSE(Text.endsWith(u'\r'));
    }
    for (const TLangText* Message : {&AllSolvedMessage, &AlreadySolvedMessage}) {
        EXPECT_EQ(Message->PT.count(u'\r'), 1);
        EXPECT_EQ(Message->UK.count(u'\r'), 1);
    }
    EXPECT_TRUE(AllSolvedMessage.UK.startsWith(u"CONGRATULATIONS! You have solved all  levels! \rSelect"));
    EXPECT_TRUE(AllSolvedMessage.PT.endsWith(u"clica em \"novo\" para reiniciar todos os níveis."));
    EXPECT_EQ(LevelSolvedMessage.UK, u"Congratulations, you have completed onother level!");
    EXPECT_EQ(ForDisplay(u"one\rtwo\r\nthree"), "one\ntwo\nthree");
}

TEST(Texts, PickFollowsTheLanguageInForce)
{
    const QString Saved = Language;
    for (const auto& [Code, Expected] : {std::pair{"PT", "Recomeçar Jogo"}, std::pair{"UK", "Restart Game"},
                                         std::pair{"pt", "Restart Game"}, std::pair{"", "Restart Game"}}) {
        Language = QString::fromLatin1(Code);
        EXPECT_EQ(NewGameCaption.Pick(), QString::fromUtf8(Expected)) << Code;
    }
    Language = Saved;
}
