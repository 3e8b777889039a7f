/*
 * Paints flag pictures from a pattern and a list of colours. make takes several samples inside
 * each pixel, asks colourAt which colour of the list each one gets, and stores their average. The
 * result has the flag material's size, so copying it there needs no scaling.
 */
#include "game/frontend/FlagTextures.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "game/frontend/FlagMaterial.h"
#include "platform/render/ProceduralTextures.h"

namespace game {

namespace {

// The colour index a pattern gives the pixel at u, v (each 0..1, v down).
std::size_t colourAt(FlagPattern pattern, std::size_t colours, float u, float v)
{
    const auto band = [colours](float t) {
        // The min keeps t = 1 inside the list; with three colours, t = 0.5 gives 1.5 and so colour
        // 1.
        return std::min(colours - 1, std::size_t(t * float(colours)));
    };
    switch (pattern) {
    case FlagPattern::Vertical:
        return band(u);
    case FlagPattern::Horizontal:
        return band(v);
    case FlagPattern::Cross: {
        // The upright stands left of the middle. The bars are 0.16 * 64 = 10.2 and 0.24 * 40 = 9.6
        // pixels thick, so they look alike.
        const bool bar = std::abs(u - 0.36f) < 0.08f || std::abs(v - 0.5f) < 0.12f;
        return bar ? 1 : 0;
    }
    case FlagPattern::Diagonal:
        // Colour 1 is the sash from top left to bottom right; the upper right side gets colour 2
        // only if the flag has a third colour.
        return std::abs(u - v) < 0.16f ? 1 : (colours > 2 && u > v ? 2 : 0);
    case FlagPattern::Disc: {
        // The factor 1.6 is 64 / 40 and keeps the disc round; its radius is 0.3 of the height, 12
        // pixels.
        const float dx = (u - 0.5f) * 1.6f;
        const float dy = v - 0.5f;
        return dx * dx + dy * dy < 0.09f ? 1 : 0;
    }
    case FlagPattern::Border: {
        // Both margins come to 6.4 pixels, 0.1 of the width and 0.16 of the height, so the frame
        // is equally thick all round.
        const bool edge = u < 0.1f || u > 0.9f || v < 0.16f || v > 0.84f;
        return edge ? 1 : 0;
    }
    }
    return 0;
}

} // namespace

tf::TexturePtr FlagTextures::make(const FlagData& flag)
{
    const int w = FlagMaterial::width;
    const int h = FlagMaterial::height;
    auto texture = std::make_shared<tf::Texture>(w, h, "Flag " + flag.name);
    texture->repeat = false;
    std::vector<std::uint32_t>& pixels = texture->editPixels();
    // Four by four samples a pixel, so the edges of discs and sashes are smooth.
    constexpr int samples = 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            tf::Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float u = (float(x) + (float(sx) + 0.5f) / samples) / float(w);
                    const float v = (float(y) + (float(sy) + 0.5f) / samples) / float(h);
                    const tf::Color c = flag.colours.at(
                        colourAt(flag.pattern, flag.colours.size(), u, v));
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            const float n = samples * samples;
            pixels[std::size_t(y * w + x)] = tf::packColor(
                {sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    }
    return texture;
}

const tf::TexturePtr& FlagTextures::defaultFlag()
{
    // Built on the first call and then kept, so later calls return the same texture.
    static const tf::TexturePtr flag = make(
        {"Treadfall",
         FlagPattern::Disc,
         {tf::Color::fromHex(0x5b6b3a), tf::Color::fromHex(0xf2efe2)},
         false});
    return flag;
}

} // namespace game
