// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the game's start-up is timed against: what any Qt program pays that shows a line of text in a
// window of the game's size (575 by 426) and links the libraries the game links, Qt Widgets and Qt
// Multimedia. One label in a window; it ends at the first paint of the label, as the probe ends at the
// board's. Options in FirstPaint.h.

#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMediaPlayer>

int main(int argc, char** argv)
{
    TFirstPaint Watch(argc, argv);
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Floor"));
    Watch.Mark("application");
    QWidget Window;
    // Naming the window after a class of Qt Multimedia keeps that library linked and loaded as the game's is,
    // though the game uses none of it before music plays.
    Window.setObjectName(QString::fromLatin1(QMediaPlayer::staticMetaObject.className()));
    Window.setWindowTitle(QStringLiteral("Floor"));
    Window.setFixedSize(575, 426);
    QLabel Line(QStringLiteral("Zelmor Sokoban: one line of text"), &Window);
    Line.move(8, 8);
    Watch.Watch(&Line, "first paint of the label");
    Window.show();
    Watch.Mark("window shown");
    return App.exec();
}
