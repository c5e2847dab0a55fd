#include "LevelFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelkit {

bool ReadSolverReport(const std::string& path, std::size_t levelCount, std::vector<TSolverReportLine>& lines,
                      std::string& cap, std::string& error)
{
    std::vector<std::string> text;
    if (!ReadTextLines(path, text, error)) {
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
