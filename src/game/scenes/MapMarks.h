#pragma once

#include "platform/core/Math.h"

// The minimap's marks. Besides their shapes (the player's arrow, the enemies' dot, the pickups'
// diamond) and outlines, their colours differ in lightness as well as hue, so they stay apart
// for players who do not see red and green (or blue and yellow) apart.
namespace game::mapMarks {

inline const tf::Color kPlayer = tf::Color::fromHex(0x4fc3f7);
inline const tf::Color kPlayerOutline = tf::Color{1, 1, 1, 1};
inline const tf::Color kEnemy = tf::Color{0.9f, 0.15f, 0.1f, 1};
inline const tf::Color kPickup = tf::Color::fromHex(0xffd54f);

} // namespace game::mapMarks
