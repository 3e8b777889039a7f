#pragma once

#include "game/data/PromotionData.h"
#include "game/services/CustomAds.h"
#include "platform/core/Math.h"

namespace tf {
class GameObject;
} // namespace tf

namespace game {

// The promoted games of the shipped promotions file (read once; a broken file is named once in
// the log and gives no cards).
const std::vector<Promotion>& shippedPromotions();

// One inactive picture per promoted game, stacked over each other under parent at the given
// size: a card in the game's colour with its title and tagline, which opens the game's page
// through ads when touched. Also sets ads' links. The pictures, in order.
CustomAds::PictureList buildPromotionPictures(tf::GameObject& parent, tf::Vec2 size,
                                              CustomAds& ads);

} // namespace game
