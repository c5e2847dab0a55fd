#pragma once

#include "Levels.h"
#include "SokoCore.h"

#include <fstream>
#include <string>
#include <vector>

// The collection's stored solutions as a file holds them: one line "N: LURD" per level, upper case a push.
struct TStoredSolutions
{
    bool Opened = false;
    std::vector<std::string> Texts = std::vector<std::string>(LevelCount); // "" where a level has none
    std::vector<std::string> Problems; // lines that are no solution line or name no level of the collection
};

inline TStoredSolutions ReadStoredSolutions(const char* Path)
{
    TStoredSolutions Read;
    std::ifstream In(Path);
    Read.Opened = In.good();
    for (std::string Line; std::getline(In, Line);) {
        const auto Colon = Line.find(": ");
        if (Colon == std::string::npos) {
            Read.Problems.push_back("not a solution line: " + Line);
            continue;
        }
        const int n = std::stoi(Line.substr(0, Colon));
        if (n < 0 || n >= LevelCount) {
            Read.Problems.push_back("no level " + std::to_string(n));
            continue;
        }
        Read.Texts[n] = Line.substr(Colon + 2);
    }
    return Read;
}

// The direction of one letter of a solution, either case; drNone for any other letter.
inline TDirection DirectionOfMove(char Letter)
{
    switch (Letter) {
    case 'u':
    case 'U':
        return drUp;
    case 'd':
    case 'D':
        return drDown;
    case 'r':
    case 'R':
        return drRight;
    case 'l':
    case 'L':
        return drLeft;
    default:
        return drNone;
    }
}
