#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tf {

// An RGBA8 image made in code (window grids, treads, icons, glyph atlases). The GPU copy is
// made by the backend on first use and refreshed whenever version() changes. A texture may be
// made with a painter that draws its pixels the first time they are read or edited, so a run
// that never draws it (headless) never pays for them; painting is not thread-safe, so read the
// pixels from the thread that draws.
class Texture {
public:
    using Painter = std::function<void(std::vector<std::uint32_t>& pixels, int width, int height)>;

    Texture(int width, int height, std::string name = {})
        : id_(nextId_++),
          width_(width),
          height_(height),
          name_(std::move(name)),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xffffffffu)
    {
    }
    // Painter gets the pixels, each white, to paint row by row from the top.
    Texture(int width, int height, std::string name, Painter painter)
        : id_(nextId_++),
          width_(width),
          height_(height),
          name_(std::move(name)),
          painter_(std::move(painter))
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
    const std::vector<std::uint32_t>& pixels() const
    {
        paint();
        return pixels_;
    }
    std::vector<std::uint32_t>& editPixels()
    {
        paint();
        ++version_;
        return pixels_;
    }
    void setPixel(int x, int y, std::uint32_t rgba)
    {
        paint();
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = rgba;
        ++version_;
    }
    // False while a painter has yet to draw the pixels.
    bool painted() const { return !painter_; }
    std::uint64_t version() const { return version_; }

    // Repeat (true) or clamp at the edges when sampled outside 0..1.
    bool repeat = true;
    // Nearest-neighbour sampling for crisp pixel patterns; linear otherwise.
    bool nearest = false;

private:
    void paint() const
    {
        if (painter_) {
            const Painter painter = std::move(painter_);
            painter_ = nullptr;
            pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                           0xffffffffu);
            painter(pixels_, width_, height_);
        }
    }

    inline static std::atomic<std::uint64_t> nextId_{1};
    std::uint64_t id_;
    int width_;
    int height_;
    std::string name_;
    mutable Painter painter_;
    mutable std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace tf
