// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../settings/TempSettings.h"
#include "../support/Moves.h"
#include "../support/StoredSolutions.h"
#include "Levels.h"
#include "Soko1.h"
#include "Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A message box as the player saw it.
struct TSeenBox
{
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QRect Place; // where it stood on the screen
};

// Answers every modal message box that opens: records it, runs the test's check while it is open, then
// presses the next queued answer (OK when none is queued).
class TDialogAnswerer : public QObject
{
public:
    TDialogAnswerer()
    {
        FPoll.setInterval(5);
        connect(&FPoll, &QTimer::timeout, this, &TDialogAnswerer::Poll);
        FPoll.start();
    }

    void Queue(QMessageBox::StandardButton Answer, std::function<void()> WhileOpen = {})
    {
        FAnswers.push_back({Answer, std::move(WhileOpen)});
    }

    std::vector<TSeenBox> Seen;

private:
    struct TAnswer
    {
        QMessageBox::StandardButton Button;
        std::function<void()> WhileOpen;
    };

    void Poll()
    {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Boxes live on the stack and may reuse an address: a mark tells an answered one.
        if (!Box || Box->property("answered").toBool())
            return;
        Box->setProperty("answered", true);
        Seen.push_back(
            {Box->windowTitle(), Box->text(), Box->icon(), Box->standardButtons(), Box->geometry()});
        TAnswer Answer{QMessageBox::Ok, {}};
        if (!FAnswers.empty()) {
            Answer = std::move(FAnswers.front());
            FAnswers.pop_front();
        }
        if (Answer.WhileOpen)
            Answer.WhileOpen();
        QAbstractButton* Button = Box->button(Answer.Button);
        if (Button)
            QTest::mouseClick(Button, Qt::LeftButton);
        else
            Box->reject();
    }

    QTimer FPoll;
    std::deque<TAnswer> FAnswers;
};

// A main window over settings in a temporary folder, with a clock the test sets and every message box
// answered by the test.
class MainWindowTest : public TempSettings
{
protected:
    void TearDown() override
    {
        Form.reset();
        TempSettings::TearDown();
    }

    // Stores values under the game's key before start-up.
    void Store(std::initializer_list<std::pair<const char*, QString>> Values)
    {
        for (const auto& [Name, Value] : Values)
            Reg.WriteText(QString::fromLatin1(Name), Value);
    }

    // Makes the window (running its start-up), shows it and waits until it is active.
    void Start(const TForm1::TCreating& Creating = {})
    {
        Form = std::make_unique<TForm1>(
            nullptr, [this] { return Now; }, Creating);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // The control that takes the keys, once the window is active again after a message box (the window
    // system gives the activation back a moment later).
    QWidget* Focused()
    {
        if (!Form->isActiveWindow() && !QTest::qWaitForWindowActive(Form.get(), 1000))
            qWarning("the main window did not become active again; focus window %p, modal %p",
                     static_cast<void*>(QGuiApplication::focusWindow()),
                     static_cast<void*>(QApplication::activeModalWidget()));
        return QApplication::focusWidget();
    }

    // Keys pressed on the control that has the focus, as a player presses them: "udlr" for the arrows.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget* Focused = this->Focused();
        ASSERT_NE(Focused, nullptr);
        QTest::keyClick(Focused, Key, Modifiers);
    }
    void Play(const std::string& Moves)
    {
        PressMoves(Moves, [this](Qt::Key Key) { Press(Key); });
    }

    void Click(QWidget* Control) { QTest::mouseClick(Control, Qt::LeftButton); }

    // A level as it lies on the board right after it was loaded.
    static TSokoCore::TCells CellsOf(int N)
    {
        TSokoCore Core;
        Core.LoadLevel(Level(N));
        return Core.Cells();
    }
    static TSokoCore::TCells CellsOf(const LevelRows& Rows)
    {
        TSokoCore Core;
        Core.LoadLevel(Rows);
        return Core.Cells();
    }

    // NiveisF with just the given levels solved, or with all but the given levels solved.
    static QString SolvedFlags(std::initializer_list<int> Solved)
    {
        QString Flags(LevelCount, u'0');
        for (int N : Solved)
            Flags[N] = u'1';
        return Flags;
    }
    static QString AllSolvedBut(std::initializer_list<int> Unsolved)
    {
        QString Flags(LevelCount, u'1');
        for (int N : Unsolved)
            Flags[N] = u'0';
        return Flags;
    }

    double Now = 0.5; // noon
    TDialogAnswerer Dialogs;
    std::unique_ptr<TForm1> Form;
};

// The stored solution of level N ("LURD", upper case a push).
inline std::string SolutionOf(int N)
{
    return ReadStoredSolutions(ZELMOR_SOLUTIONS_FILE).Texts[N];
}
