#include "EasyReg.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <memory>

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

// The key opened for one operation, closed again when it goes out of scope.
class TOpenKey
{
public:
    // RootKey and KeyPath as the store resolved them; File is the key's INI file where there is no registry.
    TOpenKey(const QString& RootKey, const QString& KeyPath, const QString& File);

    bool Opened() const { return FSettings != nullptr; }
    QSettings& Settings() { return *FSettings; }
    // True when a write may be tried: what an early look can tell without writing.
    bool Writable() const;
    // Writes everything set so far through to storage; false when that failed.
    bool Flush();

private:
    [[maybe_unused]] QString FFile; // not needed where the registry holds the key
    std::unique_ptr<QSettings> FSettings;
};

#ifdef Q_OS_WIN

TOpenKey::TOpenKey(const QString& RootKey, const QString& KeyPath, const QString&)
{
    // QSettings reaches only the roots it knows by name; an empty RootKey is one it cannot open.
    if (RootKey.isEmpty())
        return;
    QString Path = RootKey + u'\\' + KeyPath;
    Path.chop(1);
    FSettings = std::make_unique<QSettings>(Path, QSettings::NativeFormat);
    // Any access opens the key, creating what is missing.
    FSettings->childKeys();
    if (FSettings->status() != QSettings::NoError)
        FSettings.reset();
}

bool TOpenKey::Writable() const
{
    return FSettings->isWritable();
}

#else

// Settings files found damaged, with their size and time of change at that moment. QSettings reads a file
// once per process and, while the file stays the same on disk, hands out what it parsed then without
// reporting the damage again; so the store remembers it, until the file changes, and refuses the file every
// time. Only the verdict is kept here, never a value.
struct TDamage
{
    qint64 Size;
    QDateTime Changed;
};

QMutex DamagedLock;
QHash<QString, TDamage> Damaged;

bool StillDamaged(const QFileInfo& Info)
{
    QMutexLocker Lock(&DamagedLock);
    const auto Found = Damaged.constFind(Info.absoluteFilePath());
    if (Found == Damaged.constEnd())
        return false;
    if (Found->Size == Info.size() && Found->Changed == Info.lastModified())
        return true;
    Damaged.remove(Info.absoluteFilePath());
    return false;
}

void RememberDamage(const QFileInfo& Info)
{
    QMutexLocker Lock(&DamagedLock);
    Damaged.insert(Info.absoluteFilePath(), {Info.size(), Info.lastModified()});
}

TOpenKey::TOpenKey(const QString&, const QString&, const QString& File) : FFile(File)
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
    const QString DamagedText =
        QStringLiteral("The settings file '%1' is damaged; it was left as it is").arg(File);
    if (StillDamaged(Info))
        throw ERegistryException(DamagedText);
    FSettings = std::make_unique<QSettings>(File, QSettings::IniFormat);
    // Reading every section now brings a damaged line to light before anything could be written over it.
    FSettings->allKeys();
    const QSettings::Status Status = FSettings->status();
    if (Status == QSettings::FormatError) {
        FSettings.reset();
        RememberDamage(Info);
        throw ERegistryException(DamagedText);
    }
    if (Status == QSettings::AccessError) {
        FSettings.reset();
        throw ERegistryException(QStringLiteral("The settings file '%1' cannot be read").arg(File));
    }
}

bool TOpenKey::Writable() const
{
    // QSettings replaces the file through a new file and a lock file beside it, so the folder must take
    // new files too.
    return QFileInfo(FFile).isWritable() && QFileInfo(QFileInfo(FFile).absolutePath()).isWritable();
}

#endif

bool TOpenKey::Flush()
{
    FSettings->sync();
    return FSettings->status() == QSettings::NoError;
}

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
    TOpenKey Key(FRootKey, FKeyPath, File);
    bool Written = false;
    if (Key.Opened() && !Name.isEmpty() && Key.Writable()) {
        QSettings& Settings = Key.Settings();
        const bool Had = Settings.contains(Name);
        const QVariant Old = Settings.value(Name);
        Settings.setValue(Name, Value);
        Written = Key.Flush();
        if (!Written) {
            // Take the change back, or QSettings would keep it pending and show it to later calls as if
            // it had been stored.
            if (Had)
                Settings.setValue(Name, Old);
            else
                Settings.remove(Name);
        }
    }
    if (!Written || !Key.Settings().contains(Name))
        throw TEasyRegException(QString::fromUtf8(ValueNotCreated));
}

QString TEasyReg::ReadText(const QString& Name)
{
    emit Accessing(this, acReadText, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File);
    if (!Key.Opened() || Name.isEmpty() || !Key.Settings().contains(Name))
        return QString();
    return AsText(Key.Settings().value(Name), Name);
}

bool TEasyReg::HasValue(const QString& Name)
{
    emit Accessing(this, acHasValue, Name);
    const QString File = StorageLocation();
    TOpenKey Key(FRootKey, FKeyPath, File);
    return Key.Opened() && !Name.isEmpty() && Key.Settings().contains(Name);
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
