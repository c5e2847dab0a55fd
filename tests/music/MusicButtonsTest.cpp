// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../mainwindow/MainWindowFixture.h"
#include "Lista.h"
#include "MediaFixtures.h"
#include "ScriptedChooser.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <map>

namespace {

using TMode = TMediaPlayer::TMode;

// The main window with its play-list window, made as the program makes them; the play list is filled
// through its own handlers with scripted answers, and whatever a test does inside the modally shown list
// runs from a queue, after which the list's close button is clicked.
class MusicButtonsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Music = SharedMusic().Files;
        FListPoll.setInterval(5);
        QObject::connect(&FListPoll, &QTimer::timeout, [this] { PollList(); });
        FListPoll.start();
    }

    // The game as the program starts it: the main window, then the hidden play list.
    void StartGame()
    {
        Start();
        FLista = new TFLista(Form->Musica, Form->MediaPlayer1, Form->Language, Form.get());
        auto Scripted = std::make_unique<TScriptedChooser>();
        Chooser = Scripted.get();
        FLista->SetChooser(std::move(Scripted));
        Form->SetPlayList(FLista);
    }

    // A new game for the next case of a table.
    void Restart()
    {
        Form.reset();
        StartGame();
    }

    void Add(const QStringList& Files)
    {
        Chooser->Files.push_back(Files);
        FLista->FicheirosClick();
    }

    // What to do the next time the list is shown, before its close button is clicked.
    void InsideList(std::function<void()> Action) { FInside.push_back(std::move(Action)); }

    void DoubleClickRow(int Row)
    {
        QTest::mouseDClick(FLista->StringGrid1->viewport(), Qt::LeftButton, {},
                           FLista->StringGrid1->CellRect(1, Row).center());
    }

    // The state of the music: the music button and what the media player holds.
    std::string State() const
    {
        const bool Down = Form->Musica->isChecked();
        switch (Form->MediaPlayer1->Mode()) {
        case TMode::NotOpen:
            return Down ? "Waiting" : "Off";
        case TMode::Open:
        case TMode::Playing:
            return Down ? "Playing" : "up, yet playing";
        case TMode::Ended:
            return Down ? "Ended" : "up, yet open";
        }
        return "?";
    }
    bool Reaches(const std::string& Wanted, int Milliseconds = 15000) const
    {
        return QTest::qWaitFor([&] { return State() == Wanted; }, Milliseconds);
    }
    QString Playing() const { return Form->MediaPlayer1->FileName(); }

    std::vector<TMusicFile> Music;
    TFLista* FLista = nullptr;
    TScriptedChooser* Chooser = nullptr;
    int ListShown = 0;

private:
    void PollList()
    {
        if (FRunning)
            return;
        const bool Shown = FLista && QApplication::activeModalWidget() == FLista;
        if (!Shown) {
            FHandled = false;
            return;
        }
        if (FHandled)
            return;
        FHandled = true;
        ++ListShown;
        FRunning = true;
        if (!FInside.empty()) {
            const std::function<void()> Action = std::move(FInside.front());
            FInside.pop_front();
            Action();
        }
        FRunning = false;
        QTest::mouseClick(FLista->Fechar, Qt::LeftButton);
        // The next showing may follow before this poll runs again.
        FHandled = FLista->isVisible();
    }

    QTimer FListPoll;
    std::deque<std::function<void()>> FInside;
    bool FHandled = false;
    bool FRunning = false;
};

} // namespace

TEST_F(MusicButtonsTest, TheMusicButtonWithAnEmptyListShowsTheListFirst)
{
    StartGame();
    ASSERT_EQ(State(), "Off");
    // Closed without adding anything: down and silent, and the next click sets it up without an error.
    Click(Form->Musica);
    EXPECT_EQ(ListShown, 1);
    EXPECT_EQ(State(), "Waiting");
    Click(Form->Musica);
    EXPECT_EQ(State(), "Off");
    EXPECT_TRUE(Dialogs.Seen.empty());

    // Files added in the list that shows: the first entry starts when the list is closed.
    InsideList([&] { Add({Music[1].Path, Music[0].Path}); });
    Click(Form->Musica);
    EXPECT_EQ(ListShown, 2);
    EXPECT_EQ(State(), "Playing");
    EXPECT_EQ(Playing(), Music[1].Path);

    // It plays once: at its end nothing else plays and the button stays down; up and down again restarts it.
    ASSERT_TRUE(Reaches("Ended"));
    QTest::qWait(500);
    EXPECT_EQ(State(), "Ended");
    EXPECT_EQ(Playing(), Music[1].Path);
    Click(Form->Musica);
    EXPECT_EQ(State(), "Off");
    Click(Form->Musica);
    EXPECT_EQ(State(), "Playing");
    EXPECT_EQ(Playing(), Music[1].Path);
    EXPECT_EQ(ListShown, 2) << "a list with entries is not shown";
}

TEST_F(MusicButtonsTest, TheMusicButtonPlaysTheEntryAtTrackIndex)
{
    StartGame();
    Add({Music[0].Path, Music[1].Path, Music[2].Path});
    FLista->StringGrid1->SetRow(2);
    FLista->StringGrid1Click();
    ASSERT_EQ(FLista->TrackIndex, 2);
    Click(Form->Musica);
    EXPECT_EQ(Playing(), Music[2].Path);
    EXPECT_EQ(ListShown, 0);
    Click(Form->Musica);

    // Adding files while row 2 is highlighted sets TrackIndex to 0: row 0 plays.
    Add({Music[3].Path});
    EXPECT_EQ(FLista->StringGrid1->Row(), 2);
    Click(Form->Musica);
    EXPECT_EQ(Playing(), Music[0].Path);
    EXPECT_EQ(State(), "Playing");
}

TEST_F(MusicButtonsTest, AnEntryWhoseFileIsGoneReportsTheMediaErrorAndStaysDown)
{
    StartGame();
    const QString Gone = SharedMusic().Path("deleted later.wav");
    ASSERT_TRUE(::WriteFile(Gone, ReadFile(Music[0].Path)));
    Add({Gone, Music[1].Path});
    QFile::remove(Gone);
    Click(Form->Musica);
    ASSERT_EQ(Dialogs.Seen.size(), 1u);
    EXPECT_EQ(Dialogs.Seen[0].Text, "Resource not found.");
    EXPECT_EQ(Dialogs.Seen[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(State(), "Waiting");
    EXPECT_EQ(FLista->TrackIndex, 0);
    Click(Form->Musica);
    EXPECT_EQ(State(), "Off");
    EXPECT_EQ(Dialogs.Seen.size(), 1u);
}

TEST_F(MusicButtonsTest, TheListButtonShowsTheListAndLeavesTheMusicAlone)
{
    StartGame();
    // Closing the list starts nothing.
    InsideList([&] { Add({SharedMusic().Long, Music[0].Path}); });
    Click(Form->Lista);
    EXPECT_EQ(ListShown, 1);
    EXPECT_EQ(State(), "Off");

    Click(Form->Musica);
    ASSERT_EQ(State(), "Playing");
    std::string WhileShown;
    InsideList([&] { WhileShown = State(); });
    Click(Form->Lista);
    EXPECT_EQ(ListShown, 2);
    EXPECT_EQ(WhileShown, "Playing");
    EXPECT_EQ(State(), "Playing");
    EXPECT_EQ(Playing(), SharedMusic().Long);
}

TEST_F(MusicButtonsTest, ATrackStartedInTheListThatTheMusicButtonOpenedStartsAgainWhenItCloses)
{
    StartGame();
    qint64 Reached = 0;
    InsideList([&] {
        Add({Music[0].Path, SharedMusic().Long});
        DoubleClickRow(1);
        EXPECT_EQ(Playing(), SharedMusic().Long);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form->MediaPlayer1->Position() >= 1500; }, 5000));
        Reached = Form->MediaPlayer1->Position();
    });
    Click(Form->Musica);
    EXPECT_EQ(FLista->TrackIndex, 1);
    EXPECT_EQ(Playing(), SharedMusic().Long);
    EXPECT_EQ(State(), "Playing");
    EXPECT_LT(Form->MediaPlayer1->Position(), Reached) << "from its beginning again";
}

TEST_F(MusicButtonsTest, StateTransitions)
{
    // How each state is reached: Off at start; Playing with a list of one file; Ended once it played;
    // Waiting after an entry whose file is gone.
    const std::map<std::string, std::function<void()>> Reach = {
        {"Off", [] {}},
        {"Playing",
         [&] {
             Add({Music[0].Path, Music[2].Path});
             Click(Form->Musica);
         }},
        {"Ended",
         [&] {
             Add({Music[0].Path, Music[2].Path});
             Click(Form->Musica);
             Reaches("Ended");
         }},
        {"Waiting",
         [&] {
             Add({SharedMusic().Path("gone.mp3"), Music[2].Path});
             Click(Form->Musica);
         }},
    };
    struct TCase
    {
        std::string From;
        const char* Event;
        std::function<void()> Do;
        std::string To;
    };
    const auto MusicButton = [&] { Click(Form->Musica); };
    // Something done in the play list, shown by the list button.
    const auto InList = [&](std::function<void()> Action) {
        return [this, Action] {
            InsideList(Action);
            Click(Form->Lista);
        };
    };
    const auto DoubleClick = [&](int Row) { return InList([this, Row] { DoubleClickRow(Row); }); };
    const std::vector<TCase> Cases = {
        {"Off", "music button down, empty list", MusicButton, "Waiting"},
        {"Off", "music button down, a list",
         [&] {
             Add({Music[3].Path});
             MusicButton();
         },
         "Playing"},
        {"Playing", "the track ends", [] {}, "Ended"},
        {"Playing", "music button up", MusicButton, "Off"},
        {"Ended", "music button up", MusicButton, "Off"},
        {"Waiting", "music button up", MusicButton, "Off"},
        {"Playing", "clear the list", InList([&] { Click(FLista->Limpar); }), "Off"},
        {"Ended", "delete an entry", InList([&] { Click(FLista->Eliminar); }), "Off"},
        {"Waiting", "clear the list", InList([&] { Click(FLista->Limpar); }), "Off"},
        {"Playing", "double-click a row", DoubleClick(1), "Playing"},
        {"Ended", "double-click a row", DoubleClick(1), "Playing"},
        {"Waiting", "double-click a row", DoubleClick(1), "Playing"},
        {"Ended", "double-click a row whose file is gone",
         [&] {
             Add({SharedMusic().Path("gone.mp3")});
             DoubleClick(2)();
         },
         "Waiting"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.From + ", " + Case.Event);
        Restart();
        Reach.at(Case.From)();
        ASSERT_EQ(State(), Case.From);
        Case.Do();
        EXPECT_TRUE(Reaches(Case.To)) << State();
    }
}

TEST_F(MusicButtonsTest, ThePlayListSpeaksTheLanguageInForce)
{
    Store({{"Linguagem", "UK"}});
    StartGame();
    EXPECT_EQ(FLista->Ficheiros->text(), "files ");
    EXPECT_EQ(FLista->Fechar->toolTip(), "close the list");
    Click(Form->bPT);
    EXPECT_EQ(FLista->Ficheiros->text(), "ficheiros");
    EXPECT_EQ(FLista->Fechar->toolTip(), "fechar a lista");
    EXPECT_EQ(FLista->windowTitle(), "Zelmor Sokoban - Play List");
}

TEST_F(MusicButtonsTest, MusicEndsWithTheMainWindow)
{
    StartGame();
    Add({SharedMusic().Long});
    Click(Form->Musica);
    ASSERT_EQ(State(), "Playing");
    const int Streams = SoundStreamCount();
    QPointer<TMediaPlayer> Player = Form->MediaPlayer1;
    Form.reset();
    EXPECT_TRUE(Player.isNull());
    if (Streams >= 1) {
        EXPECT_TRUE(QTest::qWaitFor([] { return SoundStreamCount() == 0; }, 5000));
    }
}

// While a handler waits for something outside the game (a music file to open, a sound played to its end), no
// other handler runs inside it: a key on the board and the window's timers do nothing until the wait is over,
// and everything works as before afterwards. The probes act whenever an event loop runs inside a handler
// outside a modal box, that is, inside such a wait.
TEST_F(MusicButtonsTest, NoHandlerRunsInsideAnotherWhileItWaits)
{
    StartGame();
    Add({SharedMusic().Long});
    Form->Timer1->setInterval(1);
    // An event loop runs inside a handler, no box is open and none has been answered since the wait began
    // (a box's own loop still runs for a moment after it closed).
    std::size_t Boxes = 0;
    const auto InWait = [&] {
        return QThread::currentThread()->loopLevel() > 0 && !QApplication::activeModalWidget() &&
               Dialogs.Seen.size() == Boxes;
    };
    struct TSeen
    {
        int Probes = 0; // key probes inside a wait
        int Keys = 0;   // keys that reached the game or the board
        int Ticks = 0;  // timer ticks inside a wait
        int Shown = 0;  // ticks that reached the game
    } Seen;
    QTimer Probe;
    Probe.setInterval(0);
    QObject::connect(&Probe, &QTimer::timeout, [&] {
        if (!InWait())
            return;
        ++Seen.Probes;
        const TSokoCore::TCells Cells = Form->Soko1->Core().Cells();
        const int Keys = Form->Game().Progress().ClickCount();
        for (const Qt::Key Key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(Form->Soko1, Key);
        if (Form->Soko1->Core().Cells() != Cells || Form->Game().Progress().ClickCount() != Keys)
            ++Seen.Keys;
    });
    const auto Check = [&](const char* What, const std::function<void()>& Wait) {
        SCOPED_TRACE(What);
        Seen = {};
        Boxes = Dialogs.Seen.size();
        // Runs after the window's own handler of each tick: a tick that reached the game shows the time.
        const QString Mark = QStringLiteral("before");
        Form->Tempo->SetCaption(Mark);
        const auto Watch = QObject::connect(Form->Timer1, &QTimer::timeout, [&] {
            if (InWait()) {
                ++Seen.Ticks;
                if (Form->Tempo->Caption() != Mark)
                    ++Seen.Shown;
            }
            Form->Tempo->SetCaption(Mark);
        });
        Probe.start();
        Wait();
        Probe.stop();
        QObject::disconnect(Watch);
        EXPECT_GT(Seen.Probes, 0) << "the wait was never seen";
        EXPECT_EQ(Seen.Keys, 0);
        EXPECT_GT(Seen.Ticks, 0);
        EXPECT_EQ(Seen.Shown, 0);
        // Once the wait is over, the timers and the keys reach the game again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Tempo->Caption() != Mark; }, 2000));
        const int Keys = Form->Game().Progress().ClickCount();
        Press(Qt::Key_Left);
        EXPECT_EQ(Form->Game().Progress().ClickCount(), Keys + 1);
    };

    // The music button opens the music file and waits for the media layer.
    Check("opening the music", [&] { Click(Form->Musica); });
    EXPECT_EQ(State(), "Playing");
    Click(Form->Musica);

    // A win whose sound is played to its end before the game goes on.
    if (QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "no sound device on this machine";
    Form->Wave2->SetWaitToStop(true);
    Form->Game().ChooseLevel(QStringLiteral("1"));
    Check("a sound played to its end", [&] { Play(SolutionOf(1)); });
    EXPECT_EQ(Dialogs.Seen.size(), 1u) << "the win's message";
}

// Taking the main window down runs the event loop for a moment (the music closes, the sound output lets go
// of the sound device): no timer tick reaches the window's handlers then, whose game is already gone.
TEST_F(MusicButtonsTest, NoTimerTickReachesAWindowThatIsBeingTakenDown)
{
    StartGame();
    Add({SharedMusic().Long});
    Click(Form->Musica);
    ASSERT_TRUE(Reaches("Playing"));
    Form->Wave2->SetWaitToStop(true);
    Form->Game().ChooseLevel(QStringLiteral("1"));
    Play(SolutionOf(1));
    ASSERT_EQ(Dialogs.Seen.size(), 1u) << "the win's message";
    Form->Timer1->setInterval(0);
    Form->Timer2->setInterval(0);
    int Late = 0;
    bool Going = false;
    QObject::connect(Form->Panel1, &QObject::destroyed, [&] { Going = true; });
    for (QTimer* Timer : {Form->Timer1, Form->Timer2})
        QObject::connect(Timer, &QTimer::timeout, [&] { Late += Going; });
    Form.reset();
    EXPECT_TRUE(Going);
    EXPECT_EQ(Late, 0);
}
