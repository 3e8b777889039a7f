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

// One rendered glyph in the atlas, in atlas pixels, with where to put it relative to the pen
// (x) and the line top (y).
struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;
    int offsetX = 0, offsetY = 0;
    int advance = 0;
};

// DejaVu Sans and Sans Bold through SDL_ttf, glyphs rendered once per (font, size, outline)
// into one single-channel GPU atlas. When the atlas fills up it starts over.
class TextAtlas {
public:
    TextAtlas() = default;
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Starts SDL_ttf and opens the fonts; false with one line in error when they are missing.
    bool init(std::string& error);
    bool ready() const { return texture_ != 0; }
    unsigned texture() const { return texture_; }
    int size() const { return atlasSize; }

    // The glyph of a code point, rendering it on first use; nullptr if the font lacks it.
    const Glyph* glyph(std::uint32_t codePoint, int pixelSize, bool bold, int outline);
    int kerning(std::uint32_t left, std::uint32_t right, int pixelSize, bool bold);
    int lineSkip(int pixelSize, bool bold);
    // Width in pixels of one line of UTF-8 text.
    int lineWidth(std::string_view utf8, int pixelSize, bool bold);
    // How many times the atlas filled and was cleared.
    int resets() const { return resets_; }

    static std::vector<std::uint32_t> decodeUtf8(std::string_view text);

private:
    static constexpr int atlasSize = 1024;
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
    bool place(int w, int h, int& x, int& y);
    void resetAtlas();

    std::string paths_[2];
    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int resets_ = 0;
    bool ttfStarted_ = false;
};

} // namespace tf
