/*
 * Renders glyphs with SDL_ttf on first use, stores them in the shared overlay atlas and measures
 * text. A lookup goes through glyph(), which drops its cache when the atlas generation has
 * changed, and on a miss through render(), which opens the font if needed, asks the atlas for a
 * place and uploads the texels. Kerning, line height and line width come straight from the font
 * and take no room in the atlas. init() must succeed before the other calls that need a font.
 */
#include "platform/render/gl/TextAtlas.h"

#include <algorithm>
#include <filesystem>

#include <SDL_ttf.h>

#include "platform/render/gl/OverlayAtlas.h"

namespace tf {

namespace {

constexpr const char* fontDir = "/usr/share/fonts/truetype/dejavu/";

} // namespace

TextAtlas::~TextAtlas()
{
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
    // TTF_Init succeeded here.
    for (auto& [key, f] : fonts_) {
        TTF_CloseFont(f);
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
}

bool TextAtlas::init(std::string& error)
{
    paths_[0] = std::string(fontDir) + "DejaVuSans.ttf";
    paths_[1] = std::string(fontDir) + "DejaVuSans-Bold.ttf";
    // Only checks that both files exist; font() opens each one when a size is first asked for.
    for (const std::string& p : paths_) {
        if (!std::filesystem::exists(p)) {
            error = "font " + p + " is missing (install fonts-dejavu-core); text is not drawn";
            return false;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    ready_ = true;
    return true;
}

// The outline is a setting of the open font, so each outline width gets a font object of its own.
TTF_Font* TextAtlas::font(int pixelSize, bool bold, int outline)
{
    const FontKey key{pixelSize, bold, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
    if (f && outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so the file is not tried again for each glyph.
    fonts_[key] = f;
    return f;
}

GlyphLookup TextAtlas::glyph(std::uint32_t cp, int pixelSize, bool bold, int outline)
{
    // Cached positions point into the atlas as it was before it was cleared, so they must go
    // before the search. A returned pointer stays valid through later insertions, but not beyond
    // this clear.
    if (generation_ != pages_.generation()) {
        glyphs_.clear();
        generation_ = pages_.generation();
    }
    const GlyphKey key{cp, pixelSize, bold, outline};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return {&it->second, false};
    }
    return render(key);
}

GlyphLookup TextAtlas::render(const GlyphKey& key)
{
    TTF_Font* f = font(key.size, key.bold, key.outline);
    if (!f || !TTF_GlyphIsProvided32(f, key.codePoint)) {
        return {};
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // Measured without the outline, so an outlined glyph moves the pen exactly as far as the plain
    // one drawn with it.
    TTF_GlyphMetrics32(font(key.size, key.bold, 0), key.codePoint, &minx, &maxx, &miny, &maxy,
                       &advance);
    Glyph g;
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, key.codePoint, SDL_Color{255, 255, 255, 255});
    // The conversion puts alpha in the top byte of each 32-bit pixel, which the mask in the loop
    // below relies on.
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(s);
    if (argb) {
        if (!pages_.place(argb->w, argb->h, g.x, g.y)) {
            SDL_FreeSurface(argb);
            // Nothing is cached here, so the same glyph can be tried again once the atlas has been
            // cleared.
            return {nullptr, true};
        }
        std::vector<std::uint32_t> texels(static_cast<std::size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y) {
            // pitch is in bytes and may exceed the row's width, while texels is packed without
            // gaps. Half coverage gives 0x80ffffff, which lies in memory as ff ff ff 80 on a
            // little-endian machine.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                // White, with the coverage as alpha (bytes R, G, B, A).
                texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) +
                       static_cast<std::size_t>(x)] = (row[x] & 0xff000000u) | 0x00ffffffu;
            }
        }
        g.w = argb->w;
        g.h = argb->h;
        // Only a negative left bearing shifts the image: minx -1 with outline 2 gives -3, while
        // minx 1 gives -2.
        g.offsetX = std::min(0, minx) - key.outline;
        g.offsetY = -key.outline;
        pages_.upload(g.x, g.y, g.w, g.h, texels.data());
        SDL_FreeSurface(argb);
    }
    // A glyph without a surface is kept as well, with zero size and its advance, so the pen still
    // moves.
    return {&glyphs_.emplace(key, g).first->second, false};
}

int TextAtlas::kerning(std::uint32_t left, std::uint32_t right, int pixelSize, bool bold)
{
    TTF_Font* f = font(pixelSize, bold, 0);
    return f ? TTF_GetFontKerningSizeGlyphs32(f, left, right) : 0;
}

int TextAtlas::lineSkip(int pixelSize, bool bold)
{
    TTF_Font* f = font(pixelSize, bold, 0);
    // Without a font the pixel size stands in, so lines still move down.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextAtlas::lineWidth(std::string_view utf8, int pixelSize, bool bold)
{
    int w = 0;
    std::uint32_t prev = 0;
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f) {
        return 0;
    }
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            // Kerning is added between neighbours only; prev is 0 for the first code point.
            w += advance + (prev ? TTF_GetFontKerningSizeGlyphs32(f, prev, cp) : 0);
        }
        prev = cp;
    }
    return w;
}

// Decodes leniently: a byte that cannot start a sequence, or a sequence cut off by the end, gives
// U+FFFD and moves on one byte.
std::vector<std::uint32_t> TextAtlas::decodeUtf8(std::string_view s)
{
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for 1, 2 or 3
        // further bytes. For e2 82 ac it leaves 2, then 0x82, then 0x20ac, the euro sign.
        std::uint32_t cp = extra == 0 ? c : c & (0x3fu >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            bad = bad || (cc >> 6) != 2;
            cp = (cp << 6) | (cc & 0x3fu);
        }
        out.push_back(bad ? 0xfffd : cp);
        // After a broken sequence only the lead byte is skipped, so c3 41 gives U+FFFD and then
        // the A.
        i += bad ? 1 : static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace tf
