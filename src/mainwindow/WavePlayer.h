// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>
#include <optional>

// A WAVE file image, as far as playing it needs: the sample format and where the samples lie.
struct TWaveImage
{
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0; // 8 (unsigned) or 16 (signed)
    qsizetype DataOffset = 0;
    qsizetype DataSize = 0;
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE image of uncompressed PCM (8 or 16 bits, one or two
// channels). Nothing for anything else, a damaged image included; a data chunk longer than the image is cut
// to what is there.
std::optional<TWaveImage> ParseWave(const QByteArray& Image);

// A sound held in memory as a complete WAVE file image, played through the program's one sound output.
//
// Play stops whatever sound the program is playing, then plays this one: once, or over and over with Loop;
// asynchronously unless WaitToStop is set, in which case Play returns when the sound has ended. A sound
// played once lets the sound device go when it has been heard to its end; the next sound takes it again. A
// sound that cannot be played (no audio device, a format the device refuses, an image that is not PCM WAVE)
// plays nothing and shows nothing. Active is true while a looping sound plays; setting it plays or stops.
class TWavePlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool StopOthers READ StopOthers WRITE SetStopOthers)
    Q_PROPERTY(bool WaitToStop READ WaitToStop WRITE SetWaitToStop)
    Q_PROPERTY(bool Loop READ Loop WRITE SetLoop)

public:
    explicit TWavePlayer(QObject* Parent = nullptr);
    ~TWavePlayer() override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    bool StopOthers() const { return FStopOthers; }
    void SetStopOthers(bool Value) { FStopOthers = Value; }
    bool WaitToStop() const { return FWaitToStop; }
    void SetWaitToStop(bool Value) { FWaitToStop = Value; }
    bool Loop() const { return FLoop; }
    void SetLoop(bool Value) { FLoop = Value; }

    // The WAVE file image.
    QByteArray& Sound() { return FSound; }
    const QByteArray& Sound() const { return FSound; }

    void Play();
    void Stop();

    // True while the program's sound output is playing a sound (of any player).
    static bool SoundPlaying();

signals:
    // Play handed the sound to the sound output (emitted whether or not a device could take it).
    void Started(TWavePlayer* Sender);

private:
    QByteArray FSound;
    bool FActive = false;
    bool FStopOthers = false;
    bool FWaitToStop = false;
    bool FLoop = false;
};
