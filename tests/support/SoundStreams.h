// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

// The streams this process has open on the sound server, as `pactl list sink-inputs` lists them: the
// sample format of each, such as "u8 1ch 11025Hz". Nothing when the server cannot be asked.
inline std::optional<QStringList> OwnSoundStreams()
{
    QProcess Pactl;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    Pactl.setProcessEnvironment(Environment);
    Pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!Pactl.waitForFinished(10000) || Pactl.exitStatus() != QProcess::NormalExit || Pactl.exitCode() != 0)
        return std::nullopt;
    const QString Listed = QString::fromUtf8(Pactl.readAllStandardOutput());
    const QString Ours =
        QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    // pactl prints a stream's sample format on the line that starts "Sample Spec" (its own name for it).
    static const QRegularExpression SampleFormat(QStringLiteral("Sample Spec\\w*: ([^\n]*)"));
    QStringList Streams;
    for (const QString& Stream : Listed.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (Stream.contains(Ours))
            Streams.append(SampleFormat.match(Stream).captured(1).trimmed());
    return Streams;
}
