/*
 * Keeps one 64 by 40 texture and repaints its pixels when another flag is set, so whatever holds
 * the texture shows the new picture without being handed a new pointer. The texture is made on
 * first use, with the default flag in it.
 */
#include "game/frontend/FlagMaterial.h"

#include <memory>

#include "game/frontend/FlagTextures.h"

namespace game {

namespace {

// A picture of another size is sampled to the flag's size.
void copyInto(tf::Texture& to, const tf::Texture& from)
{
    std::vector<std::uint32_t>& out = to.editPixels();
    const std::vector<std::uint32_t>& in = from.pixels();
    for (int y = 0; y < to.height(); ++y) {
        for (int x = 0; x < to.width(); ++x) {
            // Integer scaling picks the source pixel at or just before the exact spot: from a
            // picture 128 wide, column 63 reads 63 * 128 / 64 = 126.
            const int sx = x * from.width() / to.width();
            const int sy = y * from.height() / to.height();
            out[std::size_t(y * to.width() + x)] = in[std::size_t(sy * from.width() + sx)];
        }
    }
}

} // namespace

const tf::TexturePtr& FlagMaterial::sharedTexture()
{
    if (!shared_) {
        shared_ = std::make_shared<tf::Texture>(width, height, "FlagMaterial");
        shared_->repeat = false;
        // shared_ must be set before this call, because setMainTexture asks for sharedTexture
        // again and would otherwise recurse without end.
        setMainTexture(FlagTextures::defaultFlag());
    }
    return shared_;
}

const tf::TexturePtr& FlagMaterial::mainTexture()
{
    sharedTexture();
    return main_;
}

void FlagMaterial::setMainTexture(const tf::TexturePtr& picture)
{
    if (!picture) {
        return;
    }
    main_ = picture;
    copyInto(*sharedTexture(), *picture);
}

void FlagMaterial::resetStatics()
{
    if (shared_) {
        setMainTexture(FlagTextures::defaultFlag());
    }
}

} // namespace game
