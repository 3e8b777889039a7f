#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tf {
class GameObject;
class Image;
class Text;
} // namespace tf

namespace game::menu {

// The front end's colours.
namespace colour {
inline const tf::Color card = tf::Color::fromHex(0x26303b);
inline const tf::Color cardEdge = tf::Color::fromHex(0x3a4756);
inline const tf::Color play = tf::Color::fromHex(0x4f9d4a);
inline const tf::Color arcade = tf::Color::fromHex(0xe08a2e);
inline const tf::Color action = tf::Color::fromHex(0x3f7fbf);
inline const tf::Color quiet = tf::Color::fromHex(0x5a6068);
inline const tf::Color danger = tf::Color::fromHex(0xc0473b);
inline const tf::Color gold = tf::Color::fromHex(0xf2c14e);
inline const tf::Color track = tf::Color{0.1f, 0.12f, 0.15f, 0.9f};
inline const tf::Color dim = tf::Color{0, 0, 0, 0.6f};
} // namespace colour

// The level panel's description box: at most three lines of this size fit it.
inline constexpr float kDescriptionWidth = 900;
inline constexpr float kDescriptionSize = 22;

// A vertical gradient, top to bottom, made once per pair of colours.
tf::TexturePtr gradient(tf::Color top, tf::Color bottom);

// The menu's full-screen backdrop (a night-blue gradient with a faint horizon band), drawn
// first inside parent.
tf::Image& backdrop(tf::GameObject& parent, const std::string& name = "Backdrop");

// A full-screen dimmed layer that catches every touch under a card shown over a panel.
tf::Image& dimmer(tf::GameObject& parent, const std::string& name = "Dim");

// A white five-pointed star on clear, tinted by an Image's colour.
tf::TexturePtr starTexture();

// A round coin: a gold disc with a darker rim.
tf::GameObject& coinIcon(tf::GameObject& parent, const std::string& name, tf::Vec2 anchor,
                         float size, tf::Vec2 position, tf::Vec2 pivot = tf::Vec2(0.5f));

// Breaks text into lines that fit width (canvas units) at fontSize, at spaces; a word longer
// than a line is left whole.
std::string wrap(const std::string& text, float width, float fontSize);

// Width a line of text takes at fontSize, as the layout counts it: a little more than the UI
// font's glyphs average, so a line that passes fits.
float textWidth(const std::string& line, float fontSize, bool bold = true);

} // namespace game::menu
