#include "game/scenes/EnvironmentPrefab.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/EnvironmentData.h"
#include "platform/core/GameObject.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"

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

tf::TexturePtr makeTexture(const PrimitiveData& p)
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
        return tf::ProceduralTextures::bricks(p.colour);
    }
    return nullptr;
}

// Primitives that look alike share one texture, so the static batches below can merge them.
class TextureCache {
public:
    tf::TexturePtr get(const PrimitiveData& p)
    {
        if (p.texture == SurfaceTexture::None) {
            return nullptr;
        }
        int cols = 0, rows = 0;
        if (p.texture == SurfaceTexture::Windows) {
            cols = std::max(2, int(std::max(p.size.x, p.size.z) / 3));
            rows = std::max(2, int(p.size.y / 3));
        }
        const Key key{int(p.texture), p.colour.r, p.colour.g, p.colour.b, p.colour.a, cols, rows};
        tf::TexturePtr& t = textures_[key];
        if (!t) {
            t = makeTexture(p);
        }
        return t;
    }

private:
    using Key = std::tuple<int, float, float, float, float, int, int>;
    std::map<Key, tf::TexturePtr> textures_;
};

// Surfaces are tiled so their grain keeps a size of a few units, however large they are.
tf::Vec2 tilingFor(const PrimitiveData& p)
{
    if (p.texture == SurfaceTexture::Windows || p.texture == SurfaceTexture::None) {
        return {1, 1};
    }
    return {std::max(1.0f, p.size.x / 8), std::max(1.0f, p.size.z / 8)};
}

// The environment never moves its pieces, so pieces of one material in one area of the map are
// drawn as one combined mesh; each piece keeps its own object for its collider and tag.
class StaticBatcher {
public:
    void add(const tf::Mat4& toRoot, tf::PrimitiveType shape, const tf::Material& m,
             bool castShadows)
    {
        constexpr float cellSize = 64;
        const tf::Vec3 at(toRoot[3]);
        const Key key{m.texture.get(),
                      m.color.r,
                      m.color.g,
                      m.color.b,
                      m.color.a,
                      m.specular,
                      m.seeThrough,
                      castShadows,
                      int(std::floor(at.x / cellSize)),
                      int(std::floor(at.z / cellSize))};
        Batch& b = batches_[key];
        b.material = m;
        b.castShadows = castShadows;
        b.parts.push_back({tf::primitiveMesh(shape), toRoot, m.textureScale, m.textureOffset});
    }

    void build(tf::GameObject& root) const
    {
        int index = 0;
        for (const auto& [key, batch] : batches_) {
            tf::GameObject& o = root.addChild("StaticBatch" + std::to_string(index++));
            tf::MeshRenderer& r = o.addComponent<tf::MeshRenderer>();
            r.mesh = tf::mergeMeshes(batch.parts);
            r.material = batch.material;
            r.castShadows = batch.castShadows;
            // The uv tiling is baked into the merged mesh.
            r.material.textureScale = {1, 1};
            r.material.textureOffset = {0, 0};
        }
    }

private:
    using Key =
        std::tuple<const tf::Texture*, float, float, float, float, float, bool, bool, int, int>;
    struct Batch {
        tf::Material material;
        bool castShadows = true;
        std::vector<tf::MeshPart> parts;
    };
    std::map<Key, Batch> batches_;
};

// The ground and the paint and plates flush with it could shadow nothing but the ground under
// them, so they stay out of the sun's depth image (the largest part of its fill).
bool liesFlatOnTheGround(const PrimitiveData& p)
{
    return p.kind == PrimitiveKind::Box && p.rotation == tf::Vec3(0) &&
           p.position.y + p.size.y * 0.5f <= 0.1f;
}

void buildPrimitive(tf::GameObject& root, const PrimitiveData& p, int index, TextureCache& textures,
                    StaticBatcher& batcher)
{
    tf::GameObject& o = root.addChild("Prim" + std::to_string(index));
    o.setTag(p.tag);
    o.transform().setLocalPosition(p.position);
    o.transform().setLocalEulerAngles(p.rotation);
    // The engine's cylinder is two units tall; the data's shapes all fit a unit cube.
    const float yScale = p.kind == PrimitiveKind::Cylinder ? 0.5f : 1.0f;
    o.transform().setLocalScale(tf::Vec3(p.size.x, p.size.y * yScale, p.size.z));
    tf::Material m;
    m.texture = textures.get(p);
    // The procedural textures are painted in the piece's own colour already.
    m.color = m.texture ? tf::Color{1, 1, 1, p.colour.a} : p.colour;
    m.textureScale = tilingFor(p);
    m.specular = p.surface ? 0.03f : 0.12f;
    m.seeThrough = !p.surface;
    batcher.add(glm::inverse(root.transform().localToWorld()) * o.transform().localToWorld(),
                meshFor(p.kind), m, !liesFlatOnTheGround(p));
    if (!p.collider) {
        return;
    }
    if (p.kind == PrimitiveKind::Sphere) {
        o.addComponent<tf::SphereCollider>(0.5f);
    } else {
        o.addComponent<tf::BoxCollider>(tf::Vec3(1, 1 / yScale, 1));
    }
}

// The widest surface the tanks drive on: the ground under the whole field.
const PrimitiveData* groundOf(const EnvironmentData& environment)
{
    const PrimitiveData* ground = nullptr;
    for (const PrimitiveData& p : environment.primitives) {
        if (p.surface && p.kind == PrimitiveKind::Box &&
            (!ground || p.size.x * p.size.z > ground->size.x * ground->size.z)) {
            ground = &p;
        }
    }
    return ground;
}

// More of the ground, three times as wide and just under it, drawn by the map only: near the
// field's borders the map looks past the ground's edge, where its clear colour read as a hole.
void buildMapSkirt(tf::GameObject& root, const EnvironmentData& environment, TextureCache& textures)
{
    const PrimitiveData* ground = groundOf(environment);
    if (!ground) {
        return;
    }
    PrimitiveData skirt = *ground;
    skirt.size.x *= 3;
    skirt.size.z *= 3;
    tf::Material m;
    m.texture = textures.get(skirt);
    m.color = m.texture ? tf::Color{1, 1, 1, 1} : skirt.colour;
    m.textureScale = tilingFor(skirt);
    m.specular = 0.03f;
    tf::GameObject& o = root.addChild("MapSkirt");
    o.transform().setLocalPosition(skirt.position - tf::Vec3(0, 0.05f, 0));
    o.transform().setLocalScale(skirt.size);
    tf::MeshRenderer& r = o.addComponent<tf::MeshRenderer>(tf::PrimitiveType::Box, m);
    r.layer = tf::KitPrefabs::mapGroundLayer;
    r.castShadows = false;
}

} // namespace

tf::Prefab makeEnvironmentPrefab(const EnvironmentData& environment)
{
    auto data = std::make_shared<const EnvironmentData>(environment);
    tf::Prefab prefab;
    prefab.name = "Env_" + std::string(environmentName(environment.kind));
    prefab.build = [data](tf::GameObject& root) {
        // The controller only switches fog on; its colour and depth come with the copy.
        if (data->fog.enabled) {
            tf::RenderSettings::fogColor = data->fog.colour;
            tf::RenderSettings::fogDensity = data->fog.density;
        }
        // An environment without fog may still end its streets in haze.
        tf::RenderSettings::hazeColor = data->fog.colour;
        tf::RenderSettings::hazeDensity = data->fog.enabled ? 0.0f : data->fog.density;
        // Each environment brings its own sun, so only the placed copy lights the scene.
        tf::GameObject& sun = root.addChild("Sun");
        sun.transform().setRotation(tf::lookRotation(data->sun.direction));
        tf::Light& light = sun.addComponent<tf::Light>();
        light.color = data->sun.colour;
        light.intensity = data->sun.intensity;
        TextureCache textures;
        StaticBatcher batcher;
        int index = 0;
        for (const PrimitiveData& p : data->primitives) {
            buildPrimitive(root, p, index++, textures, batcher);
        }
        batcher.build(root);
        buildMapSkirt(root, *data, textures);
    };
    return prefab;
}

} // namespace game
