/*
 * Turns the front end document and the level descriptions into one MenuData, refusing bad content
 * on the way. loadMenuData reads both files and hands them to parseMenuData, which wraps the
 * documents in JsonNode roots that carry the file names, so a failure can say where it happened.
 * The parsers then walk down through links, flags and descriptions. A failed check ends the load
 * by exception, so the caller gets complete data or none.
 */
#include "game/data/MenuData.h"

#include <set>
#include <string_view>

#include "game/data/JsonFile.h"
#include "game/data/JsonNode.h"

namespace game {

namespace {

constexpr std::size_t kMaxFlags = 12;
constexpr std::size_t kMaxDescription = 160;

// Only web addresses: the system's browser opens them, and nothing else is started.
std::string address(const JsonNode& n)
{
    std::string url = n.text();
    // The match is case-sensitive, so an upper-case scheme such as HTTPS is refused too.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        n.fail("an address must start with https:// or http://");
    }
    return url;
}

MenuLinks parseLinks(const JsonNode& n)
{
    n.expectObject({"storePage", "developerPage", "privacyPolicy"});
    // The values fill MenuLinks in member order and are all strings, so reordering that struct
    // would swap links without a compile error.
    return {address(n.required("storePage")), address(n.required("developerPage")),
            address(n.required("privacyPolicy"))};
}

FlagPattern parsePattern(const JsonNode& n)
{
    const std::string w = n.word({"vertical", "horizontal", "cross", "diagonal", "disc", "border"});
    if (w == "vertical") {
        return FlagPattern::Vertical;
    }
    if (w == "horizontal") {
        return FlagPattern::Horizontal;
    }
    if (w == "cross") {
        return FlagPattern::Cross;
    }
    if (w == "diagonal") {
        return FlagPattern::Diagonal;
    }
    // Only disc and border are left here. A name added to the list above without its own branch
    // would silently become Border.
    return w == "disc" ? FlagPattern::Disc : FlagPattern::Border;
}

FlagData parseFlag(const JsonNode& n)
{
    n.expectObject({"name", "pattern", "colours", "locked"});
    FlagData f;
    f.name = n.required("name").text();
    f.pattern = parsePattern(n.required("pattern"));
    for (const JsonNode& c : n.required("colours").elements(2, 4)) {
        f.colours.push_back(c.colour());
    }
    f.locked = n.booleanOr("locked", false);
    return f;
}

std::vector<FlagData> parseFlags(const JsonNode& n)
{
    std::vector<FlagData> flags;
    std::set<std::string> names;
    for (const JsonNode& entry : n.elements(1, kMaxFlags)) {
        FlagData f = parseFlag(entry);
        // insert() reports false for a name already in the set, so the error lands on the later of
        // the two flags.
        if (!names.insert(f.name).second) {
            entry.required("name").fail("flag name \"" + f.name + "\" is used twice");
        }
        flags.push_back(std::move(f));
    }
    // front() needs a non-empty list, which the lower bound of 1 given to elements() ensures.
    if (flags.front().locked) {
        n.fail("the first flag is the one shown when none is chosen, so it cannot be locked");
    }
    return flags;
}

std::vector<std::string> parseDescriptions(const JsonNode& root)
{
    root.expectObject({"levels"});
    std::vector<std::string> out;
    const JsonNode levels = root.required("levels");
    // Both bounds are the same, so the list must have exactly 50 entries; that keeps level n at
    // index n - 1.
    for (const JsonNode& d : levels.elements(kCampaignLevelCount, kCampaignLevelCount)) {
        std::string text = d.text();
        if (text.size() > kMaxDescription) {
            d.fail("a description is at most " + std::to_string(kMaxDescription) +
                   " characters, so it fits the level panel");
        }
        out.push_back(std::move(text));
    }
    return out;
}

} // namespace

MenuData parseMenuData(const nlohmann::json& frontend, const std::string& frontendFile,
                       const nlohmann::json& descriptions, const std::string& descriptionsFile)
{
    const JsonNode root(frontend, "", frontendFile);
    root.expectObject({"links", "flags"});
    MenuData data;
    data.links = parseLinks(root.required("links"));
    data.flags = parseFlags(root.required("flags"));
    data.levelDescriptions = parseDescriptions(JsonNode(descriptions, "", descriptionsFile));
    return data;
}

MenuData loadMenuData(const std::filesystem::path& assetsDir)
{
    const std::string frontend = "frontend.json";
    const std::string descriptions = "level_descriptions.json";
    return parseMenuData(readJsonFile(assetsDir / frontend, frontend), frontend,
                         readJsonFile(assetsDir / descriptions, descriptions), descriptions);
}

} // namespace game
