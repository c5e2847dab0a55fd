// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TextError.h"

#include <QObject>
#include <QString>
#include <stdexcept>

class QAudioOutput;
class QMediaPlayer;
class QUrl;

// The media layer could not open a file; the text is the media layer's.
class EMCIDeviceError : public ETextError
{
public:
    using ETextError::ETextError;
};

// The game's music player: one file at a time, played once to its end, never shown. Close, then set the
// file name, open and play:
//
//   Close     ends whatever plays and lets go of the open file; does nothing when nothing is open; never
//             fails.
//   Open      closes what is still open, then opens FileName and waits until the media layer has it ready.
//             On failure (no such file, not a kind the media layer plays, an empty name, no answer within
//             OpenTimeout) raises EMCIDeviceError with the media layer's text and leaves nothing open.
//   Play      starts the opened file from its beginning and returns at once; the music goes on in the media
//             layer. A failure to start is not reported.
//
// A file that has played to its end stays open, silent. Destroying the player closes it. Over QMediaPlayer
// and QAudioOutput (the GStreamer back end on Linux: MP3, WAV, MIDI and WMA with the usual plug-ins). A file
// name may hold bytes that are not UTF-8 (FileNameBytes.h): on Linux the player opens that file itself and
// hands the media layer the name of its open handle, /proc/self/fd/N, as Qt Multimedia takes its file names
// as UTF-8 only.
class TMediaPlayer : public QObject
{
    Q_OBJECT

public:
    // What the player holds.
    enum class TMode {
        NotOpen, // nothing open
        Open,    // a file open, not started, or stopped
        Playing, // a file open and sounding
        Ended    // a file open that has played to its end
    };
    Q_ENUM(TMode)

    explicit TMediaPlayer(QObject* Parent = nullptr);
    ~TMediaPlayer() override;

    void SetFileName(const QString& FileName) { FFileName = FileName; }
    const QString& FileName() const { return FFileName; }

    void Close();
    void Open();
    void Play();

    TMode Mode() const;
    // How far the open file has played, in milliseconds (0 when nothing is open).
    qint64 Position() const;

    // How long Open waits for the media layer, in milliseconds (15 s unless set).
    void SetOpenTimeout(int Milliseconds) { FOpenTimeout = Milliseconds; }
    int OpenTimeout() const { return FOpenTimeout; }

private:
    void MakePlayer();
    // Where the media layer finds the file at Path.
    QUrl SourceOf(const QString& Path);

    QAudioOutput* FOutput = nullptr;
    QMediaPlayer* FPlayer = nullptr;
    QString FFileName;
    // The open file the media layer reads through /proc/self/fd, or -1.
    int FHandle = -1;
    int FOpenTimeout = 15000;
};
