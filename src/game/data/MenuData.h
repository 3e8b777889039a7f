#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace game {

inline constexpr int kCampaignLevelCount = 50;

// The outside addresses the menu opens (settings, so a release can point them elsewhere).
struct MenuLinks {
    std::string storePage;
    std::string developerPage;
    std::string privacyPolicy;
};

// How a flag's picture is drawn: its pattern over two to four colours.
enum class FlagPattern { Vertical, Horizontal, Cross, Diagonal, Disc, Border };

// One flag of the chooser, in chooser order; locked flags are opened by a video, each with
// its own lock (the locked flags in order are locks 0, 1, ...).
struct FlagData {
    std::string name;
    FlagPattern pattern = FlagPattern::Vertical;
    std::vector<tf::Color> colours;
    bool locked = false;
};

// The front end's data: links, flags and one description per campaign level.
struct MenuData {
    MenuLinks links;
    std::vector<FlagData> flags;
    // Level n at index n - 1, for the campaign levels.
    std::vector<std::string> levelDescriptions;
};

// Checked parsers; each throws a DataError naming its file.
MenuData parseMenuData(const nlohmann::json& frontend, const std::string& frontendFile,
                       const nlohmann::json& descriptions, const std::string& descriptionsFile);
// Reads <assetsDir>/frontend.json and <assetsDir>/level_descriptions.json.
MenuData loadMenuData(const std::filesystem::path& assetsDir);

} // namespace game
