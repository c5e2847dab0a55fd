// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs an asset tool into a temporary folder and compares what it writes with the committed files.

#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString& Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Runs `Tool` with a fresh folder as its one argument and checks that every file it writes there is
// byte for byte the committed file of the same path under `Committed`. Returns the paths written.
inline QStringList ExpectToolMakesCommittedFiles(const QString& Tool, const QString& Committed)
{
    QTemporaryDir Dir;
    EXPECT_TRUE(Dir.isValid());
    EXPECT_EQ(QProcess::execute(Tool, {Dir.path()}), 0) << qPrintable(Tool);
    QStringList Made;
    QDirIterator it(Dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString Path = QDir(Dir.path()).relativeFilePath(it.next());
        Made << Path;
        EXPECT_TRUE(ReadAll(it.filePath()) == ReadAll(QDir(Committed).filePath(Path)))
            << qPrintable(Path) << ": the committed file is not what the tool makes now; re-run its build "
            << "target and commit the result";
    }
    Made.sort();
    return Made;
}
