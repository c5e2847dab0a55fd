// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the probe programs share: the store they work on, named on their command line, and how they answer.

#include "EasyReg.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <stdexcept>

// One line on standard output, sent at once.
inline void Answer(const QByteArray& Line)
{
    std::fwrite(Line.constData(), 1, static_cast<std::size_t>(Line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Names Reg after the arguments <company> <program> <version>, in the current user's root; false, after a
// usage line on standard error, when the arguments are not these three.
inline bool NameStore(TEasyReg& Reg, const QStringList& Args)
{
    if (Args.size() != 4) {
        std::fprintf(stderr, "usage: %s <company> <program> <version>\n",
                     qPrintable(QFileInfo(Args.value(0)).fileName()));
        return false;
    }
    Reg.SetCompanyName(Args[1]);
    Reg.SetProgramName(Args[2]);
    Reg.SetProgramVersion(Args[3]);
    Reg.SetRegBaseKey(TEasyReg::bkHKEY_CURRENT_USER);
    return true;
}

// Runs Step and gives back the answer for what it raised: "error CLASS MESSAGE", the message
// percent-encoded, or an empty text when it raised nothing.
inline QByteArray Failure(const std::function<void()>& Step)
{
    const auto Error = [](const char* Class, const QString& Message) {
        return QByteArray("error ") + Class + ' ' + Message.toUtf8().toPercentEncoding();
    };
    try {
        Step();
        return QByteArray();
    } catch (const TEasyRegException& E) {
        return Error("TEasyRegException", E.Message());
    } catch (const ERegistryException& E) {
        return Error("ERegistryException", E.Message());
    } catch (const std::exception& E) {
        return Error("std::exception", QString::fromUtf8(E.what()));
    }
}
