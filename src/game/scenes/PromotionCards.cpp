/*
 * Turns the promotions file into touchable cards. The list is loaded on first use and kept; each
 * card is then tied by its index to an opener in kLinkOps and to an entry in the links of ads, so
 * pictures, links and openers must stay in the same order.
 */
#include "game/scenes/PromotionCards.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/PromotionData.h"
#include "game/scenes/HudWidgets.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using LinkOp = void (CustomAds::*)();
// Card i calls entry i. The table's length also caps the number of cards, so a sixth one needs
// another opener here.
constexpr LinkOp kLinkOps[] = {&CustomAds::openGame1, &CustomAds::openGame2, &CustomAds::openGame3,
                               &CustomAds::openGame4, &CustomAds::openGame5};

} // namespace

const std::vector<Promotion>& shippedPromotions()
{
    // The lambda runs on the first call only; later calls return the same list, which lives until
    // the program ends.
    static const std::vector<Promotion> games = [] {
        std::string error;
        std::vector<Promotion> read = loadPromotions(defaultAssetsDir(), error);
        if (!error.empty()) {
            tf::EngineLog::write("[promotion] " + error + "; no promotion cards");
        }
        return read;
    }();
    return games;
}

// Type no smaller than the touch layout's 14 dp, however flat the card.
constexpr float kLeastTitle = 20;
// The floor applies on low cards: at a height of 100 the tagline would be 13.6 and becomes 19,
// while at 200 it is 27.2 and stays.
constexpr float kLeastTagline = 19;

CustomAds::PictureList buildPromotionPictures(tf::GameObject& parent, tf::Vec2 size, CustomAds& ads)
{
    CustomAds::PictureList pictures;
    // Old links go first, so building again does not leave the new cards pointing at earlier
    // games.
    ads.links.clear();
    const std::vector<Promotion>& games = shippedPromotions();
    // Stops at the shorter of the two lists: seven promotions give five cards, none give an empty
    // list.
    for (std::size_t i = 0; i < games.size() && i < std::size(kLinkOps); ++i) {
        const Promotion& g = games[i];
        tf::Button& card = hud::button(parent, "Promo" + std::to_string(i + 1),
                                       {{0.5f, 0.5f}, size}, g.colour, "", size.y * 0.12f);
        hud::onClick(card, ads, kLinkOps[i]);
        const float w = size.x - 20;
        hud::text(card.gameObject(), "Title",
                  {{0.5f, 0.5f}, {w, size.y * 0.3f}, {0, -size.y * 0.1f}}, g.title,
                  std::max(size.y * 0.17f, kLeastTitle));
        hud::text(card.gameObject(), "Tagline",
                  {{0.5f, 0.5f}, {w, size.y * 0.24f}, {0, size.y * 0.18f}}, g.tagline,
                  std::max(size.y * 0.136f, kLeastTagline), false);
        card.gameObject().setActive(false);
        pictures.emplace_back(&card.gameObject());
        ads.links.push_back(g.link);
    }
    return pictures;
}

} // namespace game
