// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TempSettings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <unistd.h>

// A helper process driven one command at a time: each command is one line of words on its standard input
// (percent-encoded here), each answer one line on its standard output, "ok TEXT" or "error CLASS MESSAGE".
class TProbeProcess
{
public:
    TProbeProcess() = default;
    TProbeProcess(const TProbeProcess&) = delete;
    TProbeProcess& operator=(const TProbeProcess&) = delete;
    ~TProbeProcess() { Kill(); }

    // Starts Program with Args in Environment. Unprivileged: when this process runs as root, the probe runs
    // as the user and group 65534 ("nobody"), so file permissions bind it; false when that is not possible.
    bool Start(const QString& Program, const QStringList& Args, const QProcessEnvironment& Environment,
               bool Unprivileged = false)
    {
        QString Run = Program;
        QStringList RunArgs = Args;
        if (Unprivileged && geteuid() == 0) {
            Run = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (Run.isEmpty())
                return false;
            RunArgs = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", Program} + Args;
        }
        FProcess.setProcessEnvironment(Environment);
        FProcess.start(Run, RunArgs);
        return FProcess.waitForStarted(30000);
    }

    // Sends one command and waits for its answer: what it raised ("none" and the answer's words, decoded
    // and joined by blanks, when it succeeded), or "timeout" / "ended" when no answer came.
    TRaised Run(const QStringList& Words, int TimeoutMs = 30000)
    {
        Send(Words);
        return Answer(TimeoutMs);
    }

    // Sends one command without waiting for its answer.
    void Send(const QStringList& Words)
    {
        QByteArray Line;
        for (const QString& Word : Words)
            Line += (Line.isEmpty() ? "" : " ") + Word.toUtf8().toPercentEncoding();
        FProcess.write(Line + '\n');
        FProcess.waitForBytesWritten(30000);
    }

    // Waits for the answer to the command sent last; lines before it are reports, kept for Reports().
    TRaised Answer(int TimeoutMs = 30000)
    {
        QElapsedTimer Clock;
        Clock.start();
        for (;;) {
            while (!FProcess.canReadLine()) {
                if (FProcess.state() != QProcess::Running && !FProcess.waitForReadyRead(0))
                    return {"ended", QString::fromUtf8(FProcess.readAllStandardError())};
                if (Clock.hasExpired(TimeoutMs))
                    return {"timeout", QString()};
                FProcess.waitForReadyRead(100);
            }
            const QList<QByteArray> Line = FProcess.readLine().trimmed().split(' ');
            const auto Text = [&](qsizetype From) {
                QStringList Decoded;
                for (qsizetype i = From; i < Line.size(); ++i)
                    Decoded << QString::fromUtf8(QByteArray::fromPercentEncoding(Line[i]));
                return Decoded.join(u' ');
            };
            if (Line[0] == "ok")
                return {"none", Text(1)};
            if (Line[0] == "error")
                return {Line.value(1).toStdString(), Text(2)};
            FReports << Line.join(' ');
        }
    }

    // The lines the probe sent besides its answers, up to the last answer or, after Kill(), to its end;
    // a line cut off by the kill is left out.
    const QList<QByteArray>& Reports() const { return FReports; }

    // Ends the probe at once (SIGKILL) and collects the reports it sent before.
    void Kill()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(30000);
        }
        while (FProcess.canReadLine())
            FReports << FProcess.readLine().trimmed();
    }

    QProcess& Process() { return FProcess; }

private:
    QProcess FProcess;
    QList<QByteArray> FReports;
};

// The settings probe for the store named like Reg (the current user's root), in this process's environment.
inline bool StartSettingsProbe(TProbeProcess& Probe, const TEasyReg& Reg, bool Unprivileged = false)
{
    return Probe.Start(QStringLiteral(SETTINGS_PROBE),
                       {Reg.CompanyName(), Reg.ProgramName(), Reg.ProgramVersion()},
                       QProcessEnvironment::systemEnvironment(), Unprivileged);
}
