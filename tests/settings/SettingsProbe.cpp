// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second process for the settings tests: it runs commands against the store, one per line of standard
// input, and answers each with one line on standard output, so a test can act on the files between two
// calls of one and the same process.
//
// Usage: settings_probe <company> <program> <version>   (the root is the current user's)
//
// Commands; every argument and every answer text is percent-encoded UTF-8:
//   read NAME            ok TEXT
//   has NAME             ok true|false
//   write NAME VALUE     ok
//   limit-file-size N    ok      files this process writes may grow to N bytes at most (SIGXFSZ ignored)
//   lock                 ok true|false   takes the key's lock (TEasyRegLock) and keeps it
//   unlock               ok      lets it go
// A command the store refuses answers "error CLASS MESSAGE"; an unknown command ends the probe with exit 2.
#include "ProbeMain.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

QString Decoded(const QByteArray& Token)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(Token));
}

QByteArray Encoded(const QString& Text)
{
    return Text.toUtf8().toPercentEncoding();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    TEasyReg Reg;
    if (!NameStore(Reg, App.arguments()))
        return 2;

    std::optional<TEasyRegLock> Lock;
    std::string Line;
    while (std::getline(std::cin, Line)) {
        const QList<QByteArray> Words = QByteArray::fromStdString(Line).split(' ');
        const QByteArray& Verb = Words[0];
        const auto Arg = [&](int i) { return i < Words.size() ? Decoded(Words[i]) : QString(); };
        const QByteArray Failed = Failure([&] {
            if (Verb == "read") {
                Answer("ok " + Encoded(Reg.ReadText(Arg(1))));
            } else if (Verb == "has") {
                Answer(Reg.HasValue(Arg(1)) ? "ok true" : "ok false");
            } else if (Verb == "write") {
                Reg.WriteText(Arg(1), Arg(2));
                Answer("ok");
            } else if (Verb == "limit-file-size") {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit Limit{};
                getrlimit(RLIMIT_FSIZE, &Limit);
                Limit.rlim_cur = Arg(1).toULongLong();
                Answer(setrlimit(RLIMIT_FSIZE, &Limit) == 0 ? "ok" : "error setrlimit failed");
            } else if (Verb == "lock") {
                Lock.emplace(Reg);
                Answer(Lock->Locked() ? "ok true" : "ok false");
            } else if (Verb == "unlock") {
                Lock.reset();
                Answer("ok");
            } else {
                std::fprintf(stderr, "settings_probe: unknown command '%s'\n", Line.c_str());
                std::exit(2);
            }
        });
        if (!Failed.isEmpty())
            Answer(Failed);
    }
    return 0;
}
