#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace tf {

// The one random source of the engine. Seeded with --seed, it makes runs reproducible.
class Random {
public:
    static void setSeed(std::uint64_t seed) { engine().seed(seed); }
    // Uniform in [0, 1).
    static float value();
    // Uniform in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    static Vec3 insideUnitSphere();

private:
    static std::mt19937_64& engine();
};

} // namespace tf
