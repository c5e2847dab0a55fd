// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the start-up probe and the floor share: the options they take, the watch that ends them at the first
// paint, and the figures they print about themselves.
//
//   --phases    print to standard error the milliseconds from main() to each step and the memory there
//   --orderly   at the first paint, leave the event loop and shut down as a program does at its end (the
//               default ends the process there at once, so that a timed run ends at the first paint)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A figure of /proc/self/status in kB: "VmHWM:" for the largest resident set so far, "VmRSS:" for today's.
inline long MemoryKilobytes(const char* Field)
{
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& Line : Status.readAll().split('\n'))
        if (Line.startsWith(Field))
            return Line.mid(qsizetype(std::strlen(Field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

class TFirstPaint : public QObject
{
public:
    TFirstPaint(int Argc, char** Argv)
    {
        for (int I = 1; I < Argc; ++I) {
            FPhases = FPhases || std::strcmp(Argv[I], "--phases") == 0;
            FOrderly = FOrderly || std::strcmp(Argv[I], "--orderly") == 0;
        }
        FClock.start();
    }

    // With --phases, prints how long since main() began and how much memory is resident.
    void Mark(const char* Step) const
    {
        if (FPhases)
            std::fprintf(stderr, "%-28s %7.1f ms %7ld kB resident\n", Step,
                         double(FClock.nsecsElapsed()) / 1e6, MemoryKilobytes("VmRSS:"));
    }

    // Ends the program once Widget has painted for the first time; Step names that paint.
    void Watch(QObject* Widget, const char* Step)
    {
        FStep = Step;
        Widget->installEventFilter(this);
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            // Once the paint is handed to the display server.
            QTimer::singleShot(0, this, [this] { End(); });
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    void End() const
    {
        Mark(FStep);
        if (FPhases)
            std::fprintf(stderr, "%-28s %7ld kB\n", "peak memory", MemoryKilobytes("VmHWM:"));
        if (FOrderly) {
            QCoreApplication::quit();
            return;
        }
        std::fflush(nullptr);
        std::_Exit(0);
    }

    QElapsedTimer FClock;
    bool FPhases = false;
    bool FOrderly = false;
    bool FPainted = false;
    const char* FStep = "first paint";
};
