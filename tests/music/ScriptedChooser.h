// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FileChooser.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

// The player's answers to the file and folder choosers, in order; what the window asked is recorded.
class TScriptedChooser : public TFileChooser
{
public:
    // One queue per chooser kind; each call takes the front answer, so answers are used in the
    // order queued, and an empty optional is returned as given.
    std::deque<std::optional<QStringList>> Files;
    std::deque<std::optional<QString>> OpenFiles, SaveFiles, Folders;
    QStringList Asked;

    std::optional<QStringList> ChooseFiles(QWidget*, const QString& Filter) override
    {
        // The chooser kind is prefixed to the filter, so tests can check both in Asked.
        return Next(Files, "files " + Filter);
    }
    std::optional<QString> ChooseOpenFile(QWidget*, const QString& Filter) override
    {
        return Next(OpenFiles, "open " + Filter);
    }
    std::optional<QString> ChooseSaveFile(QWidget*, const QString& Filter) override
    {
        return Next(SaveFiles, "save " + Filter);
    }
    std::optional<QString> ChooseFolder(QWidget*, const QString& Prompt) override
    {
        return Next(Folders, "folder " + Prompt);
    }

private:
    template <typename T> T Next(std::deque<T>& Answers, const QString& Question)
    {
        // Recorded before the queue is checked, so Asked also lists questions that had no answer.
        Asked.append(Question);
        if (Answers.empty()) {
            // Marks the test failed but carries on, giving the window an empty optional.
            ADD_FAILURE() << "unexpected question: " << Question.toStdString();
            return std::nullopt;
        }
        T Answer = Answers.front();
        Answers.pop_front();
        return Answer;
    }
};
