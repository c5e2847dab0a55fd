// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two text files the level collection is kept in, read and written by the build's converter and by the
// level tools, tests and benchmarks alike:
//
// - the collection (resources/levels/levels.xsb): for each level in number order a line "; N" (N counting
//   from 0), its 20 rows of exactly 25 characters from LevelCharacters, and one empty line;
// - its solutions (resources/levels/solutions.txt): one line "N: LURD" per level, the letters of
//   LevelFormat.h, upper case a push.
//
// Lines may end in LF or CR LF. A reader that fails gives a message that starts with the file's path and,
// where it is about one line, that line's number ("levels.xsb:42: ...").

#include "LevelFormat.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

using TLevelText = std::vector<std::string>; // the 20 rows of one level

// The lines of a text file without their line ends. Returns false with "PATH: cannot open" when the file
// cannot be read.
bool ReadTextLines(const std::string& Path, std::vector<std::string>& Lines, std::string& Error);

// Reads a collection file. Returns false with a message naming the line on any departure from its form.
bool ReadCollection(const std::string& Path, std::vector<TLevelText>& Levels, std::string& Error);

// Reads a solutions file into at least `LevelCount` entries: solutions[N] is the text after "N: " (levels
// without a line stay empty; a line for a level past the count adds entries up to it). N is plain decimal
// digits and every move a letter of LevelFormat.h. Returns false with a message naming the first line that
// is not of that form.
bool ReadSolutions(const std::string& Path, std::size_t LevelCount, std::vector<std::string>& Solutions,
                   std::string& Error);

// Reads a collection and its solutions, one entry at least per level. False with the first reader's message.
bool ReadCollectionAndSolutions(const std::string& LevelsPath, const std::string& SolutionsPath,
                                std::vector<TLevelText>& Levels, std::vector<std::string>& Solutions,
                                std::string& Error);

// Writes levels in the form ReadCollection reads (open `Out` in binary mode, so lines end in "\n" only).
void WriteCollection(std::ostream& Out, const std::vector<TLevelText>& Levels);

// Writes one line "N: LURD" per entry, N counting from 0, in the form ReadSolutions reads.
void WriteSolutions(std::ostream& Out, const std::vector<std::string>& Solutions);
