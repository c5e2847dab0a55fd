// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WavePlayer.h"

#include "HandlerGate.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <memory>

namespace {

quint32 ReadU32(const QByteArray& Bytes, qsizetype At)
{
    return qFromLittleEndian<quint32>(Bytes.constData() + At);
}

quint16 ReadU16(const QByteArray& Bytes, qsizetype At)
{
    return qFromLittleEndian<quint16>(Bytes.constData() + At);
}

} // namespace

std::optional<TWaveImage> ParseWave(const QByteArray& Image)
{
    if (Image.size() < 12 || !Image.startsWith("RIFF") || Image.mid(8, 4) != "WAVE")
        return std::nullopt;
    TWaveImage Wave;
    bool HaveFormat = false;
    qsizetype At = 12;
    while (At + 8 <= Image.size()) {
        const QByteArray Id = Image.mid(At, 4);
        const quint32 Size = ReadU32(Image, At + 4);
        const qsizetype Body = At + 8;
        const qsizetype Left = Image.size() - Body;
        if (Id == "fmt ") {
            if (Size < 16 || Left < 16)
                return std::nullopt;
            const quint16 Format = ReadU16(Image, Body);
            Wave.Channels = ReadU16(Image, Body + 2);
            Wave.SampleRate = int(ReadU32(Image, Body + 4) & 0x7fffffff);
            Wave.BitsPerSample = ReadU16(Image, Body + 14);
            if (Format != 1 || (Wave.Channels != 1 && Wave.Channels != 2) ||
                (Wave.BitsPerSample != 8 && Wave.BitsPerSample != 16) || Wave.SampleRate < 1000 ||
                Wave.SampleRate > 192000)
                return std::nullopt;
            HaveFormat = true;
        } else if (Id == "data") {
            if (!HaveFormat)
                return std::nullopt;
            Wave.DataOffset = Body;
            Wave.DataSize = std::min<qsizetype>(Size, Left);
            const int Frame = Wave.Channels * Wave.BitsPerSample / 8;
            Wave.DataSize -= Wave.DataSize % Frame;
            return Wave;
        }
        if (Size > quint32(Left))
            return std::nullopt;
        // Chunks are padded to an even length.
        At = Body + qsizetype(Size) + (Size & 1);
    }
    return std::nullopt;
}

namespace {

// The program's one sound output: a new sound always replaces the one playing.
class TSoundOutput
{
public:
    static TSoundOutput& Instance()
    {
        static TSoundOutput* Output = nullptr;
        if (!Output) {
            Output = new TSoundOutput;
            // Gone with the application, while the audio system is still there.
            static TSoundOutput** Handle = &Output;
            qAddPostRoutine([] {
                delete *Handle;
                *Handle = nullptr;
            });
        }
        return *Output;
    }

    // False when nothing plays: no device, a format it refuses, an image that is not PCM WAVE, or another
    // sound still playing when NoStop is asked for.
    bool Play(const QByteArray& Image, bool Wait, bool Loop, bool NoStop)
    {
        if (NoStop && Playing())
            return false;
        Stop();
        const std::optional<TWaveImage> Wave = ParseWave(Image);
        if (!Wave || Wave->DataSize == 0)
            return false;
        const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
        if (Device.isNull())
            return false;
        QAudioFormat Format;
        Format.setSampleRate(Wave->SampleRate);
        Format.setChannelCount(Wave->Channels);
        Format.setSampleFormat(Wave->BitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!Device.isFormatSupported(Format))
            return false;

        FSamples = Image.mid(Wave->DataOffset, Wave->DataSize);
        FBuffer = std::make_unique<QBuffer>(&FSamples);
        FBuffer->open(QIODevice::ReadOnly);
        FSink = std::make_unique<QAudioSink>(Device, Format);
        FLoop = Loop;
        QObject::connect(FSink.get(), &QAudioSink::stateChanged, FSink.get(), [this](QAudio::State State) {
            if (State != QAudio::IdleState || !FSink || !FBuffer)
                return;
            if (FLoop) {
                FBuffer->seek(0);
                FSink->start(FBuffer.get());
            } else if (FBuffer->atEnd()) {
                // The last samples are handed over; once the sound server has played them too, the sound
                // device is let go, as it is between sounds (an idle sink keeps its stream open).
                FIdle.start();
                FRelease.start();
            }
        });
        FSink->start(FBuffer.get());
        if (FSink->error() != QAudio::NoError) {
            Stop();
            return false;
        }
        if (Wait && !Loop) {
            QEventLoop Waiting;
            QObject::connect(FSink.get(), &QAudioSink::stateChanged, &Waiting,
                             [&Waiting](QAudio::State State) {
                                 if (State != QAudio::ActiveState)
                                     Waiting.quit();
                             });
            // No handler of the game runs inside the one that plays the sound.
            const THoldHandlers Hold;
            if (Playing())
                Waiting.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    }

    void Stop()
    {
        FRelease.stop();
        if (FSink) {
            FSink->disconnect();
            FSink->stop();
        }
        FSink.reset();
        FBuffer.reset();
        FSamples.clear();
    }

    bool Playing() const { return FSink && FSink->state() == QAudio::ActiveState; }

private:
    // How long a sound that has gone idle may take to be heard to its end before the device is let go all
    // the same: far more than the sink's buffer of a few hundred milliseconds.
    static constexpr int HeardWithinMs = 1000;

    TSoundOutput()
    {
        FRelease.setInterval(20);
        QObject::connect(&FRelease, &QTimer::timeout, [this] {
            if (!FSink || FSink->state() != QAudio::IdleState) {
                FRelease.stop();
                return;
            }
            const qint64 Length = FSink->format().durationForBytes(qint32(FSamples.size()));
            if (FSink->processedUSecs() >= Length || FIdle.hasExpired(HeardWithinMs))
                Stop();
        });
    }

    std::unique_ptr<QAudioSink> FSink;
    std::unique_ptr<QBuffer> FBuffer;
    QByteArray FSamples;
    bool FLoop = false;
    // Lets the device go once an idle one-shot sound has been heard: started when the sink goes idle.
    QTimer FRelease;
    QElapsedTimer FIdle;
};

} // namespace

TWavePlayer::TWavePlayer(QObject* Parent) : QObject(Parent) {}

TWavePlayer::~TWavePlayer()
{
    Stop();
}

void TWavePlayer::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    if (Value)
        Play();
    else
        Stop();
}

void TWavePlayer::Play()
{
    Stop();
    if (FSound.isEmpty())
        return;
    emit Started(this);
    const bool Played = TSoundOutput::Instance().Play(FSound, FWaitToStop, FLoop, !FStopOthers);
    FActive = Played && FLoop;
}

bool TWavePlayer::SoundPlaying()
{
    return QCoreApplication::instance() && TSoundOutput::Instance().Playing();
}

void TWavePlayer::Stop()
{
    FActive = false;
    if (QCoreApplication::instance())
        TSoundOutput::Instance().Stop();
}
