/*
 * Paints the front end's shared visuals in code: gradient and star textures, full-screen layers,
 * coin icons, and the text measure that line breaking rests on. gradient and starTexture keep what
 * they make in function-local statics, so later callers share the same texture object and must not
 * edit its pixels. backdrop builds both its sky and its horizon glow from gradient, while wrap
 * tests each candidate line with textWidth, which estimates from a glyph count and consults no
 * font.
 */
#include "game/scenes/MenuLook.h"

#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "game/scenes/HudWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Image.h"

namespace game::menu {

namespace {

// Glyphs of the UI font average under 0.62 (bold) and 0.56 (regular) of the font size across
// mixed text.
constexpr float kBoldGlyphWidth = 0.62f;
constexpr float kGlyphWidth = 0.56f;
constexpr int kGradientRows = 128;

// Blends alpha along with the colour, which the horizon bands in backdrop depend on; t is not
// clamped, so callers keep it within 0 to 1.
tf::Color mix(tf::Color a, tf::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace

tf::TexturePtr gradient(tf::Color top, tf::Color bottom)
{
    using Key = std::tuple<std::uint32_t, std::uint32_t>;
    static std::map<Key, tf::TexturePtr> made;
    // The key is the packed pair in order, so swapping top and bottom makes a separate texture.
    const Key key{tf::packColor(top), tf::packColor(bottom)};
    if (auto it = made.find(key); it != made.end()) {
        return it->second;
    }
    auto texture = std::make_shared<tf::Texture>(1, kGradientRows, "MenuGradient");
    texture->repeat = false;
    for (int y = 0; y < kGradientRows; ++y) {
        // Dividing by rows minus one makes both ends exact: row 0 gives t = 0 and row 127 gives t
        // = 1.
        const float t = float(y) / float(kGradientRows - 1);
        texture->setPixel(0, y, tf::packColor(mix(top, bottom, t)));
    }
    made.emplace(key, texture);
    return texture;
}

tf::Image& backdrop(tf::GameObject& parent, const std::string& name)
{
    tf::GameObject& o = hud::fill(parent, name);
    tf::Image& sky = o.addComponent<tf::Image>();
    sky.texture = gradient(tf::Color::fromHex(0x24384d), tf::Color::fromHex(0x0c1218));
    // A soft glow where a horizon would be, fading both ways, so the screen is not one flat fade.
    const tf::Color clear{0.36f, 0.56f, 0.84f, 0};
    // Same red, green and blue as clear, so only the opacity changes along the fade.
    const tf::Color glow{0.36f, 0.56f, 0.84f, 0.14f};
    for (const bool upper : {true, false}) {
        // Both halves hang on one point, 62% down the parent; the pivot puts one above it and the
        // other below, and the swapped gradients make their bright ends meet there.
        tf::GameObject& half = hud::node(
            o, upper ? "HorizonUpper" : "HorizonLower",
            {{0.5f, 0.62f}, {4000, 90}, {0, 0}, {0.5f, upper ? 1.0f : 0.0f}});
        tf::Image& band = half.addComponent<tf::Image>();
        band.texture = upper ? gradient(clear, glow) : gradient(glow, clear);
        band.raycastTarget = false;
    }
    return sky;
}

tf::Image& dimmer(tf::GameObject& parent, const std::string& name)
{
    tf::GameObject& o = hud::fill(parent, name);
    tf::Image& dim = o.addComponent<tf::Image>();
    // raycastTarget is left alone here, unlike on the horizon bands: clearing it would let touches
    // through to the panel below.
    dim.color = colour::dim;
    return dim;
}

tf::TexturePtr starTexture()
{
    static const tf::TexturePtr star = [] {
        constexpr int size = 64;
        auto t = std::make_shared<tf::Texture>(size, size, "Star");
        t->repeat = false;
        // Ten corners, alternating outer and inner radius, the top point up.
        std::array<tf::Vec2, 10> corner{};
        // Corners are 36 degrees apart. Corner 0 lands at (0.5, 0.02), the tip; corner 1, on the
        // inner radius, at about (0.62, 0.36).
        for (std::size_t i = 0; i < corner.size(); ++i) {
            const float r = i % 2 == 0 ? 0.5f : 0.2f;
            const float angle = float(i) * 3.14159265f / 5.0f;
            corner[i] = {0.5f + r * std::sin(angle), 0.52f - r * std::cos(angle)};
        }
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const tf::Vec2 p{(float(x) + 0.5f) / size, (float(y) + 0.5f) / size};
                bool inside = false;
                // Even-odd test: each edge crossed to the right of the pixel centre flips inside.
                // j trails i from the last corner, so the closing edge counts too, and the height
                // check rules out a division by zero on level edges.
                for (std::size_t i = 0, j = corner.size() - 1; i < corner.size(); j = i++) {
                    const tf::Vec2 a = corner[i];
                    const tf::Vec2 b = corner[j];
                    if ((a.y > p.y) != (b.y > p.y) &&
                        p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                        inside = !inside;
                    }
                }
                // Outside pixels are white with zero alpha, so filtering at the rim does not mix
                // in a dark colour.
                t->setPixel(x, y, inside ? 0xffffffffu : 0x00ffffffu);
            }
        }
        return t;
    }();
    return star;
}

tf::GameObject& coinIcon(tf::GameObject& parent, const std::string& name, tf::Vec2 anchor,
                         float size, tf::Vec2 position, tf::Vec2 pivot)
{
    // A corner radius of half the side turns the square into a circle. At size 44 the face is
    // 33.44 wide, leaving a rim of 5.28 all round.
    tf::Image& rim = hud::image(parent, name, {anchor, {size, size}, position, pivot},
                                tf::Color::fromHex(0xb8862b), size / 2);
    rim.raycastTarget = false;
    tf::Image& face = hud::image(rim.gameObject(), "Face",
                                 {{0.5f, 0.5f}, {size * 0.76f, size * 0.76f}}, colour::gold,
                                 size * 0.38f);
    face.raycastTarget = false;
    return rim.gameObject();
}

float textWidth(const std::string& line, float fontSize, bool bold)
{
    std::size_t glyphs = 0;
    for (const char c : line) {
        // UTF-8 continuation bytes (binary 10xxxxxx) are skipped, so a two-byte letter counts as
        // one glyph.
        glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return float(glyphs) * fontSize * (bold ? kBoldGlyphWidth : kGlyphWidth);
}

std::string wrap(const std::string& text, float width, float fontSize)
{
    // Extraction splits at any whitespace, so line breaks and double spaces in the source text
    // collapse; empty text gives an empty string.
    std::istringstream words(text);
    std::string out;
    std::string line;
    std::string word;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // Measured as regular type: at size 22 a glyph counts 12.32, so 73 glyphs fit a width of
        // 900 and 74 do not. The empty check stops an overlong first word from producing a blank
        // line.
        if (!line.empty() && textWidth(longer, fontSize, false) > width) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop never flushes the last line, so it is added here, without a trailing break.
    return out + line;
}

} // namespace game::menu
