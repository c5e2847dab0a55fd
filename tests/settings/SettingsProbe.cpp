// Reads one value through the settings store and prints it as UTF-8, for tests that need a second process.
// Usage: settings_probe <company> <program> <version> <name>
#include "EasyReg.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 5) {
        std::fputs("usage: settings_probe <company> <program> <version> <name>\n", stderr);
        return 2;
    }
    TEasyReg Reg;
    Reg.SetCompanyName(Args[1]);
    Reg.SetProgramName(Args[2]);
    Reg.SetProgramVersion(Args[3]);
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    try {
        const QByteArray Text = Reg.ReadText(Args[4]).toUtf8();
        std::fwrite(Text.constData(), 1, static_cast<std::size_t>(Text.size()), stdout);
        return 0;
    } catch (const ERegistryException& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
}
