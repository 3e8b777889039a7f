/*
 * Measures what the tank kits cost in a frame, once as bare component callbacks and once inside
 * full engine frames. Both benchmarks build the same scene, so their difference shows the share of
 * the engine's own systems. The scene's constructor wires tank, camera, HUD and map together, runs
 * one frame, and only then gathers the kit components into a flat list that the first benchmark
 * walks.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/CameraShake.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/DashboardCounter.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/Joystick.h"
#include "platform/kits/KitHelpOverlay.h"
#include "platform/kits/KitHud.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankBuilder.h"
#include "platform/kits/TankGun.h"
#include "platform/kits/TankSounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {

// One driven tank, its chase camera, the kit HUD, the minimap and ten targets with bars and
// map icons: the kits' share of a battle frame.
struct KitScene {
    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the other members.
    tf::Engine engine;
    tf::TankParts tank;
    // Plain pointers that own nothing; they are usable only as long as the scene's objects live.
    std::vector<tf::Component*> kitComponents;

    KitScene()
    {
        tf::EngineLog::setEcho(false);
        tf::Input::reset();
        tf::GameObject& ground = tf::createObject("Ground");
        ground.addComponent<tf::BoxCollider>(tf::Vec3(400, 1, 400));
        // The slab is 1 thick, so a centre at -0.5 puts its top at y = 0.
        ground.transform().setPosition(tf::Vec3(0, -0.5f, 0));

        tf::GameObject& player = tf::createObject("PlayerTank");
        tank = tf::buildTank(player, tf::TankLook{}, tf::TankDrive{}, 12000,
                             tf::KitPrefabs::standardCatalogue());
        player.addComponent<tf::MapIcon>(tf::Color{0.2f, 0.9f, 0.3f, 1}, tf::MapIconShape::Arrow);

        tf::GameObject& rig = tf::createObject("CameraRig");
        auto& chase = rig.addComponent<tf::ChaseCamera>();
        chase.target = tf::Ref<tf::GameObject>(player);
        tf::GameObject& view = rig.addChild("MainCamera");
        view.setTag("MainCamera");
        view.addComponent<tf::Camera>();
        view.addComponent<tf::CameraShake>();

        const tf::KitHud hud = tf::buildKitHud();
        hud.joystick->bind(tank.controller, tank.gun);
        tf::GameObject& mapObj = tf::createObject("MiniMap");
        auto& map = mapObj.addComponent<tf::MiniMap>();
        map.target = tf::Ref<tf::GameObject>(player);
        map.viewRect = tf::Ref<tf::RectTransform>(hud.minimapRect);

        for (int i = 0; i < 10; ++i) {
            tf::GameObject& t = tf::createObject("Target " + std::to_string(i));
            // Targets run from x = -30 with bar value 0 to x = 24 with 0.9, so the ten bars all
            // differ.
            t.transform().setPosition(tf::Vec3(-30 + 6.0f * static_cast<float>(i), 0, 40));
            t.addComponent<tf::MapIcon>();
            tf::FloatingLabel::attach(t).value = 0.1f * static_cast<float>(i);
        }
        // A whole frame comes before the gathering, so listed components created during it are
        // found as well.
        engine.step(0.02f);
        tank.controller->setInput(0.6f, 0.3f);
        // Written after setInput, so false is what remains whatever that call does to the flag.
        tank.controller->externallyDriven = false;
        // This order is also the call order within each timed pass. A kit type left out here still
        // sits in the scene but drops out of BM_Kits_Frame.
        collect<tf::TankController, tf::TankGun, tf::TankSounds, tf::ChaseCamera, tf::CameraShake,
                tf::Joystick, tf::DashboardCounter, tf::KitHelpOverlay, tf::MiniMap, tf::MapIcon,
                tf::FloatingLabel>();
    }

    // The comma fold appends one type after another, left to right.
    template <class... T> void collect() { (append(tf::findObjectsOfType<T>()), ...); }
    template <class T> void append(const std::vector<T*>& found)
    {
        // The range insert converts each T* to the base pointer, which a direct vector assignment
        // could not do.
        kitComponents.insert(kitComponents.end(), found.begin(), found.end());
    }
};

// The kit components' own callbacks of one frame (one fixed step, update, lateUpdate), without
// the engine's physics, UI, audio and render systems.
void BM_Kits_Frame(benchmark::State& state)
{
    KitScene scene;
    for (auto _ : state) {
        // Three separate passes keep the frame's phases apart: every fixedUpdate ends before the
        // first update, and every update before the first lateUpdate.
        for (tf::Component* c : scene.kitComponents) {
            c->fixedUpdate();
        }
        for (tf::Component* c : scene.kitComponents) {
            c->update();
        }
        for (tf::Component* c : scene.kitComponents) {
            c->lateUpdate();
        }
    }
    state.counters["components"] = static_cast<double>(scene.kitComponents.size());
}
BENCHMARK(BM_Kits_Frame);

// The same scene through whole engine frames (physics step, UI dispatch, audio and all), for
// scale.
void BM_Kits_EngineFrame(benchmark::State& state)
{
    // Built once per run, outside the timing; each iteration carries on from the state the last
    // one left.
    KitScene scene;
    for (auto _ : state) {
        scene.engine.step(0.02f);
    }
}
BENCHMARK(BM_Kits_EngineFrame);

} // namespace
