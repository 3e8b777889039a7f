#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/StaticReset.h"

namespace tf {

// The ad networks' account identifiers, read from a settings file so that no account is
// written into the program. A file holds one JSON object:
//     {"appID": "...", "interstitialID": "...", "rewardedID": "...", "videoGameID": "...",
//      "enableTestMode": false}
struct AdSettings {
    std::string appID;
    std::string interstitialID;
    std::string rewardedID;
    std::string videoGameID;
    bool enableTestMode = false;

    // The settings in file, or none with a one-line reason naming the file.
    static std::optional<AdSettings> load(const std::filesystem::path& file, std::string& error);

    // What the ad service of this run was configured with (empty identifiers by default).
    static const AdSettings& current() { return storage(); }
    static void setCurrent(AdSettings settings) { storage() = std::move(settings); }
    static void reset() { storage() = {}; }

private:
    static AdSettings& storage();
    inline static StaticReset resetHook{&AdSettings::reset};
};

} // namespace tf
