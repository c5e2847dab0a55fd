// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MediaPlayer.h"

#include "FileNameBytes.h"
#include "HandlerGate.h"

#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// A named pipe, a socket or a device: the media layer, asked to open one, may wait for it for good, before
// the program gets to wait for its answer.
bool IsSpecialFile(const QString& Path)
{
#ifdef Q_OS_UNIX
    struct stat Info
    {};
    return ::stat(EncodeFileName(Path).constData(), &Info) == 0 && !S_ISREG(Info.st_mode) &&
           !S_ISDIR(Info.st_mode);
#else
    const QFileInfo Info(Path);
    return Info.exists() && !Info.isFile() && !Info.isDir();
#endif
}

} // namespace

TMediaPlayer::TMediaPlayer(QObject* Parent) : QObject(Parent) {}

void TMediaPlayer::MakePlayer()
{
    // Made on first use: a program that plays no music never connects to the sound system.
    if (!FOutput)
        FOutput = new QAudioOutput(this);
    FPlayer = new QMediaPlayer(this);
    FPlayer->setAudioOutput(FOutput);
}

TMediaPlayer::~TMediaPlayer()
{
    Close();
}

void TMediaPlayer::Close()
{
    if (FPlayer && !FPlayer->source().isEmpty()) {
        FPlayer->stop();
        FPlayer->setSource(QUrl());
    }
#ifdef Q_OS_LINUX
    if (FHandle >= 0)
        ::close(FHandle);
#endif
    FHandle = -1;
}

QUrl TMediaPlayer::SourceOf(const QString& Path)
{
#ifdef Q_OS_LINUX
    // Qt Multimedia reads a file URL as UTF-8 and would look for another name (measured with Qt 6.4: a
    // percent-encoded byte becomes U+FFFD, and a device source never loads). The open handle's name reaches
    // the same file, and the media layer opens it afresh whenever it starts over. A file that cannot be
    // opened goes to the media layer by name, which reports it missing.
    if (HasEscapedBytes(Path)) {
        FHandle = ::open(EncodeFileName(Path).constData(), O_RDONLY | O_CLOEXEC);
        if (FHandle >= 0)
            return QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(FHandle));
    }
#endif
    return QUrl::fromLocalFile(Path);
}

void TMediaPlayer::Open()
{
    Close();
    if (FFileName.isEmpty())
        throw EMCIDeviceError(QStringLiteral("No file name was given to the media player"));
    if (!FPlayer)
        MakePlayer();

    // Loading is asynchronous: wait for the media layer's verdict on this file, loaded or invalid. Neither
    // the state of playback (a failed load leaves it playing) nor the error signal (the media layer repeats
    // a failure several times, and the repeats may arrive after the next file was given) tells it; the
    // error text in force when the file turns out invalid names the cause.
    QString Failure;
    QEventLoop Wait;
    QTimer Timeout;
    Timeout.setSingleShot(true);
    connect(&Timeout, &QTimer::timeout, &Wait, &QEventLoop::quit);
    const auto StatusLink =
        connect(FPlayer, &QMediaPlayer::mediaStatusChanged, &Wait, [&](QMediaPlayer::MediaStatus Status) {
            if (Status == QMediaPlayer::InvalidMedia)
                Failure = FPlayer->errorString();
            if (Status != QMediaPlayer::NoMedia && Status != QMediaPlayer::LoadingMedia)
                Wait.quit();
        });

    const QString Path = QFileInfo(QDir::fromNativeSeparators(FFileName)).absoluteFilePath();
    if (IsSpecialFile(Path))
        throw EMCIDeviceError(
            QStringLiteral("Not a file the media layer can play: a pipe, a socket or a device"));
    FPlayer->setSource(SourceOf(Path));
    const auto Pending = [this] {
        const QMediaPlayer::MediaStatus Status = FPlayer->mediaStatus();
        return Status == QMediaPlayer::NoMedia || Status == QMediaPlayer::LoadingMedia;
    };
    if (Pending()) {
        Timeout.start(FOpenTimeout);
        // Painting goes on meanwhile; the player's clicks and keys wait until the file is open, and no
        // handler of the game runs inside the one that opens it.
        const THoldHandlers Hold;
        Wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(StatusLink);

    const QMediaPlayer::MediaStatus Status = FPlayer->mediaStatus();
    if (Status == QMediaPlayer::LoadedMedia || Status == QMediaPlayer::BufferingMedia ||
        Status == QMediaPlayer::BufferedMedia) {
        return;
    }
    if (Pending())
        Failure = QStringLiteral("The media layer did not open the file within %1 seconds")
                      .arg(FOpenTimeout / 1000.0);
    else if (Failure.isEmpty())
        Failure = QStringLiteral("The media layer could not open the file");
    // The media layer goes on reporting a failed file for a while, and would take those reports for the
    // next file's: a fresh player starts clean.
    Close();
    FPlayer->setAudioOutput(nullptr);
    delete FPlayer;
    FPlayer = nullptr;
    throw EMCIDeviceError(Failure);
}

void TMediaPlayer::Play()
{
    if (!FPlayer || FPlayer->source().isEmpty())
        return;
    FPlayer->play();
}

TMediaPlayer::TMode TMediaPlayer::Mode() const
{
    if (!FPlayer || FPlayer->source().isEmpty())
        return TMode::NotOpen;
    const QMediaPlayer::MediaStatus Status = FPlayer->mediaStatus();
    // A file that failed while playing has fallen silent as well.
    if (Status == QMediaPlayer::EndOfMedia || Status == QMediaPlayer::InvalidMedia)
        return TMode::Ended;
    if (FPlayer->playbackState() == QMediaPlayer::PlayingState)
        return TMode::Playing;
    return TMode::Open;
}

qint64 TMediaPlayer::Position() const
{
    return FPlayer ? FPlayer->position() : 0;
}
