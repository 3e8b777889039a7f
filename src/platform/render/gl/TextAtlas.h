#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tf {

class OverlayAtlas;

// One rendered glyph in the atlas, in atlas pixels, with where to put it relative to the pen
// (x) and the line top (y).
struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;
    int offsetX = 0, offsetY = 0;
    int advance = 0;
};

// What a glyph lookup found: the glyph, or nothing because the font lacks it or because the
// atlas has no room left (noRoom) until it is cleared.
struct GlyphLookup {
    const Glyph* glyph = nullptr;
    bool noRoom = false;
};

// DejaVu Sans and Sans Bold through SDL_ttf, glyphs rendered once per (font, size, outline)
// into the overlay's atlas as white with their coverage in alpha. The glyphs it knows are
// forgotten whenever the atlas is cleared.
class TextAtlas {
public:
    explicit TextAtlas(OverlayAtlas& pages) : pages_(pages) {}
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Starts SDL_ttf and opens the fonts; false with one line in error when they are missing.
    bool init(std::string& error);
    bool ready() const { return ready_; }

    // The glyph of a code point, rendering it on first use.
    GlyphLookup glyph(std::uint32_t codePoint, int pixelSize, bool bold, int outline);
    int kerning(std::uint32_t left, std::uint32_t right, int pixelSize, bool bold);
    int lineSkip(int pixelSize, bool bold);
    // Width in pixels of one line of UTF-8 text.
    int lineWidth(std::string_view utf8, int pixelSize, bool bold);

    static std::vector<std::uint32_t> decodeUtf8(std::string_view text);

private:
    using FontKey = std::tuple<int, bool, int>;
    struct GlyphKey {
        std::uint32_t codePoint;
        int size;
        bool bold;
        int outline;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const
        {
            return (static_cast<std::size_t>(k.codePoint) * 1315423911u) ^
                   (static_cast<std::size_t>(k.size) << 20) ^ (k.bold ? 1u << 30 : 0u) ^
                   (static_cast<std::size_t>(k.outline) << 25);
        }
    };

    TTF_Font* font(int pixelSize, bool bold, int outline);
    GlyphLookup render(const GlyphKey& key);

    OverlayAtlas& pages_;
    std::string paths_[2];
    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    int generation_ = -1; // of the atlas the known glyphs are in
    bool ready_ = false;
    bool ttfStarted_ = false;
};

} // namespace tf
