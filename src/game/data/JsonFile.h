#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

// Parses text as one JSON document. Syntax errors and duplicate keys become a DataError
// naming `file`; duplicate keys are refused because the parser would keep only the last.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

// Reads and parses a file; one that is missing, unreadable, not a regular file or larger than
// 16 MiB is a DataError too.
nlohmann::json readJsonFile(const std::filesystem::path& path, const std::string& file);

} // namespace game
