/*
 * Registers sounds by name and resolves lookups to clips. Effects are entered with a clip that
 * already knows its name, channels and frames but runs its recipe only when its samples are asked
 * for, while music entries start with no clip and run their recipe on the first get(). The lookup
 * is const, yet it fills the mutable clip map and the set of names already warned about.
 */
#include "platform/audio/SoundBank.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio/SoundRecipes.h"
#include "platform/core/EngineLog.h"

namespace tf {

namespace {

struct Effect {
    const char* name;
    SoundBank::Recipe recipe;
    int channels;
    std::int64_t frames;
};

// Each effect with its length, so it can be handed out before it is made: a silent run never
// makes it. The lengths are what the recipes make; the clip names any that differs once made.
const Effect effects[] = {
    {"engine_idle", &sounds::engineIdle, 1, 44100},
    {"engine_running", &sounds::engineRunning, 1, 44100},
    {"engine_start", &sounds::engineStart, 1, 57330},
    {"brake", &sounds::brake, 1, 35280},
    {"cannon", &sounds::cannonShot, 1, 52920},
    {"explosion", &sounds::shellExplosion, 1, 123480},
    {"hit", &sounds::hullHit, 1, 22050},
    {"enemy_destroyed", &sounds::enemyDestroyed, 1, 70560},
    {"player_destroyed", &sounds::playerDestroyed, 1, 114660},
    {"click", &sounds::buttonClick, 1, 353},
    {"scope", &sounds::scopeZoom, 1, 12348},
    {"pickup", &sounds::pickup, 1, 29106},
    {"win", &sounds::win, 1, 77616},
    {"fail", &sounds::fail, 1, 88200},
    {"aircraft", &sounds::aircraft, 1, 141120},
    {"jet", &sounds::jet, 1, 246960},
    {"airstrike_explosion", &sounds::airstrikeExplosion, 1, 149940},
    {"flamethrower", &sounds::flamethrower, 1, 44100},
};

// The music recipes hand out their loops by length themselves.
const std::pair<const char*, SoundBank::Recipe> music[] = {
    {"music_menu", &sounds::menuMusic},
    {"music_battle", &sounds::battleMusic},
};

AudioClipPtr later(const Effect& e)
{
    // The callback copies just the recipe pointer, so building the clip costs no synthesis.
    return std::make_shared<const AudioClip>(e.name, e.channels, e.frames, [recipe = e.recipe] {
        const AudioClipPtr made = recipe();
        return made->samples();
    });
}

} // namespace

const SoundBank& SoundBank::shared()
{
    // A function-local static is built once, on the first call, even if several threads arrive
    // together.
    static const SoundBank bank = synthesise();
    return bank;
}

SoundBank SoundBank::synthesise()
{
    SoundBank bank;
    for (const Effect& e : effects) {
        // Names must be unique across both tables, as a later assignment would replace the earlier
        // entry.
        bank.clips_[e.name] = Entry{e.recipe, later(e)};
    }
    for (const auto& [name, recipe] : music) {
        bank.clips_[name] = Entry{recipe, nullptr};
    }
    return bank;
}

AudioClipPtr SoundBank::make(Entry& entry) const
{
    // Effects already hold a clip, so this branch runs for music, once its recipe has returned a
    // clip never again.
    if (!entry.clip) {
        entry.clip = entry.recipe();
    }
    return entry.clip;
}

AudioClipPtr SoundBank::get(std::string_view name) const
{
    if (auto it = clips_.find(name); it != clips_.end()) {
        return make(it->second);
    }
    // The insertion succeeds only the first time a name is seen, which limits the log to one line
    // per missing name.
    if (warned_.emplace(name).second) {
        EngineLog::write("[audio] no sound named '" + std::string(name) + "'");
    }
    return nullptr;
}

std::vector<std::string> SoundBank::names() const
{
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted, and reading keys makes no sound.
    for (const auto& [name, entry] : clips_) {
        out.push_back(name);
    }
    return out;
}

} // namespace tf
