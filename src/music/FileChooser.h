// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// How the play-list window asks the player for files and folders. The game uses Qt's dialogs; tests put in
// their own answers. Each call is modal and gives the chosen full path names, or nothing when the player
// cancels. Filters come as description and pattern pairs separated by "|" ("MP3|*.mp3|WAV|*.wav"); the first
// pair is in force when the dialog opens.
class TFileChooser
{
public:
    virtual ~TFileChooser() = default;

    // Music files to add: one or more, in the order the dialog gives them.
    virtual std::optional<QStringList> ChooseFiles(QWidget* Parent, const QString& Filter) = 0;
    // A play-list file to open; the name need not exist.
    virtual std::optional<QString> ChooseOpenFile(QWidget* Parent, const QString& Filter) = 0;
    // A name to save the play list under; an existing file is replaced without a question.
    virtual std::optional<QString> ChooseSaveFile(QWidget* Parent, const QString& Filter) = 0;
    // A folder, with an instruction for the player.
    virtual std::optional<QString> ChooseFolder(QWidget* Parent, const QString& Prompt) = 0;
};

// Qt's file dialogs: the platform's default titles, no initial folder, resizable.
class TQtFileChooser : public TFileChooser
{
public:
    std::optional<QStringList> ChooseFiles(QWidget* Parent, const QString& Filter) override;
    std::optional<QString> ChooseOpenFile(QWidget* Parent, const QString& Filter) override;
    std::optional<QString> ChooseSaveFile(QWidget* Parent, const QString& Filter) override;
    std::optional<QString> ChooseFolder(QWidget* Parent, const QString& Prompt) override;
};

// A "|"-separated filter in the form Qt's dialogs take: "MP3|*.mp3; *.MP3|WAV|*.wav" gives
// "MP3 (*.mp3 *.MP3);;WAV (*.wav)"; a description that already ends in its patterns in brackets is kept
// as it is.
QString QtNameFilters(QStringView Filter);
