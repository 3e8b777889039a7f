#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavWorld.h"

namespace tf::navtest {

// A building's footprint on the ground: x and z ranges.
struct Footprint {
    float minX, maxX, minZ, maxZ;
    bool contains(const Vec3& p, float margin = 0) const
    {
        return p.x > minX - margin && p.x < maxX + margin && p.z > minZ - margin &&
               p.z < maxZ + margin;
    }
};

// A flat ground slab whose top is at y = top, spanning [-half, half] in x and z.
inline void addGround(NavBuildInput& input, float half, float top = 0)
{
    input.addBox("Ground", Vec3(0, top - 0.5f, 0), Vec3(2 * half, 1, 2 * half));
}

inline void addBuilding(NavBuildInput& input, const std::string& name, const Footprint& f,
                        float height = 6)
{
    input.addBox(name, Vec3((f.minX + f.maxX) / 2, height / 2, (f.minZ + f.maxZ) / 2),
                 Vec3(f.maxX - f.minX, height, f.maxZ - f.minZ));
}

// A small city block: a 40 x 40 ground with four box buildings and streets between them.
struct CityBlock {
    std::vector<Footprint> buildings{
        {-14, -4, -14, -4}, {4, 14, -14, -4}, {-14, -4, 4, 14}, {3, 15, 3, 15}};
    NavBuildInput input() const
    {
        NavBuildInput in;
        addGround(in, 20);
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            addBuilding(in, "Building " + std::to_string(i), buildings[i]);
        }
        return in;
    }
};

// An engine with a navigation world, stepped in fixed frames of game time.
class NavFixture : public ::testing::Test {
protected:
    NavFixture() { EngineLog::clear(); }

    NavWorld& world() { return engine_.system<NavWorld>(); }

    NavAgent& spawnAgent(const Vec3& position, const std::string& name = "Agent")
    {
        GameObject& obj = createObject(name);
        obj.transform().setPosition(position);
        return obj.addComponent<NavAgent>();
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine_.step(kFrame);
        }
    }
    void runSeconds(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Steps until done() holds or the time runs out; returns whether it held.
    template <class F> bool runUntil(float seconds, F&& done)
    {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                return true;
            }
            engine_.step(kFrame);
        }
        return done();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine_;
};

inline float flatDistance(const Vec3& a, const Vec3& b)
{
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

} // namespace tf::navtest
