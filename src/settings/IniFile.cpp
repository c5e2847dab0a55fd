// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsLock.h"
#include "SettingsStorage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <atomic>
#include <mutex>
#include <optional>

// A key kept in an INI file (UTF-8). QSettings parses and writes it, but never the file itself: every
// operation parses a private copy of the bytes on disk now, and a write checks what it wrote before the new
// file replaces the old one by a rename, while it holds the lock beside the file.

namespace {

QString CannotBeRead(const QString& File)
{
    return QStringLiteral("The settings file '%1' cannot be read").arg(File);
}

// The bytes of a file, or nothing (false) when it cannot be read to its end.
bool ReadWhole(const QString& File, QByteArray& Bytes)
{
    QFile In(File);
    if (!In.open(QIODevice::ReadOnly))
        return false;
    Bytes = In.readAll();
    return In.error() == QFileDevice::NoError;
}

// The folder the system gives for temporary files, as the system names it: QDir::tempPath() is empty when
// $TMPDIR names a folder that does not exist.
QString TemporaryFolder()
{
    const QString Temp = QDir::tempPath();
    if (!Temp.isEmpty())
        return Temp;
    const QString Named = qEnvironmentVariable("TMPDIR");
    return Named.isEmpty() ? QStringLiteral("/tmp") : Named;
}

// Bytes of a settings file, parsed by QSettings from a private copy. QSettings keeps what it parsed of a
// file for the whole process and hands it out again while the file's size and time of change look the same,
// so a file changed, damaged or made unreadable in the same millisecond and size could go unseen; every copy
// gets a name this process never used before, so every parse starts from the bytes.
//
// The copy goes into the temporary folder, or, when that takes none (missing, full or read-only), beside the
// settings file, in the folder a write replaces the file in anyway: reading a readable settings file never
// depends on the temporary folder alone.
class TParsedCopy
{
public:
    TParsedCopy(const QByteArray& Bytes, const QString& SettingsFolder)
    {
        for (const QString& Folder : {TemporaryFolder(), SettingsFolder}) {
            FTried << Folder;
            if (MakeIn(Folder, Bytes))
                break;
        }
    }

    // False when no folder took a copy.
    bool Made() const { return FSettings != nullptr; }
    QSettings& Settings() { return *FSettings; }
    QString FileName() const { return FCopy->fileName(); }
    // The folders a copy was tried in, in order.
    const QStringList& Tried() const { return FTried; }

private:
    bool MakeIn(const QString& Folder, const QByteArray& Bytes)
    {
        static std::atomic<quint64> Copies{0};
        SweepLeftCopies(Folder);
        auto Copy = std::make_unique<QTemporaryFile>(
            Folder + QStringLiteral("/.zelmor-settings-%1-XXXXXX.ini").arg(++Copies));
        if (!Copy->open() || Copy->write(Bytes) != Bytes.size() || !Copy->flush())
            return false;
        Copy->close();
        FCopy = std::move(Copy);
        FSettings = std::make_unique<QSettings>(FCopy->fileName(), QSettings::IniFormat);
        // Reading every section now brings a damaged line to light.
        FSettings->allKeys();
        return true;
    }

    // A process killed in the middle of an operation leaves its copy (and QSettings' lock of it) behind;
    // the first copy a run makes in a folder removes those more than an hour old there, far older than any
    // operation in progress.
    static void SweepLeftCopies(const QString& Folder)
    {
        static std::mutex Guard;
        static QStringList Swept;
        {
            const std::lock_guard<std::mutex> Lock(Guard);
            if (Swept.contains(Folder))
                return;
            Swept << Folder;
        }
        const QDateTime Before = QDateTime::currentDateTime().addSecs(-3600);
        // The names are matched here rather than by a wildcard of QDir's, which would load the regular
        // expression library at every start for this one look. Copies of earlier versions had no dot.
        const QLatin1StringView Prefix("zelmor-settings-");
        for (const QFileInfo& Left : QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            QString Name = Left.fileName();
            if (Name.startsWith(u'.'))
                Name.remove(0, 1);
            if (Name.startsWith(Prefix, Qt::CaseInsensitive) &&
                Name.indexOf(QLatin1StringView(".ini"), Prefix.size(), Qt::CaseInsensitive) >= 0 &&
                Left.lastModified() < Before)
                QFile::remove(Left.absoluteFilePath()); // another user's stays: the folder does not let go
        }
    }

    QStringList FTried;
    std::unique_ptr<QTemporaryFile> FCopy; // outlives FSettings
    std::unique_ptr<QSettings> FSettings;
};

// True when both hold the same values under the same names.
bool SameValues(QSettings& A, QSettings& B)
{
    const QStringList Names = A.allKeys();
    if (Names != B.allKeys())
        return false;
    for (const QString& Name : Names)
        if (A.value(Name) != B.value(Name))
            return false;
    return true;
}

} // namespace

QString LockNameOf(const QString& Location)
{
    // Beside the INI file, where QSettings puts its own.
    return Location + QStringLiteral(".lock");
}

void PrepareKeyLock(const QString& Location)
{
    // Like the operations, create the key's folder when it is missing, so its lock can be put there.
    QDir().mkpath(QFileInfo(Location).absolutePath());
}

struct TOpenKey::TState
{
    QString FFile;
    std::optional<TLockHold> FLock;     // while a write is under way
    std::unique_ptr<TParsedCopy> FCopy; // what Settings() reads and changes
};

TOpenKey::TOpenKey(const QString&, const QString&, const QString& File, TMode Mode)
    : FState(std::make_unique<TState>())
{
    FState->FFile = File;
    QFileInfo Info(File);
    if (!Info.exists() && !Info.isSymLink()) {
        QDir().mkpath(Info.absolutePath());
        QFile Created(File);
        if (Created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            Created.close();
        Info.refresh();
    }
    // A folder in the file's place, or a path that could not be made, is a key that failed to open.
    if (!Info.isFile())
        return;
    if (!Info.isReadable())
        throw ERegistryException(CannotBeRead(File));
    if (Mode == omWrite) {
        // The lock QSettings takes beside the file too, so the file is read, changed and replaced as one step
        // for every other process that writes it.
        FState->FLock.emplace(LockNameOf(File));
        if (!FState->FLock->Held())
            return;
    }
    QByteArray Bytes;
    if (!ReadWhole(File, Bytes))
        throw ERegistryException(CannotBeRead(File));
    FState->FCopy = std::make_unique<TParsedCopy>(Bytes, Info.absolutePath());
    if (!FState->FCopy->Made())
        throw ERegistryException(CannotBeRead(File) +
                                 QStringLiteral(": no working copy can be made in '%1'")
                                     .arg(FState->FCopy->Tried().join(QStringLiteral("' nor in '"))));
    switch (FState->FCopy->Settings().status()) {
    case QSettings::NoError:
        FSettings = &FState->FCopy->Settings();
        break;
    case QSettings::FormatError:
        throw ERegistryException(
            QStringLiteral("The settings file '%1' is damaged; it was left as it is").arg(File));
    case QSettings::AccessError:
        throw ERegistryException(CannotBeRead(File));
    }
}

TOpenKey::~TOpenKey() = default;

bool TOpenKey::Writable() const
{
    // The file is replaced through a new file beside it, so the folder must take new files too.
    const QString& File = FState->FFile;
    return QFileInfo(File).isWritable() && QFileInfo(QFileInfo(File).absolutePath()).isWritable();
}

bool TOpenKey::Flush()
{
    FSettings->sync();
    QByteArray Bytes;
    if (FSettings->status() != QSettings::NoError || !ReadWhole(FState->FCopy->FileName(), Bytes))
        return false;
    // QSettings does not notice a write that was cut short (a full disk, a file-size limit) and keeps a copy
    // that ends early; so the copy must read back as exactly the values that were set.
    TParsedCopy Check(Bytes, QFileInfo(FState->FFile).absolutePath());
    if (!Check.Made() || Check.Settings().status() != QSettings::NoError ||
        !SameValues(*FSettings, Check.Settings()))
        return false;
    // The new file replaces the old one by a rename once it is complete and synced to disk: at any moment
    // the file is either all old or all new.
    QSaveFile Save(FState->FFile);
    if (!Save.open(QIODevice::WriteOnly))
        return false;
    if (Save.write(Bytes) != Bytes.size() || !Save.flush()) {
        Save.cancelWriting();
        return false;
    }
    return Save.commit();
}
