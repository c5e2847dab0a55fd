// Runs an asset tool into a temporary folder and compares what it writes with the committed files.

#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `tool` with a fresh folder as its one argument and checks that every file it writes there is
// byte for byte the committed file of the same path under `committed`. Returns the paths written.
inline QStringList ExpectToolMakesCommittedFiles(const QString& tool, const QString& committed)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    EXPECT_EQ(QProcess::execute(tool, {dir.path()}), 0) << qPrintable(tool);
    QStringList made;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(dir.path()).relativeFilePath(it.next());
        made << path;
        EXPECT_TRUE(ReadAll(it.filePath()) == ReadAll(QDir(committed).filePath(path)))
            << qPrintable(path) << ": the committed file is not what the tool makes now; re-run its build "
            << "target and commit the result";
    }
    made.sort();
    return made;
}
