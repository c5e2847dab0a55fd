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

    // Sends one command and waits for its answer: what it raised ("none" and the answer's text when it
    // succeeded), or "timeout" / "ended" when no answer came.
    TRaised Run(const QStringList& Words, int TimeoutMs = 30000)
    {
        QByteArray Line;
        for (const QString& Word : Words)
            Line += (Line.isEmpty() ? "" : " ") + Word.toUtf8().toPercentEncoding();
        FProcess.write(Line + '\n');
        FProcess.waitForBytesWritten(TimeoutMs);
        QElapsedTimer Clock;
        Clock.start();
        while (!FProcess.canReadLine()) {
            if (FProcess.state() != QProcess::Running)
                return {"ended", QString::fromUtf8(FProcess.readAllStandardError())};
            if (Clock.hasExpired(TimeoutMs))
                return {"timeout", QString()};
            FProcess.waitForReadyRead(100);
        }
        const QList<QByteArray> Answer = FProcess.readLine().trimmed().split(' ');
        const auto Text = [&](int i) {
            return i < Answer.size() ? QString::fromUtf8(QByteArray::fromPercentEncoding(Answer[i]))
                                     : QString();
        };
        if (Answer[0] == "ok")
            return {"none", Text(1)};
        return {Answer.value(1).toStdString(), Text(2)};
    }

    void Kill()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(30000);
        }
    }

    QProcess& Process() { return FProcess; }

private:
    QProcess FProcess;
};

// The settings probe for the store named like Reg (the current user's root), in this process's environment.
inline bool StartSettingsProbe(TProbeProcess& Probe, const TEasyReg& Reg, bool Unprivileged = false)
{
    return Probe.Start(QStringLiteral(SETTINGS_PROBE),
                       {Reg.CompanyName(), Reg.ProgramName(), Reg.ProgramVersion()},
                       QProcessEnvironment::systemEnvironment(), Unprivileged);
}
