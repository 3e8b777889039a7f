/*
 * Draws every number from one shared generator, so the order of calls decides what each caller
 * gets.
 */
#include "platform/core/Random.h"

namespace tf {

std::mt19937_64& Random::engine()
{
    // The fixed seed makes runs repeat even without setSeed().
    static std::mt19937_64 e(0x7eadfa11u);
    return e;
}

float Random::value()
{
    // 24 random bits: exactly representable, and the same on every standard library.
    return static_cast<float>(engine()() >> 40) / static_cast<float>(1u << 24);
}

float Random::range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits, as the span of two ints can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(engine()() % span));
}

Vec3 Random::insideUnitSphere()
{
    for (;;) {
        const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        // Points in the cube's corners are redrawn; scaling them inwards would spoil the even
        // spread.
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

} // namespace tf
