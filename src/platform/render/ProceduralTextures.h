#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tf {

// Packs a colour as Texture stores it (0xAABBGGRR).
std::uint32_t packColor(const Color& c);
Color unpackColor(std::uint32_t rgba);

// Small textures made in code at start-up; the same arguments always give the same image.
struct ProceduralTextures {
    // A building face: cols x rows windows on a wall, a share of them lit.
    static TexturePtr windowGrid(int cols, int rows, const Color& wall, const Color& window,
                                 const Color& litWindow, float litShare = 0.3f,
                                 std::uint32_t seed = 1);
    // Grey road surface with fine grain, to be tiled.
    static TexturePtr asphaltNoise(const Color& base, float grain = 0.08f, std::uint32_t seed = 2);
    // Track treads: dark cross bars repeating along v.
    static TexturePtr treads(const Color& rubber, const Color& groove, int bars = 8);
    // Courses of bricks in the base colour, each brick a shade apart, in pale mortar.
    static TexturePtr bricks(const Color& base, std::uint32_t seed = 5);
    // White ground with faint blue noise and sparse bright glints.
    static TexturePtr snowSparkle(const Color& base, std::uint32_t seed = 3);
    // A soft round blob, white with alpha falling to 0 at the edge (particles).
    static TexturePtr softDot(int size = 64);
    // A white triangle pointing up on clear: markers and arrows tinted by their colour.
    static TexturePtr arrowHead(int size = 32);
    // An aiming ring with four ticks pointing in and a centre dot, white in a dark rim, on
    // clear.
    static TexturePtr reticle(int size = 64);
};

} // namespace tf
