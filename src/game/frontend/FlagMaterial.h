#pragma once

#include "platform/core/StaticReset.h"
#include "platform/render/Texture.h"

namespace game {

// The one material all the tanks' flags share, in the menu and in battle: a texture set on it
// shows on every flag and stays for the rest of the run. The flags draw one shared texture,
// and setting the main texture copies the chosen picture into it.
class FlagMaterial {
public:
    static constexpr int width = 64;
    static constexpr int height = 40;

    // The texture every flag draws.
    static const tf::TexturePtr& sharedTexture();
    // The picture last set (the game's own flag until one is).
    static const tf::TexturePtr& mainTexture();
    static void setMainTexture(const tf::TexturePtr& picture);

    static void resetStatics();

private:
    inline static tf::TexturePtr shared_;
    inline static tf::TexturePtr main_;
    inline static tf::StaticReset resetHook{&FlagMaterial::resetStatics};
};

} // namespace game
