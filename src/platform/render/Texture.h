#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tf {

// An RGBA8 image made in code (window grids, treads, icons, glyph atlases). The GPU copy is
// made by the backend on first use and refreshed whenever version() changes.
class Texture {
public:
    Texture(int width, int height, std::string name = {})
        : id_(nextId_++),
          width_(width),
          height_(height),
          name_(std::move(name)),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xffffffffu)
    {
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Unique for the run, in order of making: a stable order to group draws by.
    std::uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Pixels row by row from the top, each 0xAABBGGRR (bytes R, G, B, A in memory order).
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& editPixels()
    {
        ++version_;
        return pixels_;
    }
    void setPixel(int x, int y, std::uint32_t rgba)
    {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = rgba;
        ++version_;
    }
    std::uint64_t version() const { return version_; }

    // Repeat (true) or clamp at the edges when sampled outside 0..1.
    bool repeat = true;
    // Nearest-neighbour sampling for crisp pixel patterns; linear otherwise.
    bool nearest = false;

private:
    inline static std::atomic<std::uint64_t> nextId_{1};
    std::uint64_t id_;
    int width_;
    int height_;
    std::string name_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace tf
