#pragma once

#include "game/data/MenuData.h"
#include "platform/render/Texture.h"

namespace game {

// Flag pictures drawn in code from their pattern and colours.
class FlagTextures {
public:
    // The picture of one flag of the chooser, at the flag material's size.
    static tf::TexturePtr make(const FlagData& flag);
    // The game's own flag: what every tank flies until a flag is chosen in this run.
    static const tf::TexturePtr& defaultFlag();
};

} // namespace game
