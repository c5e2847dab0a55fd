// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lista.h"

#include "FileNameBytes.h"
#include "ListaTexts.h"
#include "MediaFixtures.h"
#include "PlayListFile.h"
#include "ScriptedChooser.h"
#include "SpeedButton.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <deque>

namespace {

using TMode = TMediaPlayer::TMode;

// The error boxes that opened while Action ran, each closed with its OK button.
QStringList ErrorBoxesDuring(const std::function<void()>& Action)
{
    // Seen keeps the box texts in the order the boxes opened. The 5 ms timer still fires while a
    // modal box runs its own event loop inside Action, so each box is seen while it is open.
    QStringList Seen;
    QTimer Poll;
    Poll.setInterval(5);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The "seen" property marks a box already handled, so a box still active on a later tick,
        // before the click has closed it, is neither recorded nor clicked twice.
        if (!Box || Box->property("seen").toBool())
            return;
        Box->setProperty("seen", true);
        // Every box must be a critical error under the game's title; any other box still has its
        // text recorded and is closed.
        EXPECT_EQ(Box->icon(), QMessageBox::Critical);
        EXPECT_EQ(Box->windowTitle(), ApplicationTitle.toString());
        Seen.append(Box->text());
        // Clicking OK ends the box's loop, so Action can go on to its next step or to its end.
        QTest::mouseClick(Box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Poll.start();
    Action();
    // Poll stops when it goes out of scope here, so no later modal widget is touched.
    return Seen;
}

// Each test gets a fresh play list window tied to a checkable music button and a player, with
// every dialog answered from queues the test fills.
class ListaTest : public TMusicFilesTest
{
protected:
    // The window is made in Portuguese ("PT"), which is why the prompts checked below are
    // Portuguese. Its chooser is replaced by a scripted one; the window owns it, so Chooser stays
    // valid only while Window holds that window.
    void SetUp() override
    {
        // Without setCheckable, setChecked on a Qt button does nothing, and the tests could not
        // press the music button down.
        Musica.setCheckable(true);
        Window = std::make_unique<TFLista>(&Musica, &Player, QStringLiteral("PT"));
        auto Scripted = std::make_unique<TScriptedChooser>();
        Chooser = Scripted.get();
        Window->SetChooser(std::move(Scripted));
    }

    // A new window holding Before, with TrackIndex at 2, for one case of a table.
    void Restart(const QStringList& Before)
    {
        // Running SetUp again replaces Window, destroying the old window and its chooser; Chooser
        // then points at the new window's chooser.
        SetUp();
        // With an empty Before the fresh window stays as made, with no FicheirosClick and no
        // queued answer.
        if (!Before.isEmpty())
            Add(Before);
        // A non-zero TrackIndex that is still a valid row of ABC lets a case tell whether the
        // action reset it to 0 or left it alone.
        Window->TrackIndex = 2;
    }
    // One string per row's path; the empty list gives the single empty row, {""}.
    QStringList Rows() const { return Window->StringGrid1->Cells(); }
    TStringGrid& Grid() const { return *Window->StringGrid1; }

    void Add(const QStringList& Files)
    {
        // Queuing exactly one answer before the click means the click takes that answer and no
        // other.
        Chooser->Files.push_back(Files);
        Window->FicheirosClick();
    }

    // Shows the window as the player sees it (not modally), so the grid takes clicks and keys.
    void Show()
    {
        Window->show();
        // Clicks and keys only reach a widget that is mapped on screen, so the test stops here if
        // the window never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    // CellRect is in the viewport's coordinates, which is why every press and move below targets
    // the viewport and not the grid itself.
    QPoint CellCentre(int Column, int Row) const { return Grid().CellRect(Column, Row).center(); }
    void ClickCell(int Column, int Row)
    {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(Column, Row));
    }

    // Musica and Player are declared before Window, so they are destroyed after it; the window
    // holds pointers to both.
    TSpeedButton Musica{nullptr};
    TMediaPlayer Player;
    std::unique_ptr<TFLista> Window;
    TScriptedChooser* Chooser = nullptr;
};

// Three rows, so TrackIndex 2 from Restart names the last row.
const QStringList ABC = {"/m/a.mp3", "/m/b.wav", "/m/c.mid"};

} // namespace

TEST_F(ListaTest, ANewWindowShowsTheEmptyListBesideItsSevenButtons)
{
    // The empty list still shows one empty row, while EntryCount counts none.
    EXPECT_EQ(Rows(), QStringList{""});
    EXPECT_EQ(Window->RowPath(0), "");
    // A row past the end gives an empty path rather than failing.
    EXPECT_EQ(Window->RowPath(5), "");
    EXPECT_EQ(Window->EntryCount(), 0);
    EXPECT_EQ(Window->windowTitle(), "Zelmor Sokoban - Play List");
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Window->size(), QSize(462, 266));
    EXPECT_EQ(Window->minimumSize(), QSize(392, 266));

    // Grid width plus panel width gives the window's width: 377 + 85 = 462.
    EXPECT_EQ(Grid().geometry(), QRect(0, 0, 377, 266));
    EXPECT_EQ(Grid().columnWidth(0), 10);
    EXPECT_EQ(Grid().columnWidth(1), 304);
    EXPECT_EQ(Grid().rowHeight(0), 15);
    EXPECT_EQ(Grid().FixedColour(), QColor(128, 128, 0));
    EXPECT_EQ(Grid().font().family(), "Arial");
    EXPECT_EQ(Grid().font().pixelSize(), 11);
    EXPECT_EQ(Grid().palette().color(QPalette::Text), QColor(128, 128, 128));
    EXPECT_EQ(Grid().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(Window->Panel1->geometry(), QRect(377, 0, 85, 266));

    // Each button's top, from 6 down the panel: 27 px to the second, then 28 px apart.
    const std::vector<std::pair<TSpeedButton*, int>> Buttons = {
        {Window->Ficheiros, 6},  {Window->Pasta, 33},   {Window->Abrir, 61},   {Window->Limpar, 89},
        {Window->Eliminar, 117}, {Window->Gravar, 145}, {Window->Fechar, 173},
    };
    for (const auto& [Button, Top] : Buttons) {
        // Names the button in any failure inside this loop.
        SCOPED_TRACE(Button->objectName().toStdString());
        EXPECT_EQ(Button->parentWidget(), Window->Panel1);
        EXPECT_EQ(Button->geometry(), QRect(5, Top, 75, 25));
        EXPECT_FALSE(Button->isCheckable());
        EXPECT_EQ(Button->CurrentImage().size(), QSize(16, 16)) << "the glyph from the resources";
        EXPECT_EQ(Button->font().family(), "Arial");
    }
}

TEST_F(ListaTest, TheButtonPanelIsRaisedOutsideAndLoweredInside)
{
    // The panel is drawn to an image so that single pixels of its bevel can be read.
    const QImage Drawn = Window->Panel1->grab().toImage();
    const QPalette& Colours = Window->Panel1->palette();
    const QRgb Light = Colours.color(QPalette::Light).rgb();
    const QRgb Dark = Colours.color(QPalette::Dark).rgb();
    // If Light and Dark were equal, every edge check below would pass whatever was drawn.
    ASSERT_NE(Light, Dark);
    struct TCase
    {
        const char* What;
        QPoint At;
        QRgb Colour;
    };
    // The bevel is two lines deep: the outer line is light at top and left and dark at bottom and
    // right, the inner line the other way round, and the window colour starts at the third pixel
    // in.
    const std::vector<TCase> Cases = {
        {"outer edge, top left", {0, 0}, Light},
        {"outer edge, top", {40, 0}, Light},
        {"inner edge, top left", {1, 1}, Dark},
        {"inner edge, left", {1, 100}, Dark},
        {"inside, the window's face", {2, 2}, Colours.color(QPalette::Window).rgb()},
        // The bottom and right lines lie on the last row and column.
        {"outer edge, bottom right", {Drawn.width() - 1, Drawn.height() - 1}, Dark},
        {"outer edge, right", {Drawn.width() - 1, 100}, Dark},
        {"inner edge, bottom right", {Drawn.width() - 2, Drawn.height() - 2}, Light},
        {"inside, the window's face, bottom right",
         {Drawn.width() - 3, Drawn.height() - 3},
         Colours.color(QPalette::Window).rgb()},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(QColor(Drawn.pixel(Case.At)).name(), QColor(Case.Colour).name()) << Case.What;
}

// The game makes the window with its controls left for their first showing: until then it is the hidden
// empty list, and it keeps the language it was last given; shown, it is the same as a window made with all
// its controls at once.
TEST_F(ListaTest, AWindowWhoseControlsComeWithItsFirstShowingIsTheWholeWindowThen)
{
    // OnFirstShow builds the window without controls; every check up to the show runs against the
    // hidden, controlless window.
    TFLista Later(&Musica, &Player, QStringLiteral("PT"), nullptr, TFLista::TControls::OnFirstShow);
    EXPECT_FALSE(Later.HasControls());
    // Not even the grid or panel exists yet.
    EXPECT_TRUE(Later.findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(Later.isVisible());
    EXPECT_EQ(Later.windowTitle(), "Zelmor Sokoban - Play List");
    EXPECT_EQ(Later.size(), QSize(462, 266));
    EXPECT_EQ(Later.RowPath(0), "");
    EXPECT_EQ(Later.EntryCount(), 0);
    EXPECT_EQ(Later.TrackIndex, 0);
    // Playing the empty list fails as it does on a whole window, and makes no controls.
    EXPECT_THROW(Later.PlayTrack(), EMCIDeviceError);
    Musica.setChecked(true);
    // StopMusic still releases the music button with no controls present.
    Later.StopMusic();
    EXPECT_FALSE(Musica.isChecked());
    // The new language is kept, but no controls are built for it.
    Later.ApplyLanguage(QStringLiteral("UK"));
    EXPECT_FALSE(Later.HasControls());

    Later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Later));
    // Showing builds the controls; Whole is made in "UK" so it matches the language Later was last
    // given.
    ASSERT_TRUE(Later.HasControls());
    const TFLista Whole(&Musica, &Player, QStringLiteral("UK"));
    EXPECT_EQ(Later.StringGrid1->Cells(), QStringList{""});
    EXPECT_EQ(Later.StringGrid1->geometry(), Whole.StringGrid1->geometry());
    EXPECT_EQ(Later.StringGrid1->columnWidth(0), Whole.StringGrid1->columnWidth(0));
    EXPECT_EQ(Later.StringGrid1->columnWidth(1), Whole.StringGrid1->columnWidth(1));
    EXPECT_EQ(Later.StringGrid1->rowHeight(0), Whole.StringGrid1->rowHeight(0));
    EXPECT_EQ(Later.Panel1->geometry(), Whole.Panel1->geometry());
    // After the first showing the grid has the focus, as on a whole window.
    EXPECT_EQ(Later.focusWidget(), Later.StringGrid1);
    // Folds each button's name, caption, hint, position and glyph width into one line, so one
    // comparison covers all seven buttons in findChildren order.
    const auto Buttons = [](const TFLista& Window) {
        QStringList Seen;
        for (const TSpeedButton* Button : Window.Panel1->findChildren<TSpeedButton*>())
            Seen.append(QStringLiteral("%1 '%2' '%3' at %4, %5 glyph %6")
                            .arg(Button->objectName(), Button->text(), Button->toolTip())
                            .arg(Button->x())
                            .arg(Button->y())
                            .arg(Button->CurrentImage().width()));
        return Seen;
    };
    EXPECT_EQ(Buttons(Later), Buttons(Whole));
    // The caption confirms that the controls were built in the language given to the hidden
    // window.
    EXPECT_EQ(Later.Eliminar->text(), "delete");
}

TEST_F(ListaTest, CaptionsAndHintsFollowTheLanguageAndNoTooltipShows)
{
    struct TCase
    {
        const char* Code;
        QStringList Captions;
        QStringList Hints;
    };
    // English captions are padded with spaces to six characters; the Portuguese ones below are
    // padded to nine.
    const QStringList EnglishCaptions = {"files ", "folder", "open  ", "clear ",
                                         "delete", "save  ", "close "};
    const QStringList EnglishHints = {"add files to the list",
                                      "add files from a folder to the list",
                                      "open a list file",
                                      "clear list",
                                      "delete item from the list",
                                      "save the list",
                                      "close the list"};
    // An unknown code such as "xx" gives the English texts.
    const std::vector<TCase> Cases = {
        {"UK", EnglishCaptions, EnglishHints},
        {"PT",
         {"ficheiros", "pasta    ", "abrir    ", "limpar   ", "eliminar ", "gravar   ", "fechar   "},
         {QString::fromUtf8("adicionar ficheiros à lista"),
          QString::fromUtf8("adicionar ficheiros de uma pasta à lista"), "abrir uma lista gravada",
          "limpar a lista", "eliminar uma musica da lista", "gravar a lista", "fechar a lista"}},
        {"xx", EnglishCaptions, EnglishHints},
    };
    // The same order as the captions and hints in each case.
    const std::vector<TSpeedButton*> Buttons = {Window->Ficheiros, Window->Pasta,    Window->Abrir,
                                                Window->Limpar,    Window->Eliminar, Window->Gravar,
                                                Window->Fechar};
    for (const TCase& Case : Cases) {
        // One window takes every language in turn, so each case also checks that a switch replaces
        // all the earlier texts.
        Window->ApplyLanguage(Case.Code);
        QStringList Captions, Hints;
        for (const TSpeedButton* Button : Buttons) {
            Captions.append(Button->text());
            Hints.append(Button->toolTip());
        }
        EXPECT_EQ(Captions, Case.Captions) << Case.Code;
        EXPECT_EQ(Hints, Case.Hints) << Case.Code;
        // The title stays English in every language.
        EXPECT_EQ(Window->windowTitle(), "Zelmor Sokoban - Play List");
    }
    // A new window takes the language it is given.
    TFLista English(&Musica, &Player, QStringLiteral("UK"));
    EXPECT_EQ(English.Eliminar->text(), "delete");
    EXPECT_EQ(English.Eliminar->toolTip(), "delete item from the list");

    // The hints are there, but resting the mouse on a button shows nothing, where any other widget shows
    // its tooltip.
    Show();
    // A ToolTip help event sent straight to the button, as Qt sends one when the mouse rests on a
    // widget.
    QHelpEvent OnButton(QEvent::ToolTip, QPoint(5, 5), Window->Ficheiros->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Window->Ficheiros, &OnButton);
    EXPECT_FALSE(QToolTip::isVisible());
    // A plain widget with a tooltip shows it for the same event, proving QToolTip::isVisible would
    // notice a tooltip.
    QWidget Other;
    Other.setToolTip("a tip");
    Other.show();
    QHelpEvent OnOther(QEvent::ToolTip, QPoint(5, 5), Other.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Other, &OnOther);
    EXPECT_TRUE(QToolTip::isVisible()) << "the check above would see a tooltip";
    // Hidden so that no tooltip stays on screen into later tests.
    QToolTip::hideText();
}

TEST_F(ListaTest, AddingFilesAppendsThemInTheDialogsOrder)
{
    struct TCase
    {
        const char* What;
        QStringList Before;
        std::optional<QStringList> Chosen;
        QStringList After;
        int TrackIndexAfter;
    };
    // Any accepted choice sets TrackIndex to 0; only a cancel leaves the 2 that Restart set. Paths
    // are appended as the dialog returns them, duplicates included.
    const std::vector<TCase> Cases = {
        {"two files to the empty list", {}, QStringList{"/m/b.wav", "/m/a.mp3"}, {"/m/b.wav", "/m/a.mp3"}, 0},
        {"after the list",
         {"/m/a.mp3"},
         QStringList{"/m/c.mid", "/m/a.mp3"},
         {"/m/a.mp3", "/m/c.mid", "/m/a.mp3"},
         0},
        {"names are taken untested", {}, QStringList{"/nowhere/x.txt"}, {"/nowhere/x.txt"}, 0},
        {"cancel changes nothing", ABC, std::nullopt, ABC, 2},
    };
    for (const TCase& Case : Cases) {
        Restart(Case.Before);
        // std::nullopt is the answer of a cancelled dialog.
        Chooser->Files.push_back(Case.Chosen);
        Window->FicheirosClick();
        EXPECT_EQ(Rows(), Case.After) << Case.What;
        EXPECT_EQ(Window->TrackIndex, Case.TrackIndexAfter) << Case.What;
    }
    // Asked records the kind of dialog and the filter it was given, joined as "files " plus the
    // filter.
    EXPECT_EQ(Chooser->Asked.last(), "files " + MusicFilter.toString());
}

TEST_F(ListaTest, AddingAFolderAppendsItsMusicFilesByName)
{
    QTemporaryDir Folder;
    // Matching is by lower-case extension: B.MP3 and c.ogg are left out, while the hidden .e.mid
    // is taken.
    for (const char* Name : {"a.mp3", "B.MP3", "c.ogg", "d.wav", ".e.mid"})
        WriteFile(Folder.filePath(Name), "x");
    // A folder named like a music file is listed with the files.
    QDir(Folder.path()).mkdir("x.mp3");
    QTemporaryDir Silent;
    WriteFile(Silent.filePath("notes.txt"), "x");
    const QString F = Folder.path() + "/";
    // Sorted by name, where '.' comes before letters: .e.mid, a.mp3, d.wav, x.mp3.
    const QStringList Found = {F + ".e.mid", F + "a.mp3", F + "d.wav", F + "x.mp3"};

    struct TCase
    {
        const char* What;
        QStringList Before;
        std::optional<QString> Chosen;
        QStringList After;
        int TrackIndexAfter;
    };
    // Even a folder with no music, or one that cannot be listed, sets TrackIndex to 0; only the
    // cancel keeps 2. The empty list with nothing added stays the one empty row.
    const std::vector<TCase> Cases = {
        {"to the empty list", {}, Folder.path(), Found, 0},
        {"after the list", {"/m/z.mp3"}, Folder.path(), QStringList{"/m/z.mp3"} + Found, 0},
        {"a folder without music", ABC, Silent.path(), ABC, 0},
        {"a folder without music, empty list", {}, Silent.path(), {""}, 0},
        {"a folder that cannot be listed", ABC, Path("no such folder"), ABC, 0},
        {"cancel changes nothing", ABC, std::nullopt, ABC, 2},
    };
    for (const TCase& Case : Cases) {
        Restart(Case.Before);
        Chooser->Folders.push_back(Case.Chosen);
        Window->PastaClick();
        EXPECT_EQ(Rows(), Case.After) << Case.What;
        EXPECT_EQ(Window->TrackIndex, Case.TrackIndexAfter) << Case.What;
        // The folder dialog gets the Portuguese prompt in every case, cancel included.
        EXPECT_EQ(Chooser->Asked.last(), QString::fromUtf8("folder Seleciona a Pasta a Adicionar:"));
    }
}

TEST_F(ListaTest, OpeningAListShowsItsExistingFilesOnly)
{
    const QString One = Music[0].Path;
    const QString Two = Music[1].Path;
    const QByteArray A = One.toLocal8Bit();
    const QByteArray B = Two.toLocal8Bit();
    // CRLF lines: an existing file, a missing one, an empty line, then the second existing file.
    WriteFile(Path("mixed.ZPL"), A + "\r\n" + Path("gone.mp3").toLocal8Bit() + "\r\n\r\n" + B + "\r\n");
    WriteFile(Path("lf.ZPL"), B + "\n" + A);
    // A file holding only a line end opens as the empty list.
    WriteFile(Path("empty.ZPL"), "\r\n");

    struct TCase
    {
        const char* What;
        QStringList Before;
        std::optional<QString> Chosen;
        QStringList After;
    };
    const std::vector<TCase> Cases = {
        {"existing, missing and empty lines", {}, Path("mixed.ZPL"), {One, Two}},
        {"a shorter list replaces a longer one", ABC, Path("mixed.ZPL"), {One, Two}},
        {"LF line ends, last line without an end", ABC, Path("lf.ZPL"), {Two, One}},
        {"the empty list", ABC, Path("empty.ZPL"), {""}},
        {"cancel keeps the list", ABC, std::nullopt, ABC},
    };
    for (const TCase& Case : Cases) {
        Restart(Case.Before);
        // Row 1 is selected first, so the TrackIndex check shows that opening resets it rather
        // than following the selection.
        Grid().SetRow(1);
        Chooser->OpenFiles.push_back(Case.Chosen);
        Window->AbrirClick();
        EXPECT_EQ(Rows(), Case.After) << Case.What;
        // Every case sets TrackIndex to 0, the cancel included.
        EXPECT_EQ(Window->TrackIndex, 0) << Case.What;
        // The open dialog is given the filter in "description|pattern" form.
        EXPECT_EQ(Chooser->Asked.last(), "open Listas Zelmor Player (*.ZPL)|*.ZPL");
    }
}

// File names on Linux are bytes: a list may name a file whose name is not UTF-8, as lists of the Windows
// game do.
TEST_F(ListaTest, AnEntryWhoseNameIsNotUTF8IsShownPlayedAndSavedAsItsBytes)
{
    // Built as raw bytes that are not valid UTF-8, so the file on disk gets exactly those bytes as
    // its name.
    const QByteArray Name = QFile::encodeName(Folder()) + "/can\xe7\xe3o \x93um\x94.wav";
    // The test stops if the file system did not take that name.
    const TFileAt Latin(Name, ReadFile(Music[0].Path));
    ASSERT_TRUE(Latin.Made());
    // One line in raw bytes and one in UTF-8, each ended by CRLF; the saved list must match it
    // byte for byte.
    const QByteArray List = Name + "\r\n" + Music[1].Path.toUtf8() + "\r\n";
    WriteFile(Path("latin.ZPL"), List);
    Show();
    Chooser->OpenFiles.push_back(Path("latin.ZPL"));
    Window->AbrirClick();
    // The row holds the name as DecodeFileName turns the bytes into text, and the grid shows it as
    // the Unicode name below.
    ASSERT_EQ(Rows(), (QStringList{DecodeFileName(Name), Music[1].Path}));
    EXPECT_EQ(Grid().model()->index(0, 1).data().toString(),
              Folder() + QString::fromUtf8("/canção “um”.wav"));

    // The player opens the path the row holds, and it plays.
    Musica.setChecked(true);
    // Playing that row raises no error box.
    EXPECT_EQ(ErrorBoxesDuring(
                  [&] { QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 0)); }),
              QStringList());
    EXPECT_EQ(Window->TrackIndex, 0);
    // The player is given the row's own path, so the file is found by its bytes.
    EXPECT_EQ(Player.FileName(), Window->RowPath(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Player.Mode() == TMode::Playing; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Player.Mode() == TMode::Ended; }, 5000)) << "to its end";
    Window->StopMusic();

    Chooser->SaveFiles.push_back(Path("again"));
    Window->GravarClick();
    // Saving writes the raw bytes back, so the list file comes out unchanged.
    EXPECT_EQ(ReadFile(Path("again.ZPL")), List);
}

TEST_F(ListaTest, AListThatCannotBeOpenedShowsTheErrorAndKeepsTheListAndTrackIndex)
{
    Add(ABC);
    Window->TrackIndex = 2;
    Chooser->OpenFiles.push_back(Path("typed name.ZPL"));
    // A real click on the Abrir button, so the path through the button's signal is tested too.
    const QStringList Boxes = ErrorBoxesDuring([&] { QTest::mouseClick(Window->Abrir, Qt::LeftButton); });
    // The message is the typed path, a colon, and the system's text for the failure.
    EXPECT_EQ(Boxes, QStringList{Path("typed name.ZPL") + ": No such file or directory."});
    EXPECT_EQ(Rows(), ABC);
    EXPECT_EQ(Window->TrackIndex, 2);
}

TEST_F(ListaTest, ALongListShowsItsProgressAndCancellingKeepsTheListAndTrackIndex)
{
    // 8 MB of lines that name nothing: long enough for several reports of progress.
    const QString Big = Path("big.ZPL");
    // 64-byte lines (63 'n' plus a line end) times 131072 gives 8 MiB.
    WriteFile(Big, QByteArray(63, 'n').append('\n').repeated(128 * 1024));
    Add(ABC);
    Window->TrackIndex = 2;
    // With no delay the progress dialog shows at once, before the read ends.
    Window->SetProgressDelay(0);
    Chooser->OpenFiles.push_back(Big);
    QString Label;
    QTimer Poll;
    Poll.setInterval(5);
    // Cancels the first progress dialog seen and keeps its label to check.
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        if (auto* Progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            Label = Progress->labelText();
            Progress->cancel();
        }
    });
    Poll.start();
    // A cancelled read shows no error box.
    EXPECT_TRUE(ErrorBoxesDuring([&] { Window->AbrirClick(); }).isEmpty());
    EXPECT_EQ(Label, QString::fromUtf8("A ler a lista de músicas..."));
    EXPECT_EQ(Rows(), ABC);
    EXPECT_EQ(Window->TrackIndex, 2);
}

TEST_F(ListaTest, SavingWritesEveryRowUnderTheZPLName)
{
    Add({Music[0].Path, Music[2].Path, Music[0].Path});
    Window->TrackIndex = 2;
    // Three answers for three saves: a name without an extension, one with ".txt", and a cancel.
    Chooser->SaveFiles = {Path("mylist"), Path("mylist.txt"), std::nullopt};
    Window->GravarClick();
    // Saving sets TrackIndex to 0.
    EXPECT_EQ(Window->TrackIndex, 0);
    const QByteArray Saved = ReadFile(Path("mylist.ZPL"));
    EXPECT_EQ(Saved, PlayListBytes(Rows()));
    EXPECT_EQ(Saved,
              (Music[0].Path + "\r\n" + Music[2].Path + "\r\n" + Music[0].Path + "\r\n").toLocal8Bit());

    // The same name again replaces the file without a question; cancelling writes nothing.
    Window->LimparClick();
    Window->TrackIndex = 1;
    Window->GravarClick();
    // The empty list saves its one empty row, a lone CRLF.
    EXPECT_EQ(ReadFile(Path("mylist.ZPL")), "\r\n");
    EXPECT_EQ(Window->TrackIndex, 0);
    Window->TrackIndex = 1;
    // The queued cancel writes nothing, yet TrackIndex still goes to 0.
    Window->GravarClick();
    EXPECT_EQ(Window->TrackIndex, 0);
    // "mylist.txt" was saved as mylist.ZPL as well, so only one file exists.
    EXPECT_EQ(QDir(Folder()).entryList({"mylist*"}), QStringList{"mylist.ZPL"});
    EXPECT_EQ(Chooser->Asked.last(), "save Listas Zelmor Player (*.ZPL)|*.ZPL");

    // A list that cannot be written: the error, and TrackIndex as it was.
    Window->TrackIndex = 1;
    Chooser->SaveFiles = {Path("no such folder/list")};
    // A failed write throws EPlayListError out of GravarClick and leaves TrackIndex as it was.
    EXPECT_THROW(Window->GravarClick(), EPlayListError);
    EXPECT_EQ(Window->TrackIndex, 1);
}

TEST_F(ListaTest, AListSavedInOneRunOpensInTheNext)
{
    Add({Music[3].Path, Music[1].Path});
    // Saved with a lower-case ".zpl" but opened below as "run.ZPL", which on a case-sensitive file
    // system finds the file only if saving wrote that name.
    Chooser->SaveFiles.push_back(Path("run.zpl"));
    Window->GravarClick();

    // A second window with its own chooser, as a new run of the game would have.
    TFLista Next(&Musica, &Player, QStringLiteral("PT"));
    auto Scripted = std::make_unique<TScriptedChooser>();
    Scripted->OpenFiles.push_back(Path("run.ZPL"));
    Next.SetChooser(std::move(Scripted));
    Next.AbrirClick();
    EXPECT_EQ(Next.StringGrid1->Cells(), (QStringList{Music[3].Path, Music[1].Path}));
}

TEST_F(ListaTest, ClearingAndDeletingStopTheMusicAndKeepTheListWhole)
{
    struct TCase
    {
        const char* What;
        QStringList Before;
        int Selected;
        QStringList After;
        int SelectedAfter;
    };
    // After a delete the selection, and TrackIndex with it, goes to the row before the deleted
    // one, or to 0 when the first row goes: 2 to 1, 1 to 0, 0 to 0.
    const std::vector<TCase> Cases = {
        {"the only entry", {"/m/a.mp3"}, 0, {""}, 0},
        {"the empty list", {}, 0, {""}, 0},
        {"the last of three", ABC, 2, {"/m/a.mp3", "/m/b.wav"}, 1},
        {"the middle of three", ABC, 1, {"/m/a.mp3", "/m/c.mid"}, 0},
        {"the first of three", ABC, 0, {"/m/b.wav", "/m/c.mid"}, 0},
    };
    for (const TCase& Case : Cases) {
        Restart(Case.Before);
        Grid().SetRow(Case.Selected);
        // 7 is past every list, so the check below shows that deleting sets TrackIndex again.
        Window->TrackIndex = 7;
        Musica.setChecked(true);
        // The player is playing, so stopping shows in its mode.
        Player.SetFileName(Music[0].Path);
        Player.Open();
        Player.Play();
        Window->EliminarClick();
        EXPECT_EQ(Rows(), Case.After) << Case.What;
        EXPECT_EQ(Grid().Row(), Case.SelectedAfter) << Case.What;
        EXPECT_EQ(Window->TrackIndex, Case.SelectedAfter) << Case.What;
        EXPECT_FALSE(Musica.isChecked()) << Case.What;
        EXPECT_EQ(Player.Mode(), TMode::NotOpen) << Case.What;
    }

    // Clearing empties the list and leaves TrackIndex alone.
    Add(ABC);
    Window->TrackIndex = 2;
    Musica.setChecked(true);
    Player.Open();
    Player.Play();
    // The button is released without clicked being emitted.
    QSignalSpy Clicks(&Musica, &QAbstractButton::clicked);
    Window->LimparClick();
    EXPECT_EQ(Rows(), QStringList{""});
    // Unlike deleting, clearing leaves TrackIndex at 2, past the now empty list.
    EXPECT_EQ(Window->TrackIndex, 2);
    EXPECT_FALSE(Musica.isChecked());
    EXPECT_EQ(Clicks.count(), 0) << "the music button's handler must not run";
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);
}

TEST_F(ListaTest, SelectingARowWithMouseOrKeysSetsTrackIndex)
{
    Add(ABC);
    Show();
    // Column 1 holds the path; a click there selects the row and sets TrackIndex.
    ClickCell(1, 1);
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Window->TrackIndex, 1);
    QTest::keyClick(&Grid(), Qt::Key_Down);
    EXPECT_EQ(Window->TrackIndex, 2);
    QTest::keyClick(&Grid(), Qt::Key_Home);
    EXPECT_EQ(Window->TrackIndex, 0);
    QTest::keyClick(&Grid(), Qt::Key_End);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Window->TrackIndex, 2);
    QTest::keyClick(&Grid(), Qt::Key_Home);
    EXPECT_EQ(Window->TrackIndex, 0);
    // Pressed on one row's text, dragged across the texts and let go on another: the highlight follows the
    // mouse and TrackIndex follows the highlight.
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    QTest::mouseMove(Grid().viewport(), CellCentre(1, 1));
    QTest::mouseMove(Grid().viewport(), CellCentre(1, 2));
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 2));
    EXPECT_EQ(Grid().Row(), 2);
    // selectedRows(1) lists rows fully selected in column 1: only row 2.
    EXPECT_EQ(Grid().selectionModel()->selectedRows(1), QModelIndexList{Grid().model()->index(2, 1)});
    EXPECT_EQ(Window->TrackIndex, 2);
    EXPECT_EQ(Rows(), ABC) << "a drag across the texts moves no row";
    QTest::keyClick(&Grid(), Qt::Key_Home);
    // Typing selects nothing, and nothing can be edited.
    QTest::keyClicks(&Grid(), "c");
    EXPECT_EQ(Grid().Row(), 0);
    EXPECT_EQ(Rows(), ABC);
    // A press on a marker selects nothing; neither does one below the rows.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, 2));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, QPoint(50, 200));
    EXPECT_EQ(Grid().Row(), 0);
    EXPECT_EQ(Window->TrackIndex, 0);
    EXPECT_EQ(Grid().selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(Grid().hasFocus());
}

TEST_F(ListaTest, DraggingARowByItsMarkerMovesItAndLeavesTrackIndex)
{
    Add(ABC);
    Show();
    ClickCell(1, 2);
    ASSERT_EQ(Window->TrackIndex, 2);
    // Row 2 to the top: the selection goes with it, TrackIndex stays.
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, 2));
    QTest::mouseMove(Grid().viewport(), CellCentre(1, 1));
    QTest::mouseMove(Grid().viewport(), CellCentre(1, 0));
    // DropRow tells where the row will land while the drag lasts, and is -1 once it has ended.
    EXPECT_EQ(Grid().DropRow(), 0);
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    EXPECT_EQ(Rows(), (QStringList{"/m/c.mid", "/m/a.mp3", "/m/b.wav"}));
    EXPECT_EQ(Grid().Row(), 0);
    // The row moved to the top, but TrackIndex still says 2.
    EXPECT_EQ(Window->TrackIndex, 2);
    EXPECT_EQ(Grid().DropRow(), -1);

    // Row 0 down past the bottom of the list ends last.
    QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    // A drop below the last row puts the row at the end.
    QTest::mouseMove(Grid().viewport(), QPoint(50, 200));
    QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, QPoint(50, 200));
    EXPECT_EQ(Rows(), (QStringList{"/m/a.mp3", "/m/b.wav", "/m/c.mid"}));
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Window->TrackIndex, 2);
}

TEST_F(ListaTest, DraggingPastAnEdgeOfALongListScrollsOneRowAtATimeAndTheMarkShowsWhereTheRowLands)
{
    QStringList Paths;
    // Zero-padded names, 00 to 39, so each row's text gives its number.
    for (int Row = 0; Row < 40; ++Row)
        Paths.append(QStringLiteral("/m/%1.mp3").arg(Row, 2, 10, QLatin1Char('0')));
    Add(Paths);
    Show();
    QWidget* Viewport = Grid().viewport();
    // End scrolls to the last row, so there are rows hidden above the top edge.
    QTest::keyClick(&Grid(), Qt::Key_End);
    ASSERT_EQ(Grid().rowAt(Viewport->height() - 1), 39);
    const int Top = Grid().rowAt(0);
    // More than two rows above, so both upward scroll steps below have a row to show.
    ASSERT_GT(Top, 2);

    // The mark: two pixels on the edge of the aimed row that the dragged row will take, its top edge when
    // the row moves up, its bottom edge when it moves down.
    const QRgb Mark = Grid().palette().color(QPalette::WindowText).rgb();
    const auto MarkedAt = [&](int Y) { return Viewport->grab().toImage().pixel(50, Y) == Mark; };
    // From row Top+5, moving up to Top+2 marks that row's top edge.
    QTest::mousePress(Viewport, Qt::LeftButton, {}, CellCentre(0, Top + 5));
    QTest::mouseMove(Viewport, CellCentre(1, Top + 2));
    ASSERT_EQ(Grid().DropRow(), Top + 2);
    QRect Aimed = Grid().CellRect(1, Top + 2);
    EXPECT_TRUE(MarkedAt(Aimed.top()));
    EXPECT_FALSE(MarkedAt(Aimed.bottom() - 1));
    // Moving down to Top+8 marks the bottom edge.
    QTest::mouseMove(Viewport, CellCentre(1, Top + 8));
    ASSERT_EQ(Grid().DropRow(), Top + 8);
    Aimed = Grid().CellRect(1, Top + 8);
    EXPECT_TRUE(MarkedAt(Aimed.bottom()));
    EXPECT_FALSE(MarkedAt(Aimed.top() + 1));

    // Above the top edge: each move scrolls one row further up.
    for (int Step = 1; Step <= 2; ++Step) {
        // y -3 is above the viewport; each move there scrolls one row, and the top visible row
        // becomes the drop row.
        QTest::mouseMove(Viewport, QPoint(50, -3));
        EXPECT_EQ(Grid().rowAt(0), Top - Step);
        EXPECT_EQ(Grid().DropRow(), Top - Step);
    }
    QTest::mouseRelease(Viewport, Qt::LeftButton, {}, QPoint(50, -3));
    // After two steps the row from Top+5 lands at Top-2.
    EXPECT_EQ(Grid().Cell(Top - 2), Paths[Top + 5]);
}

TEST_F(ListaTest, ADoubleClickPlaysTheRowOnlyWhileTheMusicButtonIsDown)
{
    Add({Music[0].Path, Music[1].Path});
    Show();
    // Up: the first press selects, nothing plays.
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    EXPECT_EQ(Window->TrackIndex, 1);
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);

    Musica.setChecked(true);
    ClickCell(1, 0);
    // Down: row 0 is clicked first, so the double-click must select row 1 and play it.
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    EXPECT_EQ(Window->TrackIndex, 1);
    EXPECT_EQ(Player.FileName(), Music[1].Path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Player.Mode() == TMode::Playing; }, 5000));

    // Anywhere in the grid, a marker included: the selected row plays again from its beginning.
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(Player.FileName(), Music[1].Path);
    EXPECT_EQ(Rows(), (QStringList{Music[0].Path, Music[1].Path})) << "a double-click drags nothing";

    // Files added while row 1 is selected take TrackIndex back to 0; a double-click on a marker, which
    // selects nothing, plays the selected row all the same.
    Add({Music[2].Path});
    ASSERT_EQ(Window->TrackIndex, 0);
    ASSERT_EQ(Grid().Row(), 1);
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, 2));
    EXPECT_EQ(Window->TrackIndex, 1);
    EXPECT_EQ(Player.FileName(), Music[1].Path);

    // A file that is gone: the media layer's error, nothing plays, the button stays down.
    Add({Path("gone.mp3")});
    ClickCell(1, 3);
    const QStringList Boxes = ErrorBoxesDuring(
        [&] { QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 3)); });
    // The media layer's own message is shown, once.
    EXPECT_EQ(Boxes, QStringList{"Resource not found."});
    EXPECT_EQ(Window->TrackIndex, 3);
    EXPECT_EQ(Player.Mode(), TMode::NotOpen);
    EXPECT_TRUE(Musica.isChecked());

    // The empty list plays its empty row, and that fails.
    Window->LimparClick();
    Musica.setChecked(true);
    EXPECT_EQ(ErrorBoxesDuring(
                  [&] { QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1, 0)); }),
              QStringList{"No file name was given to the media player."});
    EXPECT_TRUE(Musica.isChecked());
}

TEST_F(ListaTest, ResizingGivesThePathColumnTheGridsFormerWidth)
{
    Show();
    // Waits because the window manager applies a resize later.
    const auto ResizeTo = [&](QSize Size, QSize Expected) {
        Window->resize(Size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Window->size() == Expected; }, 2000))
            << Window->size().width();
    };
    // At 600 wide the grid is 600 - 85 = 515, and the path column gets 377, the grid's width
    // before.
    ResizeTo({600, 300}, {600, 300});
    EXPECT_EQ(Grid().columnWidth(1), 377);
    EXPECT_EQ(Grid().geometry(), QRect(0, 0, 515, 300));
    EXPECT_EQ(Window->Panel1->geometry(), QRect(515, 0, 85, 300));
    ResizeTo({500, 280}, {500, 280});
    // At 500 the path column gets the former 515, while the grid shrinks to 415.
    EXPECT_EQ(Grid().columnWidth(1), 515);
    // Never below the least size.
    ResizeTo({100, 100}, {392, 266});
}

TEST_F(ListaTest, TheWindowShowsModallyCentredAndCloses)
{
    Add(ABC);
    Grid().SetRow(2);
    Window->TrackIndex = 2;
    bool WasModal = false;
    // Runs inside the event loop of ShowModal, which would not return otherwise.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == Window.get(); }, 5000));
        WasModal = Window->isModal() && Window->isVisible();
        EXPECT_EQ(Window->focusWidget(), &Grid());
        const QRect Screen = Window->screen()->availableGeometry();
        // Centred before the frame is known: off by the frame's width at most.
        EXPECT_LE((Window->geometry().center() - Screen.center()).manhattanLength(), 8);
        // Clicking Fechar ends the modal showing, and ShowModal returns.
        QTest::mouseClick(Window->Fechar, Qt::LeftButton);
    });
    Window->ShowModal();
    EXPECT_TRUE(WasModal);
    EXPECT_FALSE(Window->isVisible());
    // The list and TrackIndex stay from one showing to the next; the title bar's close does the same.
    Window->move(10, 20);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == Window.get(); }, 5000));
        EXPECT_EQ(Window->pos(), QPoint(10, 20)) << "opens where the player left it";
        // close() is what the title bar's close does.
        Window->close();
    });
    Window->ShowModal();
    EXPECT_EQ(Rows(), ABC);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Window->TrackIndex, 2);
}

TEST(QtFileChooserTest, FiltersTakeQtsFormAndTheDialogsAnswerAsThePlayListNeeds)
{
    // A "description|pattern" filter, such as "Listas Zelmor Player (*.ZPL)|*.ZPL", becomes the Qt
    // form "Listas Zelmor Player (*.ZPL)", and several filters are joined by ";;".
    EXPECT_EQ(
        QtNameFilters(MusicFilter),
        "MP3, WAV, MIDI, WMA (*.mp3 *.wav *.mid *.wma);;MP3 (*.mp3);;WAV (*.wav);;MIDI (*.mid);;WMA (*.wma)");
    EXPECT_EQ(QtNameFilters(PlayListFilter), "Listas Zelmor Player (*.ZPL)");

    QTemporaryDir Temp;
    const QString Existing = Temp.filePath("old.ZPL");
    WriteFile(Existing, "\r\n");
    // Each file dialog that opens gets the next name typed and Enter pressed, or is cancelled when the name
    // is empty. A question or warning box (a file that exists, one that does not) is recorded and closed, and
    // so is a dialog that does not take its name.
    std::deque<QString> Names;
    QStringList Questions;
    QTimer Poll;
    Poll.setInterval(5);
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        QWidget* Modal = QApplication::activeModalWidget();
        // Any box is recorded, so the check at the end fails on any question or warning.
        if (auto* Box = qobject_cast<QMessageBox*>(Modal)) {
            Questions.append(Box->text());
            Box->reject();
        } else if (auto* Dialog = qobject_cast<QFileDialog*>(Modal)) {
            // A dialog seen again after its name was typed has not accepted it; rejecting it keeps
            // the test from hanging.
            if (Dialog->property("answered").toBool()) {
                Questions.append("the dialog did not take its name");
                Dialog->reject();
                return;
            }
            Dialog->setProperty("answered", true);
            const QString Name = Names.empty() ? QString() : Names.front();
            if (!Names.empty())
                Names.pop_front();
            if (Name.isEmpty()) {
                Dialog->reject();
                return;
            }
            auto* Edit = Dialog->findChild<QLineEdit*>("fileNameEdit");
            Edit->setText(Name);
            // From a timer of its own, so this poll answers a box that Enter may open.
            QTimer::singleShot(0, Edit, [Edit] { QTest::keyClick(Edit, Qt::Key_Return); });
        }
    });
    Poll.start();
    const auto Answer = [&](const QString& Name) { Names.push_back(Name); };
    TQtFileChooser Chooser;
    Answer(Temp.filePath("typed.ZPL"));
    // Opening returns a name that does not exist.
    EXPECT_EQ(Chooser.ChooseOpenFile(nullptr, PlayListFilter.toString()), Temp.filePath("typed.ZPL"))
        << "a list that does not exist is taken";
    Answer(Existing);
    // Saving over an existing file asks nothing and returns its name.
    EXPECT_EQ(Chooser.ChooseSaveFile(nullptr, PlayListFilter.toString()), Existing)
        << "replaced without a question";
    Answer(Temp.path());
    EXPECT_EQ(Chooser.ChooseFolder(nullptr, FolderPrompt.toString()), Temp.path());
    Answer(QString());
    // An empty name cancels the dialog, and the answer is std::nullopt.
    EXPECT_EQ(Chooser.ChooseFiles(nullptr, MusicFilter.toString()), std::nullopt);
    EXPECT_TRUE(Questions.isEmpty()) << Questions.join(" | ").toStdString();
}
