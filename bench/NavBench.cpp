#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavWorld.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kBlock = 8.0f;
constexpr float kStreet = 6.0f;
constexpr float kPitch = kBlock + kStreet;

// A city-like level: a ground slab and 200 box buildings of varied heights in a street grid.
tf::NavBuildInput city()
{
    tf::NavBuildInput in;
    const float width = kColumns * kPitch + kStreet;
    const float depth = kRows * kPitch + kStreet;
    in.addBox("Ground", tf::Vec3(0, -0.5f, 0), tf::Vec3(width, 1, depth));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const float height = 4.0f + static_cast<float>((r * 7 + c * 13) % 17);
            const float x = -width / 2 + kStreet + kBlock / 2 + c * kPitch;
            const float z = -depth / 2 + kStreet + kBlock / 2 + r * kPitch;
            // Every third building is turned a little, as real streets are not all square.
            const float yaw = (r + c) % 3 == 0 ? 15.0f : 0.0f;
            in.addBox("Building " + std::to_string(r * kColumns + c), tf::Vec3(x, height / 2, z),
                      tf::Vec3(kBlock - 1, height, kBlock - 1),
                      tf::quatFromEuler(tf::Vec3(0, yaw, 0)));
        }
    }
    return in;
}

// Street crossings on opposite sides of the city, one pair per agent.
tf::Vec3 crossing(int column, int row)
{
    const float width = kColumns * kPitch + kStreet;
    const float depth = kRows * kPitch + kStreet;
    return tf::Vec3(-width / 2 + kStreet / 2 + column * kPitch, 0,
                    -depth / 2 + kStreet / 2 + row * kPitch);
}

// Baking the navigation mesh of the city.
void BM_Nav_Bake(benchmark::State& state)
{
    const tf::NavBuildInput in = city();
    int polygons = 0;
    for (auto _ : state) {
        tf::NavBakeResult result = tf::NavMesh::bake(in);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        polygons = result.mesh->polygonCount();
        benchmark::DoNotOptimize(result.mesh.get());
    }
    state.counters["boxes"] = static_cast<double>(in.boxes.size());
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_Nav_Bake)->Unit(benchmark::kMillisecond);

// One frame with 10 agents crossing the city, each turning back when it arrives.
void BM_Nav_CrowdUpdate(benchmark::State& state)
{
    constexpr int kAgents = 10;
    tf::EngineLog::setEcho(false);
    tf::Engine engine;
    auto& world = engine.system<tf::NavWorld>();
    if (!world.bake(city())) {
        state.SkipWithError(world.lastBakeError().c_str());
        return;
    }
    std::vector<tf::NavAgent*> agents;
    std::vector<std::array<tf::Vec3, 2>> ends;
    for (int i = 0; i < kAgents; ++i) {
        const tf::Vec3 a = crossing(i * 2, i % (kRows + 1));
        const tf::Vec3 b = crossing(kColumns - i * 2, kRows - i % (kRows + 1));
        tf::GameObject& obj = tf::createObject("Enemy " + std::to_string(i));
        obj.transform().setPosition(a);
        agents.push_back(&obj.addComponent<tf::NavAgent>());
        ends.push_back({a, b});
        agents.back()->setDestination(b);
    }
    std::vector<int> leg(kAgents, 1);
    for (int i = 0; i < 120; ++i) {
        engine.step(1.0f / 60.0f); // paths planned and agents under way
    }
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
        for (int i = 0; i < kAgents; ++i) {
            if (agents[i]->remainingDistance() < 1.0f) {
                leg[i] = 1 - leg[i];
                agents[i]->setDestination(ends[i][leg[i]]);
            }
        }
    }
    float speed = 0;
    for (const tf::NavAgent* a : agents) {
        speed += glm::length(a->velocity()) / kAgents;
    }
    state.counters["agents"] = world.crowd().agentsOnMesh();
    state.counters["mean_speed"] = speed; // a crowd that stood still would be cheap and wrong
}
BENCHMARK(BM_Nav_CrowdUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
