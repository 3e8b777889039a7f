#pragma once

#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/gl/ShaderProgram.h"

namespace tf {

class GpuCache;
class RenderWorld;
struct CameraView;

// Draws every live particle as a camera-facing, soft-edged billboard, one instanced draw per
// particle system; alpha-blended systems are sorted back to front, particles within them too.
class ParticleRenderer {
public:
    explicit ParticleRenderer(GpuCache& cache) : cache_(cache) {}
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(std::string& error);
    void draw(const RenderWorld& world, const CameraView& view, int& particles, int& drawCalls);

private:
    struct Instance {
        float x, y, z, size, rotation, r, g, b, a;
    };
    GpuCache& cache_;
    ShaderProgram shader_;
    TexturePtr dot_;
    unsigned vao_ = 0;
    unsigned cornerBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::vector<std::pair<float, std::size_t>> order_;
};

} // namespace tf
