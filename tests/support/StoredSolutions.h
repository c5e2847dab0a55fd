// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CollectionFile.h"
#include "Levels.h"

#include <fstream>
#include <string>
#include <vector>

// The collection's stored solutions as the solutions file holds them, read by the game's own reader.
struct TStoredSolutions
{
    bool Opened = false;
    std::vector<std::string> Texts = std::vector<std::string>(LevelCount); // "" where a level has none
    std::vector<std::string> Problems; // a line that is no solution line, and lines that name no level
};

inline TStoredSolutions ReadStoredSolutions(const char* Path)
{
    TStoredSolutions Read;
    Read.Opened = std::ifstream(Path).good();
    std::string Error;
    if (!ReadSolutions(Path, LevelCount, Read.Texts, Error) && Read.Opened)
        Read.Problems.push_back(Error);
    for (std::size_t n = LevelCount; n < Read.Texts.size(); ++n) {
        if (!Read.Texts[n].empty())
            Read.Problems.push_back("no level " + std::to_string(n));
    }
    Read.Texts.resize(LevelCount);
    return Read;
}
