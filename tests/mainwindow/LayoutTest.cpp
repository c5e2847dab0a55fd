// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's layout, its languages, and what it does when the settings cannot be written.

#include "MainWindowFixture.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QListView>
#include <QSet>

void ExpectMainTexts(TForm1& Form, bool Portuguese); // StartUpTest.cpp

namespace {

struct TPlace
{
    const char* Name;
    const char* Parent;
    QRect Box;
};

// Every control of the window, where it belongs in its parent.
const TPlace Places[] = {
    {"Panel1", "Form1", {0, 0, 502, 402}},
    {"Soko1", "Panel1", {1, 1, 500, 400}},
    {"Panel3", "Panel1", {32, 67, 413, 231}},
    {"RxLabel4", "Panel3", {14, 97, 386, 90}},
    {"FecharPainel", "Panel3", {164, 192, 85, 22}},
    {"Panel2", "Form1", {0, 402, 575, 24}},
    {"bUK", "Panel2", {5, 5, 21, 14}},
    {"bPT", "Panel2", {5, 5, 21, 14}},
    {"lbN", "Panel2", {47, 3, 41, 18}},
    {"Etiq", "Panel2", {89, 3, 41, 18}},
    {"RxLabel5", "Panel2", {133, 3, 26, 18}},
    {"Mov", "Panel2", {160, 3, 69, 18}},
    {"RxLabel6", "Panel2", {231, 3, 26, 18}},
    {"Tempo", "Panel2", {255, 3, 70, 18}},
    {"lbNivel", "Panel2", {336, 3, 36, 18}},
    {"NivelN", "Panel2", {370, 1, 57, 22}},
    {"nFeito", "Panel2", {555, 5, 15, 15}},
    {"NNFeito", "Panel2", {555, 5, 15, 15}},
    {"Panel4", "Form1", {503, 0, 72, 402}},
    {"Novo", "Panel4", {2, 4, 66, 38}},
    {"Refazer", "Panel4", {2, 43, 66, 38}},
    {"Undo", "Panel4", {2, 83, 66, 38}},
    {"GravarNivel", "Panel4", {2, 123, 66, 38}},
    {"ReporNivel", "Panel4", {2, 163, 66, 38}},
    {"Musica", "Panel4", {2, 202, 66, 38}},
    {"Lista", "Panel4", {2, 242, 66, 38}},
    {"URLSpeedButton2", "Panel4", {2, 282, 66, 38}},
    {"Ajuda", "Panel4", {2, 322, 66, 38}},
    {"Sair", "Panel4", {2, 362, 66, 38}},
};

// Pixels of a button's picture that it does not draw where it should: the half of its picture file for
// its enabled state (left enabled, right disabled), at its glyph place moved by Offset; the picture's
// transparent colour is left out.
int GlyphMismatches(TSpeedButton& Button, QPoint Offset)
{
    const QImage File = QImage(QStringLiteral(":/mainwindow/glyphs/%1.bmp").arg(Button.objectName()))
                            .convertToFormat(QImage::Format_RGB32);
    if (File.isNull())
        return -1;
    const int Side = File.width() / 2;
    const int Left = Button.isEnabled() ? 0 : Side;
    const QRgb Transparent = File.pixel(0, File.height() - 1);
    const QImage Drawn = Button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint At = Button.GlyphRect().topLeft() + Offset;
    int Wrong = 0;
    for (int y = 0; y < File.height(); ++y)
        for (int x = 0; x < Side; ++x) {
            const QRgb Expected = File.pixel(Left + x, y);
            Wrong += Expected != Transparent && Drawn.pixel(At.x() + x, At.y() + y) != Expected;
        }
    return Wrong;
}

} // namespace

TEST_F(MainWindowTest, EveryControlInItsPlace)
{
    Start();
    EXPECT_EQ(Form->windowTitle(), "Zelmor Sokoban");
    EXPECT_EQ(Form->size(), QSize(575, 426));
    EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Form->windowIcon().isNull());
    // Centred on the screen, across and down (off by the frame's width at most).
    const QRect Screen = Form->screen()->availableGeometry();
    EXPECT_LE(std::abs(Form->frameGeometry().center().x() - Screen.center().x()), 8)
        << Form->frameGeometry().x();
    EXPECT_LE(std::abs(Form->frameGeometry().center().y() - Screen.center().y()), 8)
        << Form->frameGeometry().y();

    for (const TPlace& Place : Places) {
        SCOPED_TRACE(Place.Name);
        auto* Control = Form->findChild<QWidget*>(QString::fromLatin1(Place.Name));
        ASSERT_NE(Control, nullptr);
        EXPECT_EQ(Control->parentWidget()->objectName(), Place.Parent);
        EXPECT_EQ(Control->geometry(), Place.Box);
    }

    // Only the board and the level list take the keyboard, in that order; every button shows the hand.
    ASSERT_EQ(Focused(), Form->Soko1);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Form->NivelN);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Form->Soko1);
    EXPECT_EQ(Form->Game().HistoryIndex, 0); // Tab moves the focus and is no key of the board
    for (auto* Button : Form->findChildren<TSpeedButton*>()) {
        SCOPED_TRACE(Button->objectName().toStdString());
        EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(Button->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(Form->bUK->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Form->Soko1->cursor().shape(), Qt::ArrowCursor);

    // The level list: 1776 numbers, 20 rows of 14 pixels at a time.
    ASSERT_EQ(Form->NivelN->count(), LevelCount);
    EXPECT_EQ(Form->NivelN->itemText(0), "0");
    EXPECT_EQ(Form->NivelN->itemText(LevelCount - 1), "1775");
    EXPECT_EQ(Form->NivelN->maxVisibleItems(), 20);
    Form->NivelN->showPopup();
    auto* List = qobject_cast<QListView*>(Form->NivelN->view());
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->visualRect(List->model()->index(5, 0)).height(), 14);
    Form->NivelN->hidePopup();

    // Fonts by pixel size: the status bar and the buttons in Arial 11, the help panel larger.
    EXPECT_EQ(QFontInfo(Form->Etiq->font()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(Form->Novo->font()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(Form->RxLabel4->font()).pixelSize(), 12);
    EXPECT_EQ(QFontInfo(Form->RxLabel2->font()).pixelSize(), 19);
    EXPECT_TRUE(QFontInfo(Form->RxLabel2->font()).bold());
    EXPECT_EQ(Form->RxLabel5->Caption(), "M:");
    EXPECT_EQ(Form->RxLabel6->Caption(), "T:");
    EXPECT_EQ(Form->URLSpeedButton2->text(), "Zelmor");
    EXPECT_EQ(Form->URLSpeedButton2->URL(), QUrl(LinkAddress.toString()));
    EXPECT_EQ(Form->bUK->toolTip(), "English");
    EXPECT_EQ(Form->bPT->toolTip(), "Português");
    EXPECT_EQ(Form->RxLabel2->Caption(), "Zelmor Sokoban");
}

// The help panel's title and credits take the size of their texts, around the centres of the boxes they
// were drawn in, by the time the player sees them: neither is clipped nor moves aside.
TEST_F(MainWindowTest, TheHelpPanelsTitleAndCreditsFitTheirTexts)
{
    Start();
    Click(Form->Ajuda);
    ASSERT_TRUE(Form->Panel3->isVisible());
    const struct
    {
        TRxLabel* Label;
        QRect Drawn; // the box of the design, before it fits the text
    } Labels[] = {{Form->RxLabel2, {123, 18, 168, 24}}, {Form->RxLabel3, {148, 51, 118, 26}}};
    for (const auto& [Label, Drawn] : Labels) {
        SCOPED_TRACE(Label->objectName().toStdString());
        const QRect Text =
            QFontMetrics(Label->font())
                .boundingRect(QRect(), Qt::AlignHCenter | Qt::AlignTop, ForDisplay(Label->Caption()));
        // The text inset by a pixel on either side, and room for the shadow; no more.
        EXPECT_GE(Label->width(), Text.width() + 2);
        EXPECT_LE(Label->width(), Text.width() + 4);
        EXPECT_GE(Label->height(), Text.height());
        EXPECT_LE(Label->height(), Text.height() + 2);
        EXPECT_LE(std::abs(Label->geometry().center().x() - Drawn.center().x()), 1) << Label->x();
        EXPECT_EQ(Label->y(), Drawn.y());
    }
    Click(Form->FecharPainel);
    EXPECT_FALSE(Form->Panel3->isVisible());
}

TEST_F(MainWindowTest, ButtonPicturesAndTheirPlacement)
{
    Start();
    for (auto* Button : Form->Panel4->findChildren<TSpeedButton*>()) {
        SCOPED_TRACE(Button->objectName().toStdString());
        const QPixmap Image = Button->CurrentImage();
        ASSERT_FALSE(Image.isNull());
        const int Side = Button == Form->Undo ? 14 : 16;
        EXPECT_EQ(Image.size(), QSize(Side, Side));
        // Picture left of the caption, both centred vertically.
        const QRect Glyph = Button->GlyphRect();
        const QRect Caption = Button->CaptionRect();
        EXPECT_EQ(Glyph.top(), (38 - Side + 1) / 2);
        EXPECT_EQ(Caption.left(), Glyph.right() + 1 + 4);
        if (Button == Form->Musica || Button == Form->Lista)
            EXPECT_EQ(Glyph.left(), (66 - (Side + 4 + Caption.width()) + 1) / 2);
        else
            EXPECT_EQ(Glyph.left(), 2);
    }

    // What the buttons draw: the left half of the picture while enabled, the right half while disabled
    // (ReporNivel until a position is saved); a latched button is drawn pressed, one pixel down and right
    // inside a lowered edge.
    Form->Musica->setChecked(true);
    for (auto* Button : Form->Panel4->findChildren<TSpeedButton*>()) {
        SCOPED_TRACE(Button->objectName().toStdString());
        const bool Latched = Button == Form->Musica;
        EXPECT_EQ(Button->isEnabled(), Button != Form->ReporNivel);
        EXPECT_EQ(GlyphMismatches(*Button, Latched ? QPoint(1, 1) : QPoint(0, 0)), 0);
        const QImage Drawn = Button->grab().toImage();
        EXPECT_EQ(Drawn.pixel(0, 0) == Button->palette().color(QPalette::Dark).rgb(), Latched);
        // The lowered edge's light lines lie on the button's last row and column.
        EXPECT_EQ(Drawn.pixel(Drawn.width() - 1, Drawn.height() - 1) ==
                      Button->palette().color(QPalette::Light).rgb(),
                  Latched);
    }
    Click(Form->GravarNivel);
    ASSERT_TRUE(Form->ReporNivel->isEnabled());
    EXPECT_EQ(GlyphMismatches(*Form->ReporNivel, {0, 0}), 0);
}

TEST_F(MainWindowTest, StateBeforeAndAfterStartUp)
{
    bool Checked = false;
    Start([&](TForm1& Form) {
        // As built, before start-up: both flags and both markers, every button enabled, the list at "0".
        EXPECT_FALSE(Form.bUK->isHidden());
        EXPECT_FALSE(Form.bPT->isHidden());
        EXPECT_FALSE(Form.nFeito->isHidden());
        EXPECT_FALSE(Form.NNFeito->isHidden());
        EXPECT_TRUE(Form.Panel3->isHidden());
        for (auto* Button : Form.findChildren<TSpeedButton*>())
            EXPECT_TRUE(Button->isEnabled()) << Button->objectName().toStdString();
        EXPECT_FALSE(Form.Musica->isChecked());
        EXPECT_EQ(Form.NivelN->Text(), "0");
        EXPECT_TRUE(Form.Timer1->isActive());
        EXPECT_EQ(Form.Timer1->interval(), 1000);
        EXPECT_TRUE(Form.Timer2->isActive());
        EXPECT_EQ(Form.Timer2->interval(), 1000);
        Checked = true;
    });
    EXPECT_TRUE(Checked);
    // The red marker, made after the green one, lies on top of it.
    EXPECT_GT(Form->Panel2->children().indexOf(Form->NNFeito),
              Form->Panel2->children().indexOf(Form->nFeito));
}

// A play-list window that counts the language changes it is told of.
struct TCountingPlayList : TPlayListTexts
{
    int Applied = 0;
    void ApplyLanguage(const QString&) override { ++Applied; }
};

TEST_F(MainWindowTest, LanguageRoundTripThroughTheFlags)
{
    Start();
    TCountingPlayList PlayList;
    Form->SetPlayList(&PlayList);
    ExpectMainTexts(*Form, true);

    // A press on the flag that is let go elsewhere is no click.
    QTest::mousePress(Form->bUK, Qt::LeftButton, {}, QPoint(10, 7));
    QTest::mouseRelease(Form->bUK, Qt::LeftButton, {}, QPoint(40, 7));
    EXPECT_EQ(Form->Language, "PT");
    EXPECT_TRUE(Form->bUK->isVisible());
    EXPECT_EQ(PlayList.Applied, 0);

    Click(Form->bUK);
    EXPECT_EQ(Form->Language, "UK");
    EXPECT_EQ(Stored("Linguagem"), "UK");
    ExpectMainTexts(*Form, false);
    EXPECT_FALSE(Form->bUK->isVisible());
    EXPECT_TRUE(Form->bPT->isVisible());
    EXPECT_EQ(PlayList.Applied, 1);
    EXPECT_EQ(Form->Novo->text().size(), 8); // "new     "

    Click(Form->bPT);
    EXPECT_EQ(Form->Language, "PT");
    EXPECT_EQ(Stored("Linguagem"), "PT");
    ExpectMainTexts(*Form, true);
    EXPECT_TRUE(Form->bUK->isVisible());
    EXPECT_FALSE(Form->bPT->isVisible());
    EXPECT_EQ(PlayList.Applied, 2);
    EXPECT_EQ(Form->Novo->text(), "novo     ");
    EXPECT_EQ(Focused(), Form->Soko1);

    // Any code but "PT" is English.
    Form->MudarLinguagem(QStringLiteral("pt"), false);
    EXPECT_EQ(Form->Language, "UK");
    EXPECT_EQ(Stored("Linguagem"), "UK");
    EXPECT_EQ(PlayList.Applied, 2);
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReportedAndTheGameGoesOn)
{
    Store({{"NiveisF", SolvedFlags({0})}});
    Start();
    // A file where the settings folder should be: every write fails from now on.
    QDir(Path("config/Zelmor")).removeRecursively();
    WriteFile(Path("config/Zelmor"), "not a folder");

    Click(Form->bUK);
    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(Dialogs.Seen[0].Title, "Zelmor Sokoban");
    EXPECT_EQ(Dialogs.Seen[0].Text, "Erro: Valor não criado.");
    // The language, its texts and the flags changed all the same; only the store missed it.
    EXPECT_EQ(Form->Language, "UK");
    ExpectMainTexts(*Form, false);
    EXPECT_TRUE(Form->bPT->isVisible());
    EXPECT_FALSE(Form->bUK->isVisible());

    // The game goes on.
    const int Y = Form->Soko1->Core().PlayerY();
    Play("u");
    EXPECT_EQ(Form->Soko1->Core().PlayerY(), Y - 1);

    // A win whose flags cannot be stored stops at that write: no message, no next level. The level counts
    // as solved for the rest of the run all the same, already while the error shows.
    Form->Timer1->stop();
    Form->Timer2->stop();
    bool GreenWhileOpen = false;
    Dialogs.Queue(QMessageBox::Ok, [&] {
        Form->Timer2Timer();
        GreenWhileOpen = Form->nFeito->isVisibleTo(Form->Panel2) && !Form->NNFeito->isVisibleTo(Form->Panel2);
    });
    Play(SolutionOf(1).substr(1));
    ASSERT_EQ(Dialogs.Seen.size(), 2u);
    EXPECT_EQ(Dialogs.Seen[1].Text, "Erro: Valor não criado.");
    EXPECT_TRUE(GreenWhileOpen);
    EXPECT_EQ(Form->Game().FLevel, 1);
    EXPECT_FALSE(Form->ReporNivel->isEnabled());

    // Once the store works again, the next win does not offer level 1 again.
    ASSERT_TRUE(QFile::remove(Path("config/Zelmor")));
    QLineEdit* Field = Form->NivelN->lineEdit();
    Click(Field);
    QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Field, "2");
    ASSERT_EQ(Form->Game().FLevel, 2);
    Play(SolutionOf(2));
    ASSERT_EQ(Dialogs.Seen.size(), 3u);
    EXPECT_EQ(Form->Game().FLevel, 3);
    EXPECT_EQ(Stored("NiveisF").left(4), "1110");

    // Closing shows the failure and closes all the same.
    QDir(Path("config/Zelmor")).removeRecursively();
    WriteFile(Path("config/Zelmor"), "not a folder");
    Form->close();
    ASSERT_EQ(Dialogs.Seen.size(), 4u);
    EXPECT_EQ(Dialogs.Seen[3].Text, "Erro: Valor não criado.");
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(MainWindowTest, BoardStaysSharpOnScreensWithMorePixels)
{
    Start();
    // Every pixel of the board drawn at twice the density is a colour of the tile strip: nothing is blended.
    QSet<QRgb> TileColours;
    const QImage Tiles = TileBitmap().toImage();
    for (int y = 0; y < Tiles.height(); ++y)
        for (int x = 0; x < Tiles.width(); ++x)
            TileColours.insert(Tiles.pixel(x, y));
    for (const qreal Ratio : {2.0, 1.5}) {
        SCOPED_TRACE(Ratio);
        QPixmap Dense(QSize(500, 400) * Ratio);
        Dense.setDevicePixelRatio(Ratio);
        Form->Soko1->render(&Dense);
        const QImage Drawn = Dense.toImage();
        int Foreign = 0;
        for (int y = 0; y < Drawn.height(); ++y)
            for (int x = 0; x < Drawn.width(); ++x)
                Foreign += !TileColours.contains(Drawn.pixel(x, y));
        EXPECT_EQ(Foreign, 0);
    }
}
