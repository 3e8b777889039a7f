/*
 * Loads the promotion cards all or nothing: the first bad card fills error and returns an empty
 * list, dropping the cards already accepted. An empty JSON list is valid and also returns no
 * cards, so error, not the size of the result, tells failure from success. It is written only on
 * failure, so the caller should pass it in empty.
 */
#include "game/data/PromotionData.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr std::size_t kMaxGames = 5;

// The size is tested first, so a match means exactly six hex digits after the '#', which the later
// std::stoul call relies on.
bool isHexColour(const std::string& s)
{
    return s.size() == 7 && s[0] == '#' &&
           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// The type is tested before get<std::string>(), which would throw on a number or null.
bool text(const nlohmann::json& card, const char* key)
{
    const auto it = card.find(key);
    return it != card.end() && it->is_string() && !it->get<std::string>().empty();
}

} // namespace

std::vector<Promotion> loadPromotions(const std::filesystem::path& assetsDir, std::string& error)
{
    const std::filesystem::path file = assetsDir / "promotions.json";
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return {};
    }
    // With exceptions switched off, bad syntax yields a discarded value, which the next test turns
    // into an error line.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_array() || doc.size() > kMaxGames) {
        error = file.string() + ": not a list of at most 5 cards";
        return {};
    }
    std::vector<Promotion> out;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& card = doc[i];
        const std::string at = file.string() + ": /" + std::to_string(i);
        if (!card.is_object() || !text(card, "title") || !text(card, "tagline") ||
            !text(card, "link") || !text(card, "colour")) {
            error = at + ": needs a title, a tagline, a colour and a link";
            return {};
        }
        const std::string link = card["link"].get<std::string>();
        // Only web pages are ever handed to the system opener.
        if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0) {
            error = at + "/link: not an http or https address";
            return {};
        }
        const std::string colour = card["colour"].get<std::string>();
        if (!isHexColour(colour)) {
            error = at + "/colour: not a #rrggbb colour";
            return {};
        }
        // "#ff8000" loses its '#', and "ff8000" read in base 16 gives 0xff8000.
        out.push_back(
            {card["title"].get<std::string>(), card["tagline"].get<std::string>(),
             tf::Color::fromHex(static_cast<unsigned>(std::stoul(colour.substr(1), nullptr, 16))),
             link});
    }
    return out;
}

} // namespace game
