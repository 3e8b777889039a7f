#include "game/scenes/EnvironmentPrefab.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/data/EnvironmentData.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace game {

namespace {

tf::PrimitiveType meshFor(PrimitiveKind kind)
{
    switch (kind) {
    case PrimitiveKind::Box:
        return tf::PrimitiveType::BevelBox;
    case PrimitiveKind::Cylinder:
        return tf::PrimitiveType::Cylinder;
    case PrimitiveKind::Cone:
        return tf::PrimitiveType::Cone;
    case PrimitiveKind::Sphere:
        return tf::PrimitiveType::Sphere;
    }
    return tf::PrimitiveType::Box;
}

tf::TexturePtr textureFor(const PrimitiveData& p)
{
    const tf::Color dark = tf::Color::fromHex(0x3a4658);
    const tf::Color lit = tf::Color::fromHex(0xffe6a3);
    switch (p.texture) {
    case SurfaceTexture::None:
        return nullptr;
    case SurfaceTexture::Windows: {
        const int cols = std::max(2, int(std::max(p.size.x, p.size.z) / 3));
        const int rows = std::max(2, int(p.size.y / 3));
        return tf::ProceduralTextures::windowGrid(cols, rows, p.colour, dark, lit);
    }
    case SurfaceTexture::Asphalt:
        return tf::ProceduralTextures::asphaltNoise(p.colour);
    case SurfaceTexture::Snow:
        return tf::ProceduralTextures::snowSparkle(p.colour);
    case SurfaceTexture::Sand:
        return tf::ProceduralTextures::asphaltNoise(p.colour, 0.05f, 7);
    case SurfaceTexture::Planks:
        return tf::ProceduralTextures::treads(
            p.colour, tf::Color{p.colour.r * 0.7f, p.colour.g * 0.7f, p.colour.b * 0.7f, 1});
    case SurfaceTexture::Bricks:
        return tf::ProceduralTextures::asphaltNoise(p.colour, 0.12f, 5);
    }
    return nullptr;
}

// Surfaces are tiled so their grain keeps a size of a few units, however large they are.
tf::Vec2 tilingFor(const PrimitiveData& p)
{
    if (p.texture == SurfaceTexture::Windows || p.texture == SurfaceTexture::None) {
        return {1, 1};
    }
    return {std::max(1.0f, p.size.x / 8), std::max(1.0f, p.size.z / 8)};
}

void buildPrimitive(tf::GameObject& root, const PrimitiveData& p, int index)
{
    tf::GameObject& o = root.addChild("Prim" + std::to_string(index));
    o.setTag(p.tag);
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalEulerAngles(p.rotation);
    // The engine's cylinder is two units tall; the data's shapes all fit a unit cube.
    const float yScale = p.kind == PrimitiveKind::Cylinder ? 0.5f : 1.0f;
    o.transform().setLocalScale(tf::Vec3(p.size.x, p.size.y * yScale, p.size.z));
    tf::Material m;
    m.color = p.colour;
    m.texture = textureFor(p);
    m.textureScale = tilingFor(p);
    m.specular = p.surface ? 0.03f : 0.12f;
    o.addComponent<tf::MeshRenderer>(meshFor(p.kind), m);
    if (!p.collider) {
        return;
    }
    if (p.kind == PrimitiveKind::Sphere) {
        o.addComponent<tf::SphereCollider>(0.5f);
    } else {
        o.addComponent<tf::BoxCollider>(tf::Vec3(1, 1 / yScale, 1));
    }
}

} // namespace

tf::Prefab makeEnvironmentPrefab(const EnvironmentData& environment)
{
    auto data = std::make_shared<const EnvironmentData>(environment);
    tf::Prefab prefab;
    prefab.name = "Env_" + std::string(environmentName(environment.kind));
    prefab.build = [data](tf::GameObject& root) {
        // Each environment brings its own sun, so only the placed copy lights the scene.
        tf::GameObject& sun = root.addChild("Sun");
        sun.transform().setRotation(tf::lookRotation(data->sun.direction));
        tf::Light& light = sun.addComponent<tf::Light>();
        light.color = data->sun.colour;
        light.intensity = data->sun.intensity;
        int index = 0;
        for (const PrimitiveData& p : data->primitives) {
            buildPrimitive(root, p, index++);
        }
    };
    return prefab;
}

} // namespace game
