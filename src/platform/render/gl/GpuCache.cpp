/*
 * Keeps GL copies of meshes and textures in step with their sources, each copy tagged with the
 * source's version and a weak pointer to it. A lookup through mesh() or texture() finds or makes
 * the map entry, uploads again when the version differs, and returns the GL names. The weak
 * pointers keep no source alive, so collect() can tell which entries have lost theirs and delete
 * their GL objects. These calls, like the destructor, need the GL context current.
 */
#include "platform/render/gl/GpuCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

namespace tf {

namespace {

// Index of pixel (x, y) in a row-major image width pixels wide.
std::size_t pixelAt(int x, int y, int width)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

GpuCache::~GpuCache()
{
    for (auto& [id, m] : meshes_) {
        release(m);
    }
    for (auto& [ptr, t] : textures_) {
        glDeleteTextures(1, &t.id);
    }
}

void GpuCache::release(GpuMesh& gpu)
{
    // GL ignores the name 0, so an entry that was never uploaded can be released too.
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(2, gpu.buffers);
    gpu = GpuMesh{};
}

void GpuCache::upload(GpuMesh& gpu, const Mesh& mesh)
{
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(2, gpu.buffers);
    }
    // Interleaved position, normal, uv.
    const std::size_t n = mesh.positions.size();
    std::vector<float> data;
    data.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh.positions[i];
        // Missing normals become straight up and missing uvs zero, so arrays shorter than
        // positions still give each vertex its 8 floats.
        const Vec3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding is part of the VAO's state, so it is made after the VAO is bound
    // and left alone until the VAO is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // One vertex takes 8 floats, 32 bytes: position at byte 0, normal at 12, uv at 24.
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.version = mesh.version();
}

const GpuMesh& GpuCache::mesh(const MeshPtr& mesh)
{
    // The reference handed out stays valid while other meshes are added, since unordered_map does
    // not move its elements, but not past the collect() that erases the entry.
    GpuMesh& gpu = meshes_[mesh->id()];
    if (gpu.version != mesh->version() || !gpu.vao) {
        upload(gpu, *mesh);
        gpu.source = mesh;
    }
    return gpu;
}

// Fills whatever texture is bound to GL_TEXTURE_2D, so the caller must bind it first.
void GpuCache::uploadLevels(const Texture& texture)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    int w = texture.width(), h = texture.height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    if (texture.nearest) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        return;
    }
    // Mip levels are box-filtered here: glGenerateMipmap costs software renderers a shader
    // compile per texture format, a large share of the first frame.
    std::vector<std::uint32_t> level = texture.pixels();
    int count = 0;
    while (w > 1 || h > 1) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<std::uint32_t> next(static_cast<std::size_t>(nw) *
                                        static_cast<std::size_t>(nh));
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                // The clamp serves a side already down to 1: with w = 1 both x0 and x1 are 0, and
                // the pixel is averaged with itself.
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                const std::uint32_t p[4] = {level[pixelAt(x0, y0, w)], level[pixelAt(x1, y0, w)],
                                            level[pixelAt(x0, y1, w)], level[pixelAt(x1, y1, w)]};
                std::uint32_t out = 0;
                for (int c = 0; c < 32; c += 8) {
                    // Starting at 2 rounds to nearest: 10, 10, 11, 11 make 44 with it, and 44 / 4
                    // is 11. Four times 255 gives 1022 / 4 = 255, so no channel spills into the
                    // next.
                    std::uint32_t sum = 2;
                    for (std::uint32_t v : p) {
                        sum += (v >> c) & 0xffu;
                    }
                    out |= (sum / 4) << c;
                }
                next[pixelAt(x, y, nw)] = out;
            }
        }
        level.swap(next);
        w = nw;
        h = nh;
        ++count;
        glTexImage2D(GL_TEXTURE_2D, count, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
    }
    // A 64 x 16 texture goes down to 1 x 1 in 6 steps, so count is 6. The cap keeps out levels
    // left by larger contents uploaded earlier under the same name.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, count);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Bilinear within the nearest mip level: trilinear doubles the cost on software renderers.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

unsigned GpuCache::texture(const TexturePtr& texture)
{
    GpuTexture& gpu = textures_[texture.get()];
    // A new texture may reuse a freed one's address; the weak pointer tells them apart.
    const bool sameSource = gpu.source.lock() == texture;
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
    }
    // Bound on every call; the uploads and wrap settings below act on the bound texture.
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (!sameSource || gpu.version != texture->version()) {
        uploadLevels(*texture);
        const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.version = texture->version();
        gpu.source = texture;
    }
    return gpu.id;
}

void GpuCache::collect()
{
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            // Erasing the entry loses its GL names, so the objects are deleted first.
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tf
