// The garage: its 3D set with a model of every tank on a platform, the orbit camera, and the
// tank panel over it (stats, price, select and buy, paging, the flags button).
#include <algorithm>
#include <string>

#include "game/data/GameData.h"
#include "game/frontend/MainManager.h"
#include "game/frontend/RG_RotateAround.h"
#include "game/scenes/MenuBuild.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/PlayerTanks.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/TankBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::menu {

namespace {

using hud::Place;

// Matches the Platform disc in yard, centred at 0.45 with a vertical scale of 0.15. If the disc is
// moved or made thicker, this must change too, or the tanks sink in or float.
constexpr float kPlatformTop = 0.6f;
// Fourteen flat walls around a circle of radius 30 need about 13.7 each to meet. The panels are 14
// wide, so they overlap slightly at the corners; fewer panels or a larger radius would open gaps.
// The even number also lets the two greys alternate all the way round.
constexpr int kWallPanels = 14;
constexpr float kWallRadius = 30;

// Returns the new object so that a caller can adjust it further, as yard does for the glowing rim.
tf::GameObject& prop(tf::GameObject& parent, const char* name, tf::PrimitiveType shape,
                     tf::Color colour, tf::Vec3 position, tf::Vec3 scale, float yaw = 0)
{
    tf::GameObject& o = parent.addChild(name);
    tf::Material material;
    material.color = colour;
    o.addComponent<tf::MeshRenderer>(shape, material);
    o.transform().setLocalPosition(position);
    o.transform().setLocalScale(scale);
    o.transform().setLocalEulerAngles(tf::Vec3(0, yaw, 0));
    return o;
}

// The yard around the platform: a floor, a ring of hangar walls and a few crates and barrels.
void yard(tf::GameObject& garage)
{
    prop(garage, "Floor", tf::PrimitiveType::Box, tf::Color::fromHex(0x5d6166), {0, -0.5f, 0},
         {90, 1, 90});
    prop(garage, "PlatformBase", tf::PrimitiveType::Cylinder, tf::Color::fromHex(0x2f3338),
         {0, 0.15f, 0}, {11.2f, 0.15f, 11.2f});
    prop(garage, "Platform", tf::PrimitiveType::Cylinder, tf::Color::fromHex(0x4d545c),
         {0, 0.45f, 0}, {10, 0.15f, 10});
    // Wider than the platform but narrower than the base, the rim shows as a thin ring between the
    // two discs.
    tf::GameObject& rim = prop(garage, "PlatformRim", tf::PrimitiveType::Cylinder,
                               tf::Color::fromHex(0x2f5f9f), {0, 0.32f, 0}, {10.6f, 0.05f, 10.6f});
    rim.getComponent<tf::MeshRenderer>()->material.emission = tf::Color::fromHex(0x0f2f5f);
    for (int i = 0; i < kWallPanels; ++i) {
        const float yaw = 360.0f * float(i) / float(kWallPanels);
        // Turns a point 30 ahead and 6 up by the panel's yaw. The panel itself gets the same yaw,
        // so its flat side faces the centre.
        const tf::Vec3 at = tf::quatFromEuler({0, yaw, 0}) * tf::Vec3(0, 6, kWallRadius);
        prop(garage, "Wall", tf::PrimitiveType::BevelBox,
             i % 2 == 0 ? tf::Color::fromHex(0x8d8a80) : tf::Color::fromHex(0x7d7a72), at,
             {14, 12, 1}, yaw);
    }
    const tf::Color crate = tf::Color::fromHex(0x8a6b3f);
    prop(garage, "Crate", tf::PrimitiveType::BevelBox, crate, {-12, 1, 9}, {2, 2, 2}, 15);
    prop(garage, "Crate", tf::PrimitiveType::BevelBox, crate, {-13.5f, 1, 11.2f}, {2, 2, 2}, 40);
    // This crate stands at height 3 because the two under it are 2 high and centred at 1.
    prop(garage, "Crate", tf::PrimitiveType::BevelBox, crate, {-12.6f, 3, 10}, {2, 2, 2}, 25);
    const tf::Color barrel = tf::Color::fromHex(0xa2432f);
    prop(garage, "Barrel", tf::PrimitiveType::Cylinder, barrel, {13, 0.9f, -8}, {1.2f, 0.9f, 1.2f});
    prop(garage, "Barrel", tf::PrimitiveType::Cylinder, barrel, {14.4f, 0.9f, -6.8f},
         {1.2f, 0.9f, 1.2f});
}

// The battle's city light: its sun, ambient light and sky.
void cityLight(tf::GameObject& garage, const GameData& game)
{
    const EnvironmentData& city = game.environment(EnvironmentKind::City);
    tf::GameObject& sun = garage.addChild("Sun");
    sun.transform().setRotation(tf::lookRotation(city.sun.direction));
    tf::Light& light = sun.addComponent<tf::Light>();
    light.color = city.sun.colour;
    light.intensity = city.sun.intensity;
    // The sun is a child of the garage and is switched off with it, but ambient light and sky are
    // shared render settings: they are set as soon as the garage is built and hiding it does not
    // undo them.
    tf::RenderSettings::ambientLight = city.ambient;
    tf::RenderSettings::sky = {city.sky.top, city.sky.horizon};
}

void camera(Build& b, tf::GameObject& target)
{
    // The camera is a scene object apart from the garage, so activating the garage does not
    // activate it. It has to be switched on by itself through mainCamera.
    tf::GameObject& cam = b.scene.createObject("GarageCamera");
    cam.setTag("MainCamera");
    tf::Camera& camera = cam.addComponent<tf::Camera>();
    camera.fieldOfView = 45;
    camera.farClip = 300;
    cam.transform().setEulerAngles({16, 205, 0});
    RG_RotateAround& orbit = cam.addComponent<RG_RotateAround>();
    orbit.target = target;
    // The distance of 14 keeps the camera well inside the wall ring at 30.
    orbit.distance = 14;
    orbit.yMinLimit = 2;
    orbit.yMaxLimit = 45;
    orbit.rotationSpeed = 1.6f;
    cam.setActive(false);
    b.m.mainCamera = cam;
}

} // namespace

void buildGarage(Build& b)
{
    tf::GameObject& garage = b.scene.createObject("Garage");
    yard(garage);
    cityLight(garage, b.game);
    tf::GameObject& target = garage.addChild("Target");
    // One unit above the platform's top, so the camera circles the tank's body and not the floor.
    target.transform().setLocalPosition({0, 1.6f, 0});
    tf::GameObject& models = garage.addChild("Tanks");
    // Every model stands on the same spot and starts hidden, so no more than one should be shown
    // at a time. Position i means the same tank in game.tanks, m.tanks and m.tankPrice, so the
    // three must stay in step.
    for (std::size_t i = 0; i < b.game.tanks.size(); ++i) {
        const TankData& tank = b.game.tanks[i];
        tf::GameObject& model = models.addChild("Tank" + std::to_string(i));
        model.transform().setLocalPosition({0, kPlatformTop, 0});
        model.transform().setLocalEulerAngles({0, 30, 0});
        tf::buildTankModel(model, tankLook(tank));
        model.setActive(false);
        b.m.tanks.emplace_back(model);
        b.m.tankPrice.push_back(tank.price);
    }
    camera(b, target);
    garage.setActive(false);
    b.m.garage = garage;
}

} // namespace game::menu
