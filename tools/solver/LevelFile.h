#pragma once

#include <string>
#include <vector>

namespace levelkit {

using TLevelText = std::vector<std::string>; // 20 rows of 25 characters

// Reads a collection file: for each level a line "; N" (N counting from 0), 20 rows and an empty line.
// Returns false with a message naming the line on any departure from that form.
bool ReadCollection(const std::string& path, std::vector<TLevelText>& levels, std::string& error);

// Reads "N: LURD" lines; solutions[N] is the text after ": " (levels without a line stay empty).
bool ReadSolutions(const std::string& path, std::vector<std::string>& solutions, std::string& error);

} // namespace levelkit
