/*
 * Looks up how an arcade wave starts and what a kill in it does. Both tables are keyed by the
 * wave's place in its ten, so levels 51 and 61 share a row, and a level from outside gets the
 * default rule.
 */
#include "game/enemies/ArcadeWaveRules.h"

namespace game {

namespace {

// The wave's place in its period of ten (51 and 61 are 0), or -1 outside the arcade.
int phase(int level)
{
    return level >= 51 && level <= 70 ? (level - 51) % 10 : -1;
}

} // namespace

WaveOpeningRule waveOpening(int level)
{
    switch (phase(level)) {
    case 0:
        return {WaveOpening::Group, 2, 0};
    case 1:
        return {WaveOpening::Group, 3, 0};
    case 5:
        return {WaveOpening::Group, 4, 0};
    case 4:
    case 7:
        return {WaveOpening::All, 0, 0};
    case 8:
        return {WaveOpening::Clocked, 3, 10};
    case 9:
        return {WaveOpening::Clocked, 7, 3};
    default:
        return {};
    }
}

WaveKillRule waveKillRule(int level)
{
    // Where the opening brings in a group, ahead equals its size, so newcomers follow on from that
    // group: level 52 opens with 3 and uses 3.
    switch (phase(level)) {
    case 0:
        return {WaveKill::BringIn, 2};
    case 1:
        return {WaveKill::BringIn, 3};
    case 5:
        return {WaveKill::BringIn, 4};
    case 3:
    case 6:
        return {WaveKill::BringIn, 1};
    case 2:
        return {WaveKill::PermitFire, 1};
    default:
        return {};
    }
}

int enemiesNamedByOpening(int level)
{
    // All has no fixed count, so it gives 0 like None.
    const WaveOpeningRule rule = waveOpening(level);
    return rule.kind == WaveOpening::Group || rule.kind == WaveOpening::Clocked ? rule.count : 0;
}

} // namespace game
