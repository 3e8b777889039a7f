/*
 * Packs small pieces into one square texture, left to right in rows called shelves. place() hands
 * out space, upload() writes pixels there, and picture() does both for a texture and remembers the
 * spot. Space is not given back piece by piece: clear() empties the whole atlas and raises
 * generation_, so that spots from before count as stale. init() must come first, as it makes the
 * texture.
 */
#include "platform/render/gl/OverlayAtlas.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

namespace tf {

OverlayAtlas::~OverlayAtlas()
{
    if (texture_) {
        glDeleteTextures(1, &texture_);
    }
}

void OverlayAtlas::init()
{
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    clear();
    // clear() has just counted itself; the count starts over so that the first later clear makes
    // it 1.
    generation_ = 0;
}

void OverlayAtlas::clear()
{
    // Transparent white: a glyph's blank surroundings then blend to nothing whatever its colour.
    const std::vector<std::uint32_t> blank(static_cast<std::size_t>(size_) * size_, 0x00ffffffu);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 blank.data());
    shelfX_ = shelfY_ = shelfH_ = 0;
    pictures_.clear();
    ++generation_;
}

bool OverlayAtlas::place(int w, int h, int& x, int& y)
{
    // A pixel of border on every side keeps linear samples from reaching a neighbour.
    const int bw = w + 2, bh = h + 2;
    if (bw > size_ || bh > size_) {
        return false;
    }
    // When the width runs out, the next shelf begins below the tallest piece of this one.
    if (shelfX_ + bw > size_) {
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    if (shelfY_ + bh > size_) {
        return false;
    }
    // The caller gets the corner inside the border. In an empty atlas a 30 x 20 piece lands at (1,
    // 1) and takes 32 x 22, so the next one on that shelf has x = 33.
    x = shelfX_ + 1;
    y = shelfY_ + 1;
    shelfX_ += bw;
    shelfH_ = std::max(shelfH_, bh);
    return true;
}

void OverlayAtlas::upload(int x, int y, int w, int h, const std::uint32_t* rgba)
{
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void OverlayAtlas::copyIn(const Texture& texture, int x, int y)
{
    // The picture with its edge pixels repeated into the border, as clamped sampling would.
    const int w = texture.width(), h = texture.height();
    const int bw = w + 2, bh = h + 2;
    std::vector<std::uint32_t> framed(static_cast<std::size_t>(bw) * bh);
    const std::vector<std::uint32_t>& px = texture.pixels();
    for (int fy = 0; fy < bh; ++fy) {
        // With h = 20, fy runs from 0 to 21 and sy goes 0, 0, 1 and so on to 19, 19.
        const int sy = std::clamp(fy - 1, 0, h - 1);
        for (int fx = 0; fx < bw; ++fx) {
            const int sx = std::clamp(fx - 1, 0, w - 1);
            framed[static_cast<std::size_t>(fy) * bw + fx] =
                px[static_cast<std::size_t>(sy) * w + sx];
        }
    }
    upload(x - 1, y - 1, bw, bh, framed.data());
}

OverlayAtlas::Fit OverlayAtlas::picture(const TexturePtr& texture, Vec4& uvRect)
{
    const int w = texture->width(), h = texture->height();
    if (texture->nearest || w <= 0 || h <= 0 || w > maxPicture || h > maxPicture) {
        return Fit::Unsuited;
    }
    Picture& p = pictures_[texture.get()];
    // A new texture may reuse a freed one's address; the weak pointer tells them apart.
    const bool same = p.source.lock() == texture && p.generation == generation_;
    if (!same) {
        if (!place(w, h, p.x, p.y)) {
            // The lookup above may have just made this entry; without a place it must not stay.
            pictures_.erase(texture.get());
            return Fit::NoRoom;
        }
        p.source = texture;
        p.generation = generation_;
        // Version 0 makes the check below copy the pixels into the new place for a texture whose
        // own version is not 0.
        p.version = 0;
    }
    if (p.version != texture->version()) {
        copyIn(*texture, p.x, p.y);
        p.version = texture->version();
    }
    const float inv = 1.0f / static_cast<float>(size_);
    uvRect = Vec4(static_cast<float>(p.x) * inv, static_cast<float>(p.y) * inv,
                  static_cast<float>(p.x + w) * inv, static_cast<float>(p.y + h) * inv);
    return Fit::Placed;
}

} // namespace tf
