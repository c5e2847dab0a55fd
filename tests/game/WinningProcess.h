// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../settings/ProbeProcess.h"

#include <QList>
#include <memory>

// A program that keeps winning levels on the settings store of the test's environment until it is killed:
// what the crash test needs of the program it kills. The progress probe plays the part here; the game itself
// can stand in for it through the same few calls.
class TWinningProcess
{
public:
    virtual ~TWinningProcess() = default;
    // Starts it; it begins to win levels at once, the level offered next each time.
    virtual bool Start() = 0;
    // Ends it with SIGKILL, wherever it is, and waits until it is gone.
    virtual void Kill() = 0;
    // The levels it reported as solved and stored before it was killed.
    virtual QList<int> StoredWins() const = 0;
};

// The progress probe, playing one win after the other like the game.
class TProbeWinner : public TWinningProcess
{
public:
    explicit TProbeWinner(const TEasyReg& Reg)
        : FArgs{Reg.CompanyName(), Reg.ProgramName(), Reg.ProgramVersion()}
    {}

    bool Start() override
    {
        if (!FProbe.Start(QStringLiteral(PROGRESS_PROBE), FArgs, QProcessEnvironment::systemEnvironment()))
            return false;
        FProbe.Send({"load"});
        FProbe.Send({"play", QString::number(LevelCount)});
        return true;
    }

    void Kill() override { FProbe.Kill(); }

    QList<int> StoredWins() const override
    {
        QList<int> Levels;
        for (const QByteArray& Report : FProbe.Reports())
            if (Report.startsWith("solved "))
                Levels << Report.mid(7).toInt();
        return Levels;
    }

private:
    QStringList FArgs;
    TProbeProcess FProbe;
};
