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
// A command the store refuses answers "error CLASS MESSAGE"; an unknown command ends the probe with exit 2.
#include "EasyReg.h"

#include <QByteArray>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>

namespace {

QString Decoded(const QByteArray& Token)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(Token));
}

void Answer(const QByteArray& Line)
{
    std::fwrite(Line.constData(), 1, static_cast<std::size_t>(Line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray Encoded(const QString& Text)
{
    return Text.toUtf8().toPercentEncoding();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 4) {
        std::fputs("usage: settings_probe <company> <program> <version>\n", stderr);
        return 2;
    }
    TEasyReg Reg;
    Reg.SetCompanyName(Args[1]);
    Reg.SetProgramName(Args[2]);
    Reg.SetProgramVersion(Args[3]);
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);

    std::string Line;
    while (std::getline(std::cin, Line)) {
        const QList<QByteArray> Words = QByteArray::fromStdString(Line).split(' ');
        const QByteArray& Verb = Words[0];
        const auto Arg = [&](int i) { return i < Words.size() ? Decoded(Words[i]) : QString(); };
        try {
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
            } else {
                std::fprintf(stderr, "settings_probe: unknown command '%s'\n", Line.c_str());
                return 2;
            }
        } catch (const TEasyRegException& E) {
            Answer("error TEasyRegException " + Encoded(E.Message()));
        } catch (const ERegistryException& E) {
            Answer("error ERegistryException " + Encoded(E.Message()));
        }
    }
    return 0;
}
