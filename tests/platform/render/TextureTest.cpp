#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture.h"

namespace tf {
namespace {

// A painted texture draws its pixels when they are first wanted, once, and then behaves as
// one drawn at once: edits land on the painted image and count as changes.
TEST(TextureTest, APainterDrawsOnceWhenThePixelsAreFirstWanted)
{
    int painted = 0;
    Texture tex(4, 2, "stripes", [&](std::vector<std::uint32_t>& px, int w, int h) {
        ++painted;
        ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h));
        for (int x = 0; x < w; ++x) {
            px[static_cast<std::size_t>(x)] = 0xff0000ffu;
        }
    });
    EXPECT_FALSE(tex.painted());
    EXPECT_EQ(painted, 0);
    const std::uint64_t version = tex.version();
    tex.setPixel(1, 1, 0xff00ff00u);
    EXPECT_EQ(painted, 1);
    EXPECT_GT(tex.version(), version);
    const std::vector<std::uint32_t>& px = tex.pixels();
    EXPECT_EQ(px[0], 0xff0000ffu) << "painted";
    EXPECT_EQ(px[4], 0xffffffffu) << "left white";
    EXPECT_EQ(px[5], 0xff00ff00u) << "the edit survives the painting";
    tex.editPixels();
    EXPECT_EQ(painted, 1);
}

// The environment's faces are only painted once drawn; what is painted does not depend on
// when.
TEST(TextureTest, ProceduralFacesPaintTheSameWhenever)
{
    const Color wall{0.5f, 0.5f, 0.6f, 1};
    const TexturePtr early = ProceduralTextures::windowGrid(3, 2, wall, {0, 0, 0, 1}, {1, 1, 0, 1});
    const TexturePtr late = ProceduralTextures::windowGrid(3, 2, wall, {0, 0, 0, 1}, {1, 1, 0, 1});
    EXPECT_FALSE(early->painted());
    const std::vector<std::uint32_t> first = early->pixels();
    ProceduralTextures::bricks(wall)->pixels();
    EXPECT_EQ(late->pixels(), first);
    EXPECT_EQ(first.size(), static_cast<std::size_t>(48 * 32));
}

} // namespace
} // namespace tf
