#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tf {

// Keeping a damaged file out of the way without ever losing it.
class FileAside {
public:
    // Renames file to "<file>.corrupt-<UTC stamp>", adding "-2", "-3"... when that name is taken,
    // and takes its journals along; never replaces an existing file. Returns the new name, or
    // nothing with error set.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                          std::chrono::system_clock::time_point now,
                                                          std::string& error);

    // A UTC instant as 20261222T221500Z.
    static std::string utcStamp(std::chrono::system_clock::time_point t);
};

} // namespace tf
