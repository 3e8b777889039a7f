/*
 * Writes small images with writePng, reads them back with stb_image to check size and row order,
 * and checks that writes which cannot succeed return false with an error text.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include "platform/render/PngWriter.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// A 3 x 2 image whose rows differ, so a flipped or shifted write shows.
std::vector<std::uint8_t> pattern()
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Four bytes a pixel: red grows 0, 100, 200 along a row, green is 0 in the first row
            // and 200 in the second.
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 100),
                                 static_cast<std::uint8_t>(y * 200), 7, 255});
        }
    }
    return px;
}

struct FlipCase {
    bool bottomUp;
    int firstRowGreen; // green of the top row as read back
};

TEST(PngWriter, WritesRowsTopDownOrFlippedFromBottomUp)
{
    // The process id keeps test runs side by side from overwriting each other's file.
    const fs::path path = fs::temp_directory_path() /
                          ("tf-png-" + std::to_string(::getpid()) + ".png");
    for (const FlipCase c : {FlipCase{false, 0}, FlipCase{true, 200}}) {
        std::string error;
        ASSERT_TRUE(writePng(path.string(), 3, 2, pattern(), c.bottomUp, error)) << error;
        int w = 0, h = 0;
        // Asking for 4 channels fixes the layout, so data[1] is the top left green and data[4 * 2]
        // the third pixel's red.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, nullptr, 4);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(data[1], c.firstRowGreen);
        EXPECT_EQ(data[4 * 2], 200) << "red grows along the row";
        stbi_image_free(data);
    }
    fs::remove(path);
}

TEST(PngWriter, MissingDirectoryIsOneReadableError)
{
    std::string error;
    EXPECT_FALSE(writePng("/no/such/dir/shot.png", 3, 2, pattern(), false, error));
    EXPECT_NE(error.find("cannot write /no/such/dir/shot.png"), std::string::npos) << error;
}

TEST(PngWriter, TooFewPixelsIsRefused)
{
    std::string error;
    // 30 x 20 pixels need 2400 bytes and the pattern has 24; no file may be left behind.
    EXPECT_FALSE(writePng("/tmp/never.png", 30, 20, pattern(), false, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists("/tmp/never.png"));
}

} // namespace
} // namespace tf
