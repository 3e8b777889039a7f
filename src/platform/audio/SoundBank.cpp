#include "platform/audio/SoundBank.h"

#include <utility>

#include "platform/audio/SoundRecipes.h"
#include "platform/core/EngineLog.h"

namespace tf {

namespace {

const std::pair<const char*, SoundBank::Recipe> effects[] = {
    {"engine_idle", &sounds::engineIdle},
    {"engine_running", &sounds::engineRunning},
    {"engine_start", &sounds::engineStart},
    {"brake", &sounds::brake},
    {"cannon", &sounds::cannonShot},
    {"explosion", &sounds::shellExplosion},
    {"hit", &sounds::hullHit},
    {"enemy_destroyed", &sounds::enemyDestroyed},
    {"player_destroyed", &sounds::playerDestroyed},
    {"click", &sounds::buttonClick},
    {"scope", &sounds::scopeZoom},
    {"pickup", &sounds::pickup},
    {"win", &sounds::win},
    {"fail", &sounds::fail},
    {"aircraft", &sounds::aircraft},
    {"jet", &sounds::jet},
    {"airstrike_explosion", &sounds::airstrikeExplosion},
    {"flamethrower", &sounds::flamethrower},
};

const std::pair<const char*, SoundBank::Recipe> music[] = {
    {"music_menu", &sounds::menuMusic},
    {"music_battle", &sounds::battleMusic},
};

} // namespace

const SoundBank& SoundBank::shared()
{
    static const SoundBank bank = synthesise();
    return bank;
}

SoundBank SoundBank::synthesise()
{
    SoundBank bank;
    for (const auto& [name, recipe] : effects) {
        bank.make(bank.clips_[name] = Entry{recipe, nullptr});
    }
    for (const auto& [name, recipe] : music) {
        bank.clips_[name] = Entry{recipe, nullptr};
    }
    return bank;
}

AudioClipPtr SoundBank::make(Entry& entry) const
{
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
    if (warned_.emplace(name).second) {
        EngineLog::write("[audio] no sound named '" + std::string(name) + "'");
    }
    return nullptr;
}

std::vector<std::string> SoundBank::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : clips_) {
        out.push_back(name);
    }
    return out;
}

} // namespace tf
