#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace tf {

// A mesh as the GPU holds it.
struct GpuMesh {
    unsigned vao = 0;
    unsigned buffers[2] = {0, 0};
    int indexCount = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> source;
};

// GPU copies of meshes and textures, made on first use, refreshed when their version changes
// and released once their source is gone.
class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& mesh(const MeshPtr& mesh);
    // The GL texture name for a texture (bound to nothing afterwards is not promised).
    unsigned texture(const TexturePtr& texture);
    // Frees copies whose source died; call once a frame.
    void collect();

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<Texture> source;
    };
    void upload(GpuMesh& gpu, const Mesh& mesh);
    static void uploadLevels(const Texture& texture);
    static void release(GpuMesh& gpu);

    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
};

} // namespace tf
