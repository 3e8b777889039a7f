/*
 * Reads the ad account identifiers from a JSON file and holds the one set in force for the run.
 * load() is strict: it parses without exceptions, refuses unknown keys, then requires each text
 * field, and stops at the first problem with a one-line error. It doesn't touch the shared set
 * that storage() holds, so a caller has to pass the result to setCurrent() for it to take effect.
 */
#include "platform/services/AdSettings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace tf {

namespace {

constexpr const char* kTextFields[] = {"appID", "interstitialID", "rewardedID", "videoGameID"};

} // namespace

// A function-local static because AdSettings is still incomplete inside its own body and can't
// hold a member of its own type there.
AdSettings& AdSettings::storage()
{
    static AdSettings current;
    return current;
}

std::optional<AdSettings> AdSettings::load(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    // Runs before the required fields are looked up, so a misspelt key such as "appId" is reported
    // as unknown rather than as a missing appID.
    for (const auto& [key, value] : doc.items()) {
        const bool known = key == "enableTestMode" ||
                           std::find(std::begin(kTextFields), std::end(kTextFields), key) !=
                               std::end(kTextFields);
        if (!known) {
            error = file.string() + ": /" + key + ": unknown field";
            return std::nullopt;
        }
    }
    AdSettings s;
    // Paired by index with kTextFields: both lists must keep the same order and length.
    std::string* fields[] = {&s.appID, &s.interstitialID, &s.rewardedID, &s.videoGameID};
    for (std::size_t i = 0; i < std::size(kTextFields); ++i) {
        const auto it = doc.find(kTextFields[i]);
        if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = file.string() + ": /" + kTextFields[i] + ": missing or not a non-empty text";
            return std::nullopt;
        }
        *fields[i] = it->get<std::string>();
    }
    if (const auto it = doc.find("enableTestMode"); it != doc.end()) {
        if (!it->is_boolean()) {
            error = file.string() + ": /enableTestMode: not true or false";
            return std::nullopt;
        }
        s.enableTestMode = it->get<bool>();
    }
    return s;
}

} // namespace tf
