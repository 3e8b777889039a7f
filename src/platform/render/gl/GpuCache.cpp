#include "platform/render/gl/GpuCache.h"

#include <vector>

#include <epoxy/gl.h>

namespace tf {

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
        const Vec3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        data.insert(data.end(), {p.x, p.y, p.z, nm.x, nm.y, nm.z, uv.x, uv.y});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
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
    GpuMesh& gpu = meshes_[mesh->id()];
    if (gpu.version != mesh->version() || !gpu.vao) {
        upload(gpu, *mesh);
        gpu.source = mesh;
    }
    return gpu;
}

unsigned GpuCache::texture(const TexturePtr& texture)
{
    GpuTexture& gpu = textures_[texture.get()];
    // A new texture may reuse a freed one's address; the weak pointer tells them apart.
    const bool sameSource = gpu.source.lock() == texture;
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (!sameSource || gpu.version != texture->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        const GLint filter = texture->nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        texture->nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glGenerateMipmap(GL_TEXTURE_2D);
        gpu.version = texture->version();
        gpu.source = texture;
    }
    return gpu.id;
}

void GpuCache::collect()
{
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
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
