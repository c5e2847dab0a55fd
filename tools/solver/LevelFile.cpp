#include "LevelFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelkit {

namespace {

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return true;
}

} // namespace

bool ReadCollection(const std::string& path, std::vector<TLevelText>& levels, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) {
        return false;
    }
    levels.clear();
    std::size_t i = 0;
    while (i < lines.size()) {
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        if (lines[i] != "; " + std::to_string(levels.size())) {
            error =
                path + ":" + std::to_string(i + 1) + ": expected \"; " + std::to_string(levels.size()) + "\"";
            return false;
        }
        ++i;
        TLevelText level;
        for (int y = 0; y < 20; ++y, ++i) {
            if (i >= lines.size() || lines[i].size() != 25) {
                error = path + ":" + std::to_string(i + 1) + ": expected a row of 25 characters";
                return false;
            }
            level.push_back(lines[i]);
        }
        levels.push_back(level);
    }
    return true;
}

bool ReadSolutions(const std::string& path, std::size_t levelCount, std::vector<std::string>& solutions,
                   std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) {
        return false;
    }
    solutions.assign(levelCount, std::string());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            continue;
        }
        const auto colon = line.find(": ");
        int n = -1;
        try {
            n = std::stoi(line.substr(0, colon));
        } catch (...) {
            n = -1;
        }
        if (colon == std::string::npos || n < 0 || n > 100000) {
            error = path + ":" + std::to_string(i + 1) + ": expected \"N: LURD\"";
            return false;
        }
        if (solutions.size() <= static_cast<std::size_t>(n)) {
            solutions.resize(n + 1);
        }
        solutions[n] = line.substr(colon + 2);
    }
    return true;
}

bool ReadSolverReport(const std::string& path, std::size_t levelCount, std::vector<TSolverReportLine>& lines,
                      std::string& cap, std::string& error)
{
    std::vector<std::string> text;
    if (!ReadLines(path, text, error)) {
        return false;
    }
    lines.assign(levelCount, TSolverReportLine());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string& line = text[i];
        if (line.rfind("#", 0) == 0) {
            const auto at = line.find("cap ");
            if (at != std::string::npos) {
                std::istringstream words(line.substr(at + 4));
                std::string value, unit;
                words >> value >> unit;
                cap = value + " " + unit;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        long long n = -1;
        TSolverReportLine entry;
        if (!(fields >> n >> entry.status >> entry.pushes >> entry.moves >> entry.states >> entry.seconds) ||
            n < 0) {
            error =
                path + ":" + std::to_string(i + 1) + ": expected \"N status pushes moves states seconds\"";
            return false;
        }
        if (static_cast<std::size_t>(n) < levelCount) {
            entry.present = true;
            lines[n] = entry;
        }
    }
    return true;
}

void WriteCollection(std::ostream& out, const std::vector<TLevelText>& levels)
{
    for (std::size_t n = 0; n < levels.size(); ++n) {
        out << "; " << n << "\n";
        for (const auto& row : levels[n]) {
            out << row << "\n";
        }
        out << "\n";
    }
}

void WriteSolutions(std::ostream& out, const std::vector<std::string>& solutions)
{
    for (std::size_t n = 0; n < solutions.size(); ++n) {
        out << n << ": " << solutions[n] << "\n";
    }
}

bool ReplaceFile(const std::string& path, const std::function<void(std::ostream&)>& write, std::string& error)
{
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary);
        write(out);
        if (!out) {
            error = temp + ": cannot write";
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temp, path, failed);
    if (failed) {
        error = path + ": cannot replace: " + failed.message();
        return false;
    }
    return true;
}

} // namespace levelkit
