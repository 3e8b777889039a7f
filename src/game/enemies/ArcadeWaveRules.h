#pragma once

namespace game {

// How an arcade wave brings its enemies in when it starts (1 s after the wave's object is
// activated). The waves repeat with a period of ten from level 51.
enum class WaveOpening {
    None,    // the wave's enemies are as the level object holds them
    Group,   // the first `count` enemies come in; every enemy of the list may fire
    All,     // every enemy comes in at once; all may fire 2 s later
    Clocked, // the first `count` enemies come in one by one, `interval` seconds apart
};

struct WaveOpeningRule {
    WaveOpening kind = WaveOpening::None;
    int count = 0;
    float interval = 0;
};

// What a kill does in a wave, besides counting it.
enum class WaveKill {
    CountOnly,  // nobody new comes in
    BringIn,    // the enemy `ahead` places after the killed count comes in
    PermitFire, // the next enemy, already present, may fire
};

struct WaveKillRule {
    WaveKill kind = WaveKill::CountOnly;
    int ahead = 0;
};

WaveOpeningRule waveOpening(int level);
WaveKillRule waveKillRule(int level);

// How many enemies, counted from the first, a wave's opening names: the wave's list must hold
// at least these. 0 for an opening that names none (and for levels that are not waves).
int enemiesNamedByOpening(int level);

} // namespace game
