// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game flow of the main window, driven as a player drives it: keys on the focused board, clicks on the
// buttons, the flags and the level list, message boxes answered.

#include "../support/BoardPosition.h"
#include "MainWindowFixture.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QWheelEvent>

namespace {

// Collects the addresses the desktop is asked to open.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& Url) { Urls.append(Url); }
};

TPosition PositionOf(const TSoko& Board)
{
    return PositionOf(Board.Core());
}

} // namespace

class GameFlowTest : public MainWindowTest
{
protected:
    // Starts with the given levels solved, the timers held still so that no tick lands between two checks.
    void StartWith(const QString& Flags, const QString& Completed = QStringLiteral("0"))
    {
        Store({{"NiveisF", Flags}, {"Completo", Completed}, {"Clicks", "0"}});
        Start();
        Form->Timer1->stop();
        Form->Timer2->stop();
        QObject::connect(Form->Wave1, &TWavePlayer::Started, [this] { Sounds += "Wave1 "; });
        QObject::connect(Form->Wave2, &TWavePlayer::Started, [this] { Sounds += "Wave2 "; });
    }

    // Picks a level from the drop-down list with the mouse.
    void PickFromList(int N)
    {
        Form->NivelN->showPopup();
        auto* List = qobject_cast<QListView*>(Form->NivelN->view());
        ASSERT_NE(List, nullptr);
        const QModelIndex Index = List->model()->index(N, 0);
        List->scrollTo(Index);
        const QPoint At = List->visualRect(Index).center();
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, At);
    }

    // Puts text into the level field in one edit, as pasting does.
    void PasteIntoLevelField(const QString& Text)
    {
        QLineEdit* Field = Form->NivelN->lineEdit();
        Click(Field);
        ASSERT_EQ(Focused(), Form->NivelN);
        QGuiApplication::clipboard()->setText(Text);
        QTest::keyClick(Field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
    }

    // Turns the mouse wheel by some notches (negative: toward the player) with the pointer over the level
    // box, wherever the keys are: the control under the pointer gets the wheel first, and each control
    // that leaves it passes it on to its parent, as the application does with the wheel of a real mouse.
    void WheelOverLevelBox(int Notches)
    {
        QLineEdit* Field = Form->NivelN->lineEdit();
        const QPoint InWindow = Field->mapTo(Form.get(), Field->rect().center());
        for (QWidget* Under = Form->childAt(InWindow); Under; Under = Under->parentWidget()) {
            const QPointF At = Under->mapFrom(Form.get(), InWindow);
            QWheelEvent Wheel(At, Under->mapToGlobal(At), QPoint(), QPoint(0, 120 * Notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Under, &Wheel);
            if (Wheel.isAccepted() || Under->isWindow())
                break;
        }
    }

    std::string Sounds;
};

namespace {

int Beeps = 0;
void CountBeep()
{
    ++Beeps;
}

} // namespace

TEST_F(GameFlowTest, ARefusedStepOrPushBeeps)
{
    // The board's creation level (a first start): the player at the right end of a corridor, a wall to its
    // right and above it, a box further left that can be pushed up to the corridor's end.
    Beeps = 0;
    const auto Restore = qScopeGuard([Before = SetBeepSound(&CountBeep)] { SetBeepSound(Before); });
    StartWith(QString(LevelCount, u'0'));
    ASSERT_EQ(Form->Soko1->Core().Cells(), CellsOf(CreationLevel));
    Play("ru");
    EXPECT_EQ(Beeps, 2);
    Play("llllll");
    EXPECT_EQ(Beeps, 2);
    const TPosition Against = PositionOf(*Form->Soko1);
    Play("l"); // the box against the wall
    EXPECT_EQ(Beeps, 3);
    EXPECT_EQ(PositionOf(*Form->Soko1), Against);
}

TEST_F(GameFlowTest, WinMovesOnToTheLowestUnsolvedLevel)
{
    StartWith(SolvedFlags({0}));
    Click(Form->GravarNivel);
    ASSERT_TRUE(Form->ReporNivel->isEnabled());

    bool SoundBeforeBox = false;
    Dialogs.Queue(QMessageBox::Ok, [&] { SoundBeforeBox = Sounds == "Wave2 "; });
    Play(SolutionOf(1));

    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Title, "Zelmor Sokoban");
    EXPECT_EQ(Dialogs.Seen[0].Text, "Parabéns, completaste mais um nível!");
    EXPECT_EQ(Dialogs.Seen[0].Icon, QMessageBox::NoIcon);
    EXPECT_TRUE(SoundBeforeBox);
    EXPECT_EQ(Sounds, "Wave2 ");

    EXPECT_EQ(Stored("NiveisF"), SolvedFlags({0, 1}));
    EXPECT_EQ(Stored("Nivel"), "2");
    EXPECT_EQ(Stored("NivelMax"), "<absent>"); // no New game in this run
    EXPECT_EQ(Form->Game().FLevel, 2);
    EXPECT_EQ(Form->Game().FLevelText, "2");
    EXPECT_EQ(Form->Etiq->Caption(), "2");
    EXPECT_EQ(Form->NivelN->Text(), "2");
    EXPECT_EQ(Form->Mov->Caption(), "");
    EXPECT_EQ(Form->Tempo->Caption(), "");
    EXPECT_EQ(Form->Game().HistoryIndex, 0);
    EXPECT_FALSE(Form->ReporNivel->isEnabled());
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(2));
    EXPECT_EQ(Focused(), Form->Soko1);

    // The key count reaches the store when the exit button closes the window.
    Click(Form->Sair);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Stored("Clicks"), QString::number(SolutionOf(1).size()));
}

// A NiveisF that cannot be read as text (a hand edit with a comma makes it a list) is reported at start-up,
// and the first win replaces it: its sound, its message and the next level as always.
TEST_F(GameFlowTest, AStoredNiveisFThatIsNotTextBlocksNoWin)
{
    WriteFile(GameFile(), "[General]\nLinguagem=PT\nNiveisF=1000000000, 0\nCompleto=0\nClicks=0\n");
    Start();
    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Text, "Invalid data type for 'NiveisF'"); // no full stop after a quote
    QObject::connect(Form->Wave2, &TWavePlayer::Started, [this] { Sounds += "Wave2 "; });

    PickFromList(1);
    ASSERT_EQ(Form->Game().FLevel, 1);
    Play(SolutionOf(1));
    ASSERT_EQ(Dialogs.Seen.size(), 2u);
    EXPECT_EQ(Dialogs.Seen[1].Text, "Parabéns, completaste mais um nível!");
    EXPECT_EQ(Sounds, "Wave2 ");
    EXPECT_EQ(Stored("NiveisF"), SolvedFlags({1}));
    EXPECT_EQ(Form->Game().FLevel, 0);
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(0));
}

TEST_F(GameFlowTest, SolvingTheLastUnsolvedLevelCompletesTheCollection)
{
    // Level 0's flag is neither "0" nor "1": it counts as solved when the next level is looked for, but the
    // marker shows it red, so the marker tells level 0 from the level just solved.
    QString Flags = AllSolvedBut({1});
    Flags[0] = u'2';
    StartWith(Flags);
    ASSERT_EQ(Form->Game().FLevel, 1);
    Form->Language = QStringLiteral("UK"); // the message picks its language when it opens
    bool SoundBeforeBox = false;
    Dialogs.Queue(QMessageBox::Ok, [&] {
        SoundBeforeBox = Sounds == "Wave1 ";
        // The collection is recorded complete only after the message.
        EXPECT_EQ(Stored("Completo"), "0");
    });
    Play(SolutionOf(1));

    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Text, ForDisplay(AllSolvedMessage.UK));
    EXPECT_TRUE(SoundBeforeBox);
    EXPECT_EQ(Sounds, "Wave1 ");
    EXPECT_EQ(Stored("Completo"), "1");
    EXPECT_EQ(Stored("NiveisF"), "2" + QString(LevelCount - 1, u'1'));
    EXPECT_EQ(Stored("Nivel"), "<absent>");

    // No level is started: the board stays solved and ignores the arrows; FLevel still names level 1.
    EXPECT_EQ(Form->Game().FLevel, 1);
    EXPECT_EQ(Form->Game().FLevelText, "0");
    EXPECT_EQ(Form->Etiq->Caption(), "1");
    EXPECT_TRUE(Form->Soko1->Solved());
    const TPosition Solved = PositionOf(*Form->Soko1);
    Play("l");
    EXPECT_EQ(PositionOf(*Form->Soko1), Solved);

    // The marker shows level 0's flag now; restart brings level 1 back.
    Form->Timer2Timer();
    EXPECT_FALSE(Form->nFeito->isVisibleTo(Form->Panel2));
    EXPECT_TRUE(Form->NNFeito->isVisibleTo(Form->Panel2));
    Click(Form->Refazer);
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(1));
    EXPECT_FALSE(Form->Soko1->Solved());
}

TEST_F(GameFlowTest, NewGameAsksFirst)
{
    StartWith(SolvedFlags({0, 1, 2}));
    ASSERT_EQ(Form->Game().FLevel, 3);
    Play("u");
    Click(Form->GravarNivel);
    const TPosition Moved = PositionOf(*Form->Soko1);

    Dialogs.Queue(QMessageBox::Cancel);
    Click(Form->Novo);
    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Title, "Recomeçar Jogo");
    EXPECT_EQ(Dialogs.Seen[0].Text, "Esta opção vai reiniciar todos os níveis. Tens a certeza?");
    EXPECT_EQ(Dialogs.Seen[0].Icon, QMessageBox::NoIcon);
    EXPECT_EQ(Dialogs.Seen[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(Form->Game().FLevel, 3);
    EXPECT_EQ(PositionOf(*Form->Soko1), Moved);
    EXPECT_TRUE(Form->ReporNivel->isEnabled());
    EXPECT_EQ(Stored("NiveisF"), SolvedFlags({0, 1, 2}));

    // The level box has the keys when New game is clicked; afterwards the board has them.
    Click(Form->NivelN->lineEdit());
    ASSERT_EQ(Focused(), Form->NivelN);
    Now = 0.6;
    Dialogs.Queue(QMessageBox::Ok);
    Click(Form->Novo);
    ASSERT_EQ(Dialogs.Seen.size(), 2u);
    EXPECT_EQ(Stored("NiveisF"), QString(LevelCount, u'0'));
    EXPECT_EQ(Stored("Completo"), "0");
    EXPECT_EQ(Stored("NivelSeguinte"), "0");
    EXPECT_EQ(Stored("Clicks"), "0");
    EXPECT_EQ(Form->Game().Progress().ClickCount(), 0);
    EXPECT_EQ(Form->Game().FLevel, 0);
    EXPECT_EQ(Form->Game().FLevelText, "0");
    EXPECT_EQ(Form->Etiq->Caption(), "0");
    EXPECT_EQ(Form->NivelN->Text(), "3"); // the list keeps its text
    EXPECT_EQ(Form->Mov->Caption(), "");
    EXPECT_EQ(Form->Tempo->Caption(), "");
    EXPECT_EQ(Form->Game().HistoryIndex, 0);
    EXPECT_FALSE(Form->ReporNivel->isEnabled());
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(0));
    EXPECT_EQ(Form->Game().FStartTime, 0.6);
    EXPECT_EQ(Focused(), Form->Soko1);

    // After New game the highest level reached is recorded again.
    Play(SolutionOf(0));
    EXPECT_EQ(Stored("Nivel"), "1");
    EXPECT_EQ(Stored("NivelMax"), "1");
}

TEST_F(GameFlowTest, PickingALevelStartsItAndGivesTheBoardTheKeys)
{
    StartWith(SolvedFlags({0}));
    Play("u");
    Click(Form->GravarNivel);
    int Loads = 0;
    QObject::connect(Form->Soko1, &TSoko::OnNewGame, [&] { ++Loads; });
    Now = 0.3;

    PickFromList(12);
    // A pick runs the handler twice (click, then change), to the same end.
    EXPECT_EQ(Loads, 2);
    EXPECT_EQ(Form->Game().FLevel, 12);
    EXPECT_EQ(Form->Game().FLevelText, "12");
    EXPECT_EQ(Form->Etiq->Caption(), "12");
    EXPECT_EQ(Form->NivelN->Text(), "12");
    EXPECT_EQ(Form->Mov->Caption(), "");
    EXPECT_EQ(Form->Tempo->Caption(), "");
    EXPECT_EQ(Form->Game().FStartTime, 0.3);
    EXPECT_EQ(Form->Game().HistoryIndex, 0);
    EXPECT_FALSE(Form->ReporNivel->isEnabled());
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(12));
    EXPECT_EQ(Focused(), Form->Soko1);

    PickFromList(LevelCount - 1);
    EXPECT_EQ(Form->NivelN->Text(), "1775");
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(1775));
}

TEST_F(GameFlowTest, TheDropDownListOpensAtTheLevelInTheField)
{
    StartWith(SolvedFlags({0}));
    auto* List = qobject_cast<QListView*>(Form->NivelN->view());
    ASSERT_NE(List, nullptr);
    const auto OpenListRow = [&] {
        Form->NivelN->showPopup();
        const int Row = List->currentIndex().row();
        Form->NivelN->hidePopup();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        return Row;
    };
    // The field is set by the program at start-up, after a win and after a typed number.
    EXPECT_EQ(OpenListRow(), 1);
    Play(SolutionOf(1));
    ASSERT_EQ(Form->NivelN->Text(), "2");
    EXPECT_EQ(OpenListRow(), 2);
    PasteIntoLevelField(QStringLiteral("0040"));
    EXPECT_EQ(OpenListRow(), 40);
    // Opening the list is no choice: nothing starts, and the field keeps what was typed.
    PasteIntoLevelField(QStringLiteral("abc"));
    EXPECT_EQ(OpenListRow(), 40);
    EXPECT_EQ(Form->NivelN->Text(), "abc");
    EXPECT_EQ(Form->Game().FLevel, 40);
}

TEST_F(GameFlowTest, TheWheelAndTheArrowKeysOfTheLevelBoxStepFromTheLevelShown)
{
    StartWith(QString(57, u'1') + QString(LevelCount - 57, u'0'));
    ASSERT_EQ(Form->NivelN->Text(), "57");
    const auto ExpectLevel = [&](int N) {
        EXPECT_EQ(Form->Game().FLevel, N);
        EXPECT_EQ(Form->NivelN->Text(), QString::number(N));
        EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(N));
    };

    // Set by start-up; the board keeps the keys.
    WheelOverLevelBox(-1);
    ExpectLevel(58);
    EXPECT_EQ(Focused(), Form->Soko1);
    WheelOverLevelBox(1);
    ExpectLevel(57);
    WheelOverLevelBox(-1);

    // Set after a win (level 58 solved: 57 comes next).
    Play(SolutionOf(58));
    ASSERT_EQ(Form->NivelN->Text(), "57");
    WheelOverLevelBox(-1);
    ExpectLevel(58);

    // Set after a typed number, then Up and Down in the field.
    PasteIntoLevelField(QStringLiteral("0040"));
    ExpectLevel(40);
    Click(Form->NivelN->lineEdit());
    Press(Qt::Key_Down);
    ExpectLevel(41);
    Click(Form->NivelN->lineEdit());
    Press(Qt::Key_Up);
    ExpectLevel(40);

    // After a pick.
    PickFromList(12);
    WheelOverLevelBox(-1);
    ExpectLevel(13);
}

TEST_F(GameFlowTest, SaveRestartRestore)
{
    StartWith(SolvedFlags({0}));
    Play("ulll");
    Click(Form->GravarNivel);
    EXPECT_TRUE(Form->ReporNivel->isEnabled());
    const TPosition Saved = PositionOf(*Form->Soko1);
    Play("uuuL");
    ASSERT_NE(PositionOf(*Form->Soko1), Saved);

    // A restart keeps the saved position of this level.
    Click(Form->Refazer);
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(1));
    EXPECT_EQ(Form->Game().HistoryIndex, 0);
    EXPECT_TRUE(Form->ReporNivel->isEnabled());

    Play("u");
    Click(Form->ReporNivel);
    EXPECT_EQ(PositionOf(*Form->Soko1), Saved);
    EXPECT_EQ(Form->Game().HistoryIndex, 0);
    EXPECT_TRUE(Form->ReporNivel->isEnabled());
    EXPECT_EQ(Focused(), Form->Soko1);

    // Undo takes back the key since, and gives the keys back to the board.
    Play("u");
    Click(Form->NivelN->lineEdit());
    Click(Form->Undo);
    EXPECT_EQ(PositionOf(*Form->Soko1), Saved);
    EXPECT_EQ(Focused(), Form->Soko1);

    // The saved position belongs to level 1: once another level is chosen it cannot be restored, so it can
    // never be put on a board it does not belong to.
    PickFromList(2);
    EXPECT_FALSE(Form->ReporNivel->isEnabled());
    Click(Form->ReporNivel);
    EXPECT_EQ(Form->Soko1->Core().Cells(), CellsOf(2));
}

TEST_F(GameFlowTest, ButtonsHelpPanelAndLinkLeaveTheKeysOnTheBoard)
{
    StartWith(SolvedFlags({0}));
    TUrlCatcher Opened;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &Opened, "Open");

    Click(Form->Ajuda);
    EXPECT_TRUE(Form->Panel3->isVisible());
    Click(Form->Ajuda);
    EXPECT_FALSE(Form->Panel3->isVisible());
    Click(Form->Ajuda);
    Click(Form->FecharPainel);
    EXPECT_FALSE(Form->Panel3->isVisible());
    Click(Form->Ajuda);
    Click(Form->URLSpeedButton2);
    Click(Form->Lista);
    Click(Form->GravarNivel);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    ASSERT_EQ(Opened.Urls.size(), 1);
    EXPECT_EQ(Opened.Urls[0], QUrl(LinkAddress.toString()));
    EXPECT_EQ(Focused(), Form->Soko1);
    // The arrows move the player under the help panel.
    const int Y = Form->Soko1->Core().PlayerY();
    Play("u");
    EXPECT_EQ(Form->Soko1->Core().PlayerY(), Y - 1);

    // The music button latches.
    EXPECT_FALSE(Form->Musica->isChecked());
    Click(Form->Musica);
    EXPECT_TRUE(Form->Musica->isChecked());
    Click(Form->Musica);
    EXPECT_FALSE(Form->Musica->isChecked());
}

TEST_F(MainWindowTest, TimersTickFromCreation)
{
    Store({{"NiveisF", SolvedFlags({0})}});
    Start();
    // Before the first tick both markers show, the red one on top.
    EXPECT_TRUE(Form->nFeito->isVisibleTo(Form->Panel2));
    EXPECT_TRUE(Form->NNFeito->isVisibleTo(Form->Panel2));
    EXPECT_EQ(Form->Tempo->Caption(), "0");
    Now = 0.5 + 5 / 86400.0;
    QTest::qWait(1100);
    EXPECT_EQ(Form->Tempo->Caption(), "00:00:05");
    EXPECT_FALSE(Form->nFeito->isVisibleTo(Form->Panel2));
    EXPECT_TRUE(Form->NNFeito->isVisibleTo(Form->Panel2));
}

#include "GameFlowTest.moc"
