#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "game/combat/bulletcameraeffect.h"
#include "game/detection/DetectionSetup.h"
#include "game/detection/detectEnemy.h"
#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"

namespace {

// An enemy as the level builder makes one: tagged live tank with a hull mesh and a kinematic
// body, its paint for the highlight.
void enemy(int slot, const tf::Vec3& at)
{
    const std::string tag = "E" + std::to_string(slot);
    tf::GameObject& root = tf::createObject(tag);
    root.transform().setPosition(at);
    tf::GameObject& live = root.addChild("ERaaltank");
    live.setTag(tag);
    tf::Material paint;
    paint.color = tf::Color::fromHex(0x9c3b26);
    live.addChild("Hull").addComponent<tf::MeshRenderer>(tf::PrimitiveType::BevelBox, paint);
    live.addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
    live.addComponent<tf::Rigidbody>().setKinematic(true);
    game::addEnemyTargetMaterial(live);
}

// One 60 fps frame of a player tank sweeping its turret (3 degrees a frame) over ten enemies
// and 300 static blocks; range(0) 0 builds the tank without its detection volume, for scale.
void BM_Detection_SweepFrame(benchmark::State& state)
{
    tf::StaticReset::resetAll();
    tf::EngineLog::setEcho(false);
    tf::Prefs::installInMemory();
    tf::Prefs::setInt("OpenedLevel", 4);
    tf::Engine engine;
    tf::TankParts parts;
    {
        tf::Engine::BuildScope build;
        tf::GameObject& tank = tf::createObject("PlayerTank");
        tank.setTag("Ptank");
        parts = tf::buildTank(tank, {}, {}, 12000, tf::KitPrefabs::standardCatalogue());
        parts.body->setKinematic(true);
        if (state.range(0) != 0) {
            game::addDetectionVolume(tank, *parts.turret);
        }
        tf::createObject("Firebtn");
        tf::GameObject& lm = tf::createObject("Level_Manger");
        lm.setActive(false);
        game::Level_Manger::instance = lm.addComponent<game::Level_Manger>();
        game::Level_Manger::instance->stopFire = true;
        for (int i = 0; i < 10; ++i) {
            const float a = glm::radians(36.0f * float(i));
            enemy(i + 1, {std::sin(a) * 60, 0, std::cos(a) * 60});
        }
        for (int i = 0; i < 300; ++i) {
            tf::GameObject& block = tf::createObject("Block");
            block.setTag("OB");
            block.transform().setPosition({float(i % 20) * 12 - 114, 2, float(i / 20) * 12 - 84});
            block.addComponent<tf::BoxCollider>(tf::Vec3(4));
        }
    }
    const float dt = 1.0f / 60.0f;
    engine.step(dt);
    std::int64_t focused = 0;
    for (auto _ : state) {
        parts.gun->aim(3, 0);
        engine.step(dt);
        focused += game::bulletcameraeffect::isEnemyFocused ? 1 : 0;
    }
    // Share of frames with an enemy in view: the sweep does find them.
    const auto frames = std::max<std::int64_t>(1, state.iterations());
    state.counters["inView"] = double(focused) / double(frames);
    tf::EngineLog::setEcho(true);
}
BENCHMARK(BM_Detection_SweepFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
