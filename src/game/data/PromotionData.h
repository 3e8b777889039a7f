#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace game {

// One promoted game: the card drawn for it and the page its card opens.
struct Promotion {
    std::string title;
    std::string tagline;
    tf::Color colour;
    std::string link;
};

// Reads <assetsDir>/promotions.json (a list of at most five cards). A missing or broken file
// gives no cards and one line in error naming the file and what is wrong.
std::vector<Promotion> loadPromotions(const std::filesystem::path& assetsDir, std::string& error);

} // namespace game
