/*
 * Tests loadPromotions, which returns the cards and reports trouble through an error string
 * instead of throwing. The shipped cards must load with an empty error. The broken files are
 * written one after another to a temporary directory, and each must give an empty list with a
 * single-line message.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/data/GameData.h"
#include "game/data/PromotionData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class PromotionDataTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's directory.
    PromotionDataTest()
        : dir(fs::temp_directory_path() / ("treadfall-promotions-" + std::to_string(getpid())))
    {
        fs::create_directories(dir);
    }
    ~PromotionDataTest() override { fs::remove_all(dir); }

    // The temporary stream is closed at the end of the statement, so the whole text is in the file
    // before a test loads it.
    void write(const std::string& text) { std::ofstream(dir / "promotions.json") << text; }

    fs::path dir;
};

TEST_F(PromotionDataTest, TheShippedCardsReadWithWebLinks)
{
    std::string error;
    const std::vector<Promotion> cards = loadPromotions(defaultAssetsDir(), error);
    EXPECT_EQ(error, "");
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_GE(cards.size(), 2u);
    for (const Promotion& c : cards) {
        // rfind with position 0 matches only at the start of the string. This is stricter than the
        // loader, whose message also allows http.
        EXPECT_EQ(c.link.rfind("https://", 0), 0u) << c.title;
    }
}

// A broken file gives no cards and one line naming the file and the fault.
TEST_F(PromotionDataTest, ABrokenFileGivesNoCardsAndSaysWhere)
{
    // The list of six numbers is one over the limit of five. In the last row a valid card comes
    // before a bad entry, and the valid one must be dropped too.
    const struct {
        const char* text; // empty: no file
        std::string says;
    } cases[] = {
        {"", "cannot be read"},
        {"[{", "not a list of at most 5 cards"},
        {R"({"title": "A"})", "not a list of at most 5 cards"},
        {"[1,2,3,4,5,6]", "not a list of at most 5 cards"},
        {R"([{"title": "A", "tagline": "B", "colour": "#102030"}])", "/0: needs a title"},
        {R"([{"title": "", "tagline": "B", "colour": "#102030", "link": "https://x"}])",
         "/0: needs a title"},
        {R"([{"title": "A", "tagline": "B", "colour": "red", "link": "https://x"}])",
         "/0/colour: not a #rrggbb colour"},
        {R"([{"title": "A", "tagline": "B", "colour": "#102030", "link": "file:///etc/passwd"}])",
         "/0/link: not an http or https address"},
        {R"([{"title": "A", "tagline": "B", "colour": "#102030", "link": "https://x"}, 7])",
         "/1: needs a title"},
    };
    for (const auto& c : cases) {
        // Without this the file of an earlier row would remain for a row that means no file.
        fs::remove(dir / "promotions.json");
        if (*c.text) {
            write(c.text);
        }
        std::string error;
        EXPECT_TRUE(loadPromotions(dir, error).empty()) << c.text;
        EXPECT_NE(error.find((dir / "promotions.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace game
