// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

// Tests that play sound are given a sound server by the test run (tests/sound-server.sh): the file named by
// ZELMOR_SOUND_SERVER_FILE holds its address, or nothing when the machine's own server is used.
static void UseTestSoundServer()
{
    const QString ServerFile = qEnvironmentVariable("ZELMOR_SOUND_SERVER_FILE");
    if (ServerFile.isEmpty())
        return;
    QFile File(ServerFile);
    if (!File.open(QIODevice::ReadOnly))
        return;
    const QByteArray Server = File.readAll().trimmed();
    if (!Server.isEmpty())
        qputenv("PULSE_SERVER", Server);
}

// gtest's main, with a QApplication around it so widget tests can show, paint and take keys.
int main(int argc, char** argv)
{
    UseTestSoundServer();
    QApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
