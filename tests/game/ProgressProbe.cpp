// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's handling of progress in a process of its own, for tests that kill it or run two copies at once:
// a progress record over the current user's store, driven by commands, one per line of standard input, each
// answered with one line on standard output.
//
// Usage: progress_probe <company> <program> <version>
//
// Commands:
//   load                    ok START COMPLETED     start-up (LoadProgress)
//   win N                   ok NEXT ALLSOLVED      a win as the game completes it: MarkSolved, then
//                                                  WriteCompleted or WriteNextLevel
//   reset                   ok                     New game (ResetProgress)
//   flags                   ok FLAGS               the flags in memory, one character per level
//   play-levels FIRST STEP COUNT                   wins FIRST, FIRST + STEP, ... (COUNT levels)
//   play COUNT                                     wins the level offered next, COUNT times at most
// While playing, each win is reported at once: "solved N" when its flags are stored, "failed N MESSAGE" when
// not; the command then answers "ok". A command that fails answers "error CLASS MESSAGE" (percent-encoded).

#include "../settings/ProbeMain.h"
#include "Progress.h"

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    TEasyReg Reg;
    if (!NameStore(Reg, App.arguments()))
        return 2;
    TProgress Progress(Reg);

    // A win as the main window completes it; Next is the level offered afterwards, "0" when none is left.
    QString Next;
    bool AllSolved = false;
    const auto Win = [&](int Level, const std::function<void()>& Stored) {
        const TSolvedLevel Result = Progress.MarkSolved(QString::number(Level));
        if (Stored)
            Stored();
        Next = Result.NextLevelText;
        AllSolved = Result.AllSolved;
        if (AllSolved)
            Progress.WriteCompleted();
        else
            Progress.WriteNextLevel(Next);
    };
    // One win while playing, reported as it happens.
    const auto PlayOne = [&](int Level) {
        const QByteArray Failed =
            Failure([&] { Win(Level, [&] { Answer("solved " + QByteArray::number(Level)); }); });
        if (!Failed.isEmpty())
            Answer("failed " + QByteArray::number(Level) + ' ' + Failed.mid(6));
    };

    std::string Line;
    while (std::getline(std::cin, Line)) {
        const QList<QByteArray> Words = QByteArray::fromStdString(Line).split(' ');
        const auto Arg = [&](int i) { return i < Words.size() ? Words[i].toInt() : 0; };
        const QByteArray& Verb = Words[0];
        QByteArray Reply = "ok";
        const QByteArray Failed = Failure([&] {
            if (Verb == "load") {
                const TLoadedProgress Loaded = Progress.LoadProgress();
                Reply += ' ' + Loaded.StartLevelText.toUtf8() + (Loaded.Completed ? " 1" : " 0");
            } else if (Verb == "win") {
                Win(Arg(1), nullptr);
                Reply += ' ' + Next.toUtf8() + (AllSolved ? " 1" : " 0");
            } else if (Verb == "reset") {
                Progress.ResetProgress();
            } else if (Verb == "flags") {
                QString Flags;
                for (const QString& Flag : Progress.SolvedFlags())
                    Flags += Flag;
                Reply += ' ' + Flags.toUtf8();
            } else if (Verb == "play-levels") {
                for (int i = 0; i < Arg(3); ++i)
                    PlayOne(Arg(1) + i * Arg(2));
            } else if (Verb == "play") {
                for (int i = 0; i < Arg(1); ++i) {
                    const std::optional<int> Level = Progress.NextUnsolved();
                    if (!Level)
                        break;
                    PlayOne(*Level);
                }
            } else {
                std::fprintf(stderr, "progress_probe: unknown command '%s'\n", Line.c_str());
                std::exit(2);
            }
        });
        Answer(Failed.isEmpty() ? Reply : Failed);
    }
    return 0;
}
