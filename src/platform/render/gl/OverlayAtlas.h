#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tf {

// One RGBA image that the HUD's glyphs and small pictures share, packed in shelves, so the
// whole overlay samples a single texture. It never starts over by itself: when a piece does
// not fit it says so, and the caller draws what it has laid out before clearing it.
class OverlayAtlas {
public:
    // How a picture went in: placed (uv rect set), not suited to an atlas (too big, needs
    // crisp or repeating samples), or no room left until the atlas is cleared.
    enum class Fit { Placed, Unsuited, NoRoom };

    explicit OverlayAtlas(int size = 1024) : size_(size) {}
    ~OverlayAtlas();
    OverlayAtlas(const OverlayAtlas&) = delete;
    OverlayAtlas& operator=(const OverlayAtlas&) = delete;

    void init();
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    // Counts clears: what was placed under an older count is gone.
    int generation() const { return generation_; }
    bool empty() const { return shelfX_ == 0 && shelfY_ == 0; }

    // Room for w x h pixels with a pixel of border; false when full.
    bool place(int w, int h, int& x, int& y);
    // Rows from the top, each pixel 0xAABBGGRR.
    void upload(int x, int y, int w, int h, const std::uint32_t* rgba);
    void clear();

    // The part of the atlas holding texture (copied on first use and again when its pixels
    // change), as u0, v0, u1, v1 of the atlas for the texture's own 0..1.
    Fit picture(const TexturePtr& texture, Vec4& uvRect);
    // Largest picture side taken in; bigger ones keep their own mipmapped texture.
    static constexpr int maxPicture = 128;

private:
    struct Picture {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        int generation = -1;
        int x = 0, y = 0;
    };
    void copyIn(const Texture& texture, int x, int y);

    int size_;
    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int generation_ = 0;
    std::unordered_map<const Texture*, Picture> pictures_;
};

} // namespace tf
