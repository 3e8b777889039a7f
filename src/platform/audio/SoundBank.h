#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tf {

// The game's synthesised sounds by name: "engine_idle", "engine_running", "engine_start",
// "brake", "cannon", "explosion", "enemy_destroyed", "player_destroyed", "click", "scope",
// "pickup", "win", "fail", "aircraft", "flamethrower", "music_menu" and "music_battle".
// Loops (engines, brake, flamethrower, music) repeat seamlessly when played with loop on.
// Every sound is handed out with its length only and made the first time its samples are read
// (mixed, with a sound device), so a silent run makes none of them.
class SoundBank {
public:
    using Recipe = AudioClipPtr (*)();

    // The process's bank, made on the first call; clips are immutable and outlive engines.
    static const SoundBank& shared();
    // A fresh bank, nothing made yet (the benchmarks use this).
    static SoundBank synthesise();

    // Null, and one engine log line per name, for a name the bank does not have.
    AudioClipPtr get(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    SoundBank() = default;

    struct Entry {
        Recipe recipe = nullptr;
        AudioClipPtr clip;
    };
    AudioClipPtr make(Entry& entry) const;

    mutable std::map<std::string, Entry, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace tf
