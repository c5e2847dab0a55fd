#include "EasyReg.h"

#ifdef Q_OS_WIN
#include <QCryptographicHash>
#endif
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <map>
#include <memory>
#include <optional>

namespace {

const char* const ValueNotCreated = "Erro: Valor não criado";

// Blank: nothing left once the characters 0 to 32 are stripped from both ends.
bool IsBlank(const QString& Text)
{
    for (QChar C : Text)
        if (C.unicode() > 32)
            return false;
    return true;
}

#ifndef Q_OS_WIN

// One name as one folder or file name: it may not climb out of its folder, nest, or start with the dot
// that marks the folders of the less common roots.
QString FileNamePart(const QString& Name)
{
    QString Part;
    Part.reserve(Name.size());
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const QChar C = Name.at(i);
        if (C == u'%')
            Part += u"%25";
        else if (C == u'/')
            Part += u"%2F";
        else if (C.isNull())
            Part += u"%00";
        else if (C == u'.' && i == 0)
            Part += u"%2E";
        else
            Part += C;
    }
    return Part;
}

// The machine-wide configuration folder: the first absolute entry of XDG_CONFIG_DIRS, else /etc/xdg.
QString SystemConfigFolder()
{
    const QStringList Dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    for (const QString& Dir : Dirs)
        if (QDir::isAbsolutePath(Dir))
            return QDir::cleanPath(Dir);
    return QStringLiteral("/etc/xdg");
}

// The user's configuration folder: XDG_CONFIG_HOME, or ~/.config when it is unset or, against the rule for
// these variables, not an absolute path.
QString UserConfigFolder()
{
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::isAbsolutePath(Folder) ? Folder : QDir::homePath() + QStringLiteral("/.config");
}

#endif

// A value as QSettings hands it back is text only when it is a string; a list, a byte array, a number kept
// as a number, a geometry value or an unreadable "@Variant(...)" is not.
QString AsText(const QVariant& Value, const QString& Name)
{
    if (Value.metaType().id() != QMetaType::QString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return Value.toString();
}

} // namespace

ERegistryException::ERegistryException(const QString& Message) : std::runtime_error(Message.toStdString()) {}

QString ERegistryException::Message() const
{
    return QString::fromUtf8(what());
}

namespace {

// How long taking the lock of a key waits for another process to let it go, and after how long a lock whose
// owner cannot be told alive counts as left behind. A write holds the lock for a few milliseconds.
constexpr int LockWaitMs = 3000;
constexpr int StaleLockMs = 10000;
// After how long an empty lock file counts as left behind: see RemoveIfOwnerless.
constexpr int OwnerlessLockMs = 1500;

// A lock file that is empty: its owner was killed between making the file and writing its name into it.
// QLockFile would take it for a live lock until it is StaleLockMs old, and every write would fail until
// then; but the window is where a lock taker reads the machine's names, long enough for a killed game to
// hit it now and then, while a live owner fills its file within milliseconds. So an empty lock file older
// than OwnerlessLockMs is removed, under QLockFile's own removal lock, as QLockFile removes a stale one.
void RemoveIfOwnerless(const QString& Name)
{
    const QFileInfo Info(Name);
    if (!Info.isFile() || Info.size() != 0 ||
        Info.lastModified().msecsTo(QDateTime::currentDateTime()) < OwnerlessLockMs)
        return;
    QLockFile Removing(Name + QStringLiteral(".rmlock"));
    if (!Removing.tryLock(0))
        return;
    const QFileInfo Again(Name);
    if (Again.isFile() && Again.size() == 0 && Again.lastModified() == Info.lastModified())
        QFile::remove(Name);
}

// Locks of keys this process holds, by lock file name, with the thread that holds each and how many times it
// took it: taking a lock again in the same thread (a TEasyRegLock, then a write inside it) is counted, not
// waited for.
struct THeldLock
{
    std::unique_ptr<QLockFile> File;
    int Count = 0;
    Qt::HANDLE Thread = nullptr;
};

QMutex HeldLocksMutex;
std::map<QString, THeldLock> HeldLocks;

bool TakeLock(const QString& Name)
{
    {
        QMutexLocker Guard(&HeldLocksMutex);
        const auto Found = HeldLocks.find(Name);
        if (Found != HeldLocks.end() && Found->second.Thread == QThread::currentThreadId()) {
            ++Found->second.Count;
            return true;
        }
    }
    // QLockFile removes a lock whose owner on this machine has ended, or that is older than StaleLockMs; a
    // folder in the lock's place, or a lock that stays taken, makes the wait end unlocked. Its own wait
    // sleeps longer and longer, up to seconds, which lets a busy writer in another process take the lock
    // again and again in between; short pauses of random length give every writer its turn.
    auto File = std::make_unique<QLockFile>(Name);
    File->setStaleLockTime(StaleLockMs);
    QElapsedTimer Waited;
    Waited.start();
    while (!File->tryLock(0)) {
        if (File->error() != QLockFile::LockFailedError || Waited.hasExpired(LockWaitMs))
            return false;
        RemoveIfOwnerless(Name);
        QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
    }
    QMutexLocker Guard(&HeldLocksMutex);
    HeldLocks[Name] = {std::move(File), 1, QThread::currentThreadId()};
    return true;
}

void ReleaseLock(const QString& Name)
{
    QMutexLocker Guard(&HeldLocksMutex);
    const auto Found = HeldLocks.find(Name);
    if (Found != HeldLocks.end() && --Found->second.Count == 0) {
        Found->second.File->unlock();
        HeldLocks.erase(Found);
    }
}

// One hold of a key's lock, let go when it goes out of scope.
class TLockHold
{
public:
    explicit TLockHold(const QString& Name) : FName(Name), FHeld(TakeLock(Name)) {}
    ~TLockHold()
    {
        if (FHeld)
            ReleaseLock(FName);
    }
    TLockHold(const TLockHold&) = delete;
    TLockHold& operator=(const TLockHold&) = delete;

    bool Held() const { return FHeld; }

private:
    QString FName;
    bool FHeld;
};

// The lock file of the key stored at Location (StorageLocation()): beside the INI file, where QSettings puts
// its own; for a registry key, one in the temporary folder named after the key.
QString LockNameOf(const QString& Location)
{
#ifdef Q_OS_WIN
    return QDir::tempPath() + QStringLiteral("/zelmor-settings-") +
           QString::fromLatin1(
               QCryptographicHash::hash(Location.toUtf8(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".lock");
#else
    return Location + QStringLiteral(".lock");
#endif
}

#ifndef Q_OS_WIN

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

// Bytes of a settings file, parsed by QSettings from a private copy in the temporary folder. QSettings keeps
// what it parsed of a file for the whole process and hands it out again while the file's size and time of
// change look the same, so a file changed, damaged or made unreadable in the same millisecond and size could
// go unseen; every copy gets a name this process never used before, so every parse starts from the bytes.
class TParsedCopy
{
public:
    explicit TParsedCopy(const QByteArray& Bytes)
    {
        static std::atomic<quint64> Copies{0};
        if (Copies == 0)
            SweepLeftCopies();
        FCopy.setFileTemplate(QDir::tempPath() +
                              QStringLiteral("/zelmor-settings-%1-XXXXXX.ini").arg(++Copies));
        if (!FCopy.open() || FCopy.write(Bytes) != Bytes.size() || !FCopy.flush())
            return;
        FCopy.close();
        FSettings = std::make_unique<QSettings>(FCopy.fileName(), QSettings::IniFormat);
        // Reading every section now brings a damaged line to light.
        FSettings->allKeys();
    }

    // False when the temporary folder took no copy.
    bool Made() const { return FSettings != nullptr; }
    QSettings& Settings() { return *FSettings; }
    QString FileName() const { return FCopy.fileName(); }

private:
    // A process killed in the middle of an operation leaves its copy (and QSettings' lock of it) behind;
    // the first operation of a run removes those more than an hour old, far older than any operation in
    // progress.
    static void SweepLeftCopies()
    {
        const QDateTime Before = QDateTime::currentDateTime().addSecs(-3600);
        QDir Temp(QDir::tempPath());
        for (const QFileInfo& Left :
             Temp.entryInfoList({QStringLiteral("zelmor-settings-*.ini*")}, QDir::Files | QDir::Hidden))
            if (Left.lastModified() < Before)
                QFile::remove(Left.absoluteFilePath()); // another user's stays: the folder does not let go
    }

    QTemporaryFile FCopy; // outlives FSettings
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

#endif

// The key opened for one operation, closed again when it goes out of scope.
class TOpenKey
{
public:
    enum TMode { omRead, omWrite };

    // RootKey and KeyPath as the store resolved them; File is the key's INI file where there is no registry.
    // A key opened for writing holds the lock beside its file until it is closed.
    TOpenKey(const QString& RootKey, const QString& KeyPath, const QString& File, TMode Mode);

    bool Opened() const { return FSettings != nullptr; }
    QSettings& Settings() { return *FSettings; }
    // True when a write may be tried: what an early look can tell without writing.
    bool Writable() const;
    // Writes everything set so far through to storage; false when that failed.
    bool Flush();

private:
#ifndef Q_OS_WIN
    QString FFile;
    std::optional<TLockHold> FLock;
    std::unique_ptr<TParsedCopy> FCopy;
#endif
    QSettings* FSettings = nullptr;
#ifdef Q_OS_WIN
    std::unique_ptr<QSettings> FRegistry;
#endif
};

#ifdef Q_OS_WIN

TOpenKey::TOpenKey(const QString& RootKey, const QString& KeyPath, const QString&, TMode)
{
    // QSettings reaches only the roots it knows by name; an empty RootKey is one it cannot open.
    if (RootKey.isEmpty())
        return;
    QString Path = RootKey + u'\\' + KeyPath;
    Path.chop(1);
    FRegistry = std::make_unique<QSettings>(Path, QSettings::NativeFormat);
    // Any access opens the key, creating what is missing.
    FRegistry->childKeys();
    if (FRegistry->status() == QSettings::NoError)
        FSettings = FRegistry.get();
}

bool TOpenKey::Writable() const
{
    return FSettings->isWritable();
}

bool TOpenKey::Flush()
{
    // The registry takes every value as it is set; QSettings keeps nothing back for later.
    FSettings->sync();
    return FSettings->status() == QSettings::NoError;
}

#else

TOpenKey::TOpenKey(const QString&, const QString&, const QString& File, TMode Mode) : FFile(File)
{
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
        FLock.emplace(LockNameOf(File));
        if (!FLock->Held())
            return;
    }
    QByteArray Bytes;
    if (!ReadWhole(File, Bytes))
        throw ERegistryException(CannotBeRead(File));
    FCopy = std::make_unique<TParsedCopy>(Bytes);
    if (!FCopy->Made())
        throw ERegistryException(
            CannotBeRead(File) +
            QStringLiteral(": no working copy can be made in '%1'").arg(QDir::tempPath()));
    switch (FCopy->Settings().status()) {
    case QSettings::NoError:
        FSettings = &FCopy->Settings();
        break;
    case QSettings::FormatError:
        throw ERegistryException(
            QStringLiteral("The settings file '%1' is damaged; it was left as it is").arg(File));
    case QSettings::AccessError:
        throw ERegistryException(CannotBeRead(File));
    }
}

bool TOpenKey::Writable() const
{
    // The file is replaced through a new file beside it, so the folder must take new files too.
    return QFileInfo(FFile).isWritable() && QFileInfo(QFileInfo(FFile).absolutePath()).isWritable();
}

bool TOpenKey::Flush()
{
    FSettings->sync();
    QByteArray Bytes;
    if (FSettings->status() != QSettings::NoError || !ReadWhole(FCopy->FileName(), Bytes))
        return false;
    // QSettings does not notice a write that was cut short (a full disk, a file-size limit) and keeps a copy
    // that ends early; so the copy must read back as exactly the values that were set.
    TParsedCopy Check(Bytes);
    if (!Check.Made() || Check.Settings().status() != QSettings::NoError ||
        !SameValues(*FSettings, Check.Settings()))
        return false;
    // The new file replaces the old one by a rename once it is complete and synced to disk: at any moment
    // the file is either all old or all new.
    QSaveFile Save(FFile);
    if (!Save.open(QIODevice::WriteOnly))
        return false;
    if (Save.write(Bytes) != Bytes.size() || !Save.flush()) {
        Save.cancelWriting();
        return false;
    }
    return Save.commit();
}

#endif

} // namespace

TEasyReg::TEasyReg(QObject* parent) : QObject(parent) {}

void TEasyReg::ComposeKeyPath()
{
    if (IsBlank(FCompanyName))
        throw TEasyRegException(QStringLiteral("Zelmor"));
    if (IsBlank(FProgramName))
        throw TEasyRegException(QStringLiteral("Zelmor X"));
    if (IsBlank(FProgramVersion))
        throw TEasyRegException(QString::fromUtf8("Versão 0"));
    FKeyPath =
        QStringLiteral("Software\\") + FCompanyName + u'\\' + FProgramName + u'\\' + FProgramVersion + u'\\';
}

void TEasyReg::ResolveRootKey()
{
#ifdef Q_OS_WIN
    switch (FRegBaseKey) {
    case bkHKEY_LOCAL_MACHINE:
        FRootKey = QStringLiteral("HKEY_LOCAL_MACHINE");
        break;
    case bkHKEY_CLASSES_ROOT:
        FRootKey = QStringLiteral("HKEY_CLASSES_ROOT");
        break;
    case bkHKEY_CURRENT_USER:
        FRootKey = QStringLiteral("HKEY_CURRENT_USER");
        break;
    case bkHKEY_USERS:
        FRootKey = QStringLiteral("HKEY_USERS");
        break;
    default:
        // HKEY_CURRENT_CONFIG, and any value outside the enumeration: QSettings has no way in.
        FRootKey.clear();
        break;
    }
#else
    switch (FRegBaseKey) {
    case bkHKEY_LOCAL_MACHINE:
        FRootKey = SystemConfigFolder();
        break;
    case bkHKEY_CLASSES_ROOT:
        FRootKey = UserConfigFolder() + QStringLiteral("/.HKEY_CLASSES_ROOT");
        break;
    case bkHKEY_CURRENT_USER:
        FRootKey = UserConfigFolder();
        break;
    case bkHKEY_USERS:
        FRootKey = SystemConfigFolder() + QStringLiteral("/.HKEY_USERS");
        break;
    case bkHKEY_CURRENT_CONFIG:
        FRootKey = SystemConfigFolder() + QStringLiteral("/.HKEY_CURRENT_CONFIG");
        break;
    default:
        FRootKey.clear();
        break;
    }
#endif
}

QString TEasyReg::StorageLocation()
{
    ComposeKeyPath();
    ResolveRootKey();
#ifdef Q_OS_WIN
    return FRootKey.isEmpty() ? QString() : FRootKey + u'\\' + FKeyPath;
#else
    if (FRootKey.isEmpty())
        return QString();
    return FRootKey + u'/' + FileNamePart(FCompanyName) + u'/' + FileNamePart(FProgramName) + u'/' +
           FileNamePart(FProgramVersion) + QStringLiteral(".ini");
#endif
}

void TEasyReg::WriteText(const QString& Name, const QString& Value)
{
    emit Accessing(this, acWriteText, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File, TOpenKey::omWrite);
    bool Written = false;
    if (Key.Opened() && !Name.isEmpty() && Key.Writable()) {
        QSettings& Settings = Key.Settings();
        const QVariant Stored = Settings.value(Name);
        if (Settings.contains(Name) && Stored.metaType().id() == QMetaType::QString &&
            Stored.toString() == Value) {
            // Already stored just so (the language at every start): nothing to replace, nothing to sync.
            Written = true;
        } else {
            Settings.setValue(Name, Value);
            Written = Key.Flush();
        }
    }
    if (!Written || !Key.Settings().contains(Name))
        throw TEasyRegException(QString::fromUtf8(ValueNotCreated));
}

QString TEasyReg::ReadText(const QString& Name)
{
    emit Accessing(this, acReadText, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File, TOpenKey::omRead);
    if (!Key.Opened() || Name.isEmpty() || !Key.Settings().contains(Name))
        return QString();
    return AsText(Key.Settings().value(Name), Name);
}

bool TEasyReg::HasValue(const QString& Name)
{
    emit Accessing(this, acHasValue, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File, TOpenKey::omRead);
    return Key.Opened() && !Name.isEmpty() && Key.Settings().contains(Name);
}

TEasyRegLock::TEasyRegLock(TEasyReg& Reg)
{
    const QString Location = Reg.StorageLocation();
    if (Location.isEmpty())
        return;
#ifndef Q_OS_WIN
    // Like the operations, create the key's folder when it is missing, so its lock can be put there.
    QDir().mkpath(QFileInfo(Location).absolutePath());
#endif
    FLockName = LockNameOf(Location);
    FLocked = TakeLock(FLockName);
}

TEasyRegLock::~TEasyRegLock()
{
    if (FLocked)
        ReleaseLock(FLockName);
}

void TEasyReg::Dispatch(unsigned Message)
{
    switch (Message) {
    case 1:
        emit OnCreate(this);
        break;
    case 6:
        emit OnActivate(this);
        break;
    case 2:
        emit OnDestroy(this);
        break;
    default:
        break;
    }
}
