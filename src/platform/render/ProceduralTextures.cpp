/*
 * Paints small textures with arithmetic alone, so no image files are needed. The tiled surfaces
 * give Texture a painting function to run later; it captures its arguments by value because the
 * call that made it has returned by then. The single shapes (dot, arrow head, reticle) are painted
 * at once through editPixels and turn repeat off. Both kinds compute a colour per pixel, pack it
 * with packColor and store it row by row, and any variation comes from hashNoise, which depends
 * only on position and seed.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tf {

namespace {

// A small, stable hash noise: textures must not depend on the game's random sequence.
float hashNoise(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps on overflow, which the mixing relies on. The low 24 bits fit a
    // float exactly, and dividing by their largest value gives 0 to 1 with both ends possible.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Brightens or darkens a colour without touching its alpha. A channel of 0.9 times 1.15 would be
// 1.035 and is held at 1.
Color scaled(const Color& c, float k)
{
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// Index of pixel (x, y) in a row-major image width pixels wide.
std::size_t pixelAt(int x, int y, int width)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

// Channels are clamped and rounded to the nearest step, with red in the lowest byte. White at half
// alpha becomes 0x80ffffff, as 127.5 rounds up to 128.
std::uint32_t packColor(const Color& c)
{
    const auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

// The reverse of packColor: packing the result again gives the same value, though a colour that
// was rounded on packing stays rounded.
Color unpackColor(std::uint32_t rgba)
{
    return {static_cast<float>(rgba & 0xff) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 24) & 0xff) / 255.0f};
}

TexturePtr ProceduralTextures::windowGrid(int cols, int rows, const Color& wall,
                                          const Color& window, const Color& litWindow,
                                          float litShare, std::uint32_t seed)
{
    constexpr int cell = 16;
    // Clamped before the lambda copies them, so the texture's size and the painting loops agree.
    // The largest image is 1024 pixels each way.
    cols = std::clamp(cols, 1, 64);
    rows = std::clamp(rows, 1, 64);
    // Painted when first drawn: environments are rebuilt with each level, and a run
    // that draws nothing never needs their faces.
    auto tex = std::make_shared<Texture>(
        cols * cell, rows * cell, "windowGrid", [=](std::vector<std::uint32_t>& px, int, int) {
            for (int y = 0; y < rows * cell; ++y) {
                for (int x = 0; x < cols * cell; ++x) {
                    const int cx = x % cell, cy = y % cell;
                    // In a 16-pixel cell the window covers columns 3 to 12 and rows 3 to 11. Row
                    // 12 stays wall, and the sill lies on row 13.
                    const bool inWindow = cx >= 3 && cx < cell - 3 && cy >= 3 && cy < cell - 4;
                    Color c = wall;
                    if (inWindow) {
                        // The noise is taken per cell, not per pixel, so a window is lit or dark
                        // as a whole. A share of 0.3 lights roughly three in ten; 0 lights none.
                        const bool lit = hashNoise(static_cast<std::uint32_t>(x / cell),
                                                   static_cast<std::uint32_t>(y / cell),
                                                   seed) < litShare;
                        c = lit ? litWindow : window;
                        // A lighter sill line under each window.
                    } else if (cy == cell - 3 && cx >= 2 && cx < cell - 2) {
                        c = scaled(wall, 1.15f);
                    }
                    px[pixelAt(x, y, cols * cell)] = packColor(c);
                }
            }
        });
    tex->nearest = true;
    return tex;
}

TexturePtr ProceduralTextures::asphaltNoise(const Color& base, float grain, std::uint32_t seed)
{
    constexpr int size = 64;
    auto tex = std::make_shared<Texture>(
        size, size, "asphalt", [=](std::vector<std::uint32_t>& px, int, int) {
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const auto ux = static_cast<std::uint32_t>(x),
                               uy = static_cast<std::uint32_t>(y);
                    const float fine = hashNoise(ux, uy, seed) - 0.5f;
                    // Dividing by 4 gives each 4 x 4 block one value, for larger blotches under
                    // the fine grain. The changed seed keeps the two patterns apart.
                    const float coarse = hashNoise(ux / 4, uy / 4, seed + 7) - 0.5f;
                    // The two noises add up to at most 0.8 either way, so a grain of 0.08 varies
                    // the brightness between 0.936 and 1.064 of the base.
                    px[pixelAt(x, y, size)] = packColor(
                        scaled(base, 1.0f + grain * (fine + 0.6f * coarse)));
                }
            }
        });
    return tex;
}

TexturePtr ProceduralTextures::treads(const Color& rubber, const Color& groove, int bars)
{
    constexpr int w = 16;
    const int barLen = 8;
    bars = std::clamp(bars, 1, 64);
    auto tex = std::make_shared<Texture>(
        w, bars * barLen, "treads", [=](std::vector<std::uint32_t>& px, int, int) {
            for (int y = 0; y < bars * barLen; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Three rows in every eight are groove, except for two pixels of rubber at
                    // each side. The height is a whole number of bars, so the pattern repeats
                    // without a jump.
                    const bool bar = (y % barLen) < 3;
                    const bool edge = x < 2 || x >= w - 2;
                    px[pixelAt(x, y, w)] = packColor(bar && !edge ? groove : rubber);
                }
            }
        });
    tex->nearest = true;
    return tex;
}

TexturePtr ProceduralTextures::bricks(const Color& base, std::uint32_t seed)
{
    constexpr int w = 64;
    constexpr int h = 32;
    constexpr int brickW = 16;
    constexpr int brickH = 8;
    auto tex = std::make_shared<Texture>(
        w, h, "bricks", [=](std::vector<std::uint32_t>& px, int, int) {
            const Color mortar = scaled(base, 1.45f);
            for (int y = 0; y < h; ++y) {
                const int course = y / brickH;
                // Odd courses move by half a brick, 8 pixels. The image holds four courses, an
                // even number, so the bond also continues from one tile to the next vertically.
                const int shift = (course % 2) * brickW / 2;
                for (int x = 0; x < w; ++x) {
                    // Wrapping at the width makes a brick cut by the right edge go on at the left
                    // with the same id and shade. In course 1, x = 60 gives 4 and x = 0 gives 8,
                    // both in brick 0.
                    const int bx = (x + shift) % w;
                    const bool joint = y % brickH == 0 || bx % brickW == 0;
                    const auto id = static_cast<std::uint32_t>(course * 8 + bx / brickW);
                    // One value per brick, from 0.88 to 1.12; the grain then adds up to 0.03
                    // either way per pixel.
                    const float shade = 0.88f + 0.24f * hashNoise(id, 3, seed);
                    const float grain = 0.06f *
                                        (hashNoise(static_cast<std::uint32_t>(x),
                                                   static_cast<std::uint32_t>(y), seed + 1) -
                                         0.5f);
                    px[pixelAt(x, y, w)] = packColor(joint ? mortar : scaled(base, shade + grain));
                }
            }
        });
    return tex;
}

TexturePtr ProceduralTextures::snowSparkle(const Color& base, std::uint32_t seed)
{
    constexpr int size = 64;
    auto tex = std::make_shared<Texture>(
        size, size, "snow", [=](std::vector<std::uint32_t>& px, int, int) {
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const auto ux = static_cast<std::uint32_t>(x),
                               uy = static_cast<std::uint32_t>(y);
                    // One value per 3 x 3 block. Where it is positive, red drops twice as much as
                    // green and blue stays, so the patch turns bluer; where negative, it turns
                    // warmer.
                    const float n = hashNoise(ux / 3, uy / 3, seed) - 0.5f;
                    Color c = base;
                    c.r -= 0.03f * n;
                    c.g -= 0.015f * n;
                    // Noise above 0.992 picks about 8 pixels in 1000.
                    if (hashNoise(ux, uy, seed + 11) > 0.992f) {
                        c = Color{1, 1, 1, 1};
                    }
                    px[pixelAt(x, y, size)] = packColor(c);
                }
            }
        });
    return tex;
}

TexturePtr ProceduralTextures::softDot(int size)
{
    size = std::clamp(size, 4, 512);
    auto tex = std::make_shared<Texture>(size, size, "softDot");
    auto& px = tex->editPixels();
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, in units of the radius, so the dot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float d = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // A smooth step that flattens out at the centre and at the edge: d of 0.25 gives an
            // alpha of about 0.16, 0.5 gives 0.5. Corners lie beyond the radius and are clear, but
            // stay white, so filtering does not darken the rim.
            px[pixelAt(x, y, size)] = packColor({1, 1, 1, d * d * (3 - 2 * d)});
        }
    }
    tex->repeat = false;
    return tex;
}

TexturePtr ProceduralTextures::arrowHead(int size)
{
    size = std::clamp(size, 8, 256);
    auto tex = std::make_shared<Texture>(size, size, "arrowHead");
    auto& px = tex->editPixels();
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A triangle pointing up (row 0 is the top), edges smoothed over about a pixel.
            const float fx = (static_cast<float>(x) + 0.5f) / n;
            const float fy = (static_cast<float>(y) + 0.5f) / n;
            // The half width grows from 0 at the top to 0.475 at the base, which is cut off at
            // 0.95 of the height.
            const float halfWidth = 0.5f * fy;
            // Pixels to the nearer of the slanted side (measured along the row) and the base,
            // negative outside. Adding 0.5 gives half alpha right on the edge.
            const float inside = std::min(halfWidth - std::abs(fx - 0.5f), 0.95f - fy) * n;
            px[pixelAt(x, y, size)] = packColor({1, 1, 1, std::clamp(inside + 0.5f, 0.0f, 1.0f)});
        }
    }
    tex->repeat = false;
    return tex;
}

TexturePtr ProceduralTextures::reticle(int size)
{
    size = std::clamp(size, 16, 256);
    auto tex = std::make_shared<Texture>(size, size, "reticle");
    auto& px = tex->editPixels();
    const float n = static_cast<float>(size);
    // In units of the texture's width from its centre: the ring, four ticks pointing in at
    // the quarters and a centre dot, white inside a dark rim so it reads on snow and on
    // asphalt alike.
    constexpr float ring = 0.36f, ringHalf = 0.022f, tickIn = 0.2f, tickOut = 0.33f,
                    tickHalf = 0.018f, dot = 0.035f, rim = 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Taking absolute values folds the image into one quarter, so one tick on each axis
            // draws all four.
            const float fx = std::abs((static_cast<float>(x) + 0.5f) / n - 0.5f);
            const float fy = std::abs((static_cast<float>(y) + 0.5f) / n - 0.5f);
            const float r = std::hypot(fx, fy);
            // Distance to a segment on the axis: clamping finds its nearest point between tickIn
            // and tickOut, which also rounds the tick's ends.
            const float alongY = std::hypot(fx, fy - std::clamp(fy, tickIn, tickOut));
            const float alongX = std::hypot(fy, fx - std::clamp(fx, tickIn, tickOut));
            // Each term is a distance from one part's outline, negative inside, so the smallest
            // describes all parts joined together.
            const float shape = std::min(
                {std::abs(r - ring) - ringHalf, alongY - tickHalf, alongX - tickHalf, r - dot});
            const float d = shape * n; // pixels outside the shape
            const float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same shape grown by two pixels, at 0.6 opacity.
            const float edge = 0.6f * std::clamp(0.5f - (d - rim), 0.0f, 1.0f);
            const float a = std::max(fill, edge);
            // Dividing by the alpha leaves the white part's share of the colour. Inside, this is
            // 1; one pixel outside, fill is 0 and the rim is black at 0.6; on the outline, 0.5
            // over 0.6 gives a light grey. Where a is 0 the division is skipped.
            const float grey = a > 0 ? fill / a : 0;
            px[pixelAt(x, y, size)] = packColor({grey, grey, grey, a});
        }
    }
    tex->repeat = false;
    return tex;
}

} // namespace tf
