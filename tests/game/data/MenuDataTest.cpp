/*
 * Tests parseMenuData, which takes the front-end document and the level descriptions together and
 * reports the first fault as a DataError. Each row starts from two valid documents, breaks one
 * place in one of them and expects the exact file, path and reason. A last test loads the
 * untouched documents, which shows that the faults in the table are the rows' own.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/DataError.h"
#include "game/data/MenuData.h"

namespace game {
namespace {

using nlohmann::json;

// The second flag is the locked one because the first may not be: it is shown when no flag is
// chosen.
json validFrontend()
{
    return json{
        {"links",
         {{"storePage", "https://example.org/store"},
          {"developerPage", "https://example.org/dev"},
          {"privacyPolicy", "https://example.org/privacy"}}},
        {"flags",
         json::array({json{{"name", "A"}, {"pattern", "disc"}, {"colours", {"#112233", "#445566"}}},
                      json{{"name", "B"},
                           {"pattern", "cross"},
                           {"colours", {"#112233", "#445566"}},
                           {"locked", true}}})}};
}

// The list is zero-based while the texts count from 1, so index 49 holds "Level 50."
json validDescriptions()
{
    json levels = json::array();
    for (int n = 1; n <= kCampaignLevelCount; ++n) {
        levels.push_back("Level " + std::to_string(n) + ".");
    }
    return json{{"levels", levels}};
}

// One broken field of frontend.json (descriptions false) or level_descriptions.json (true),
// removed when value is null, and the message the loader must give.
struct Case {
    bool descriptions;
    const char* pointer;
    json value;
    // Where the error must point. It is the parent when a field is missing, since the field has no
    // place of its own: removing /links/privacyPolicy is reported at /links.
    const char* path;
    const char* reason;
};

TEST(MenuData, ABrokenFileGivesOneMessageNamingFilePathAndReason)
{
    // Several rows sit just past a limit: one colour where two are needed, 49 descriptions instead
    // of 50, and 161 characters where 160 fit. For a repeated flag name the second use is blamed,
    // not the first.
    const Case cases[] = {
        {false, "/links/storePage", "file:///etc/passwd", "/links/storePage",
         "an address must start with https:// or http://"},
        {false, "/links/privacyPolicy", nullptr, "/links",
         "missing required field \"privacyPolicy\""},
        {false, "/links/homePage", "https://example.org", "/links/homePage",
         "unknown field \"homePage\""},
        {false, "/flags/0/locked", true, "/flags",
         "the first flag is the one shown when none is chosen, so it cannot be locked"},
        {false, "/flags/1/name", "A", "/flags/1/name", "flag name \"A\" is used twice"},
        {false, "/flags/0/pattern", "stars", "/flags/0/pattern",
         "\"stars\" is not one of vertical, horizontal, cross, diagonal, disc, border"},
        {false, "/flags/0/colours", json::array({"#112233"}), "/flags/0/colours",
         "expected 2 to 4 elements, found 1"},
        {false, "/flags", json::array(), "/flags", "expected 1 to 12 elements, found 0"},
        {true, "/levels/49", nullptr, "/levels", "expected exactly 50 elements, found 49"},
        {true, "/levels/3", std::string(161, 'x'), "/levels/3",
         "a description is at most 160 characters, so it fits the level panel"},
        {true, "/levels/3", 7, "/levels/3", "expected a string, found number"},
    };
    for (const Case& c : cases) {
        json frontend = validFrontend();
        json descriptions = validDescriptions();
        // Must be a reference, so the edit lands in the document that is passed to the parser
        // below.
        json& doc = c.descriptions ? descriptions : frontend;
        const json::json_pointer at(c.pointer);
        if (c.value.is_null()) {
            json& parent = doc.at(at.parent_pointer());
            // Array elements are erased by index and object members by key; the wrong form throws
            // a JSON error before the loader runs.
            if (parent.is_array()) {
                parent.erase(std::stoul(at.back()));
            } else {
                parent.erase(at.back());
            }
        } else {
            doc[at] = c.value;
        }
        const std::string file = c.descriptions ? "level_descriptions.json" : "frontend.json";
        try {
            (void)parseMenuData(frontend, "frontend.json", descriptions, "level_descriptions.json");
            // A non-fatal failure, so the remaining rows still run.
            ADD_FAILURE() << "loaded without complaint: " << c.pointer;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), file) << c.pointer;
            EXPECT_EQ(e.path(), c.path) << c.pointer;
            EXPECT_EQ(e.reason(), c.reason) << c.pointer;
        }
    }
}

TEST(MenuData, TheFixtureLoadsWithItsLocksInOrder)
{
    const MenuData data = parseMenuData(validFrontend(), "frontend.json", validDescriptions(),
                                        "level_descriptions.json");
    // Fatal on a wrong count, because the next lines index both flags.
    ASSERT_EQ(data.flags.size(), 2u);
    EXPECT_FALSE(data.flags[0].locked);
    EXPECT_TRUE(data.flags[1].locked);
    EXPECT_EQ(data.levelDescriptions.at(49), "Level 50.");
}

} // namespace
} // namespace game
