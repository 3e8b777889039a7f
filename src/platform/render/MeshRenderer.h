#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMeshes.h"

namespace tf {

class RenderWorld;

// Draws a mesh at its object's pose (interpolated through RenderPose) with one material.
// Cameras draw it when their culling mask has the bit of its layer.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType primitive) : mesh(primitiveMesh(primitive)) {}
    MeshRenderer(PrimitiveType primitive, const Material& mat)
        : mesh(primitiveMesh(primitive)), material(mat)
    {
    }
    ~MeshRenderer() override;

    MeshPtr mesh;
    Material material;
    int layer = 0; // 0 to 31
    bool castShadows = true;

    std::uint32_t layerBit() const { return 1u << (static_cast<unsigned>(layer) & 31u); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;
    friend class ShadowMap;
    // What the shadow pass last drew it with, and for how many of its frames in a row.
    struct CastRecord {
        Mat4 pose{0.0f};
        std::uint64_t mesh = 0;
        std::uint64_t version = 0;
        std::uint32_t sameFrames = 0;
    };
    CastRecord cast_;
    // Where it stands in its render world's list, while it is listed there.
    const RenderWorld* listedIn_ = nullptr;
    std::size_t listSlot_ = 0;
};

} // namespace tf
