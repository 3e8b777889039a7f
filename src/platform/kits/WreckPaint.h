#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tf {

class MeshRenderer;

// Chars a tank: every mesh under its object turns burnt black-brown at once (apply) and gets
// its paint back when the object is put away (disabled) or restore() is called, so a tank
// that is revived later is whole again.
class WreckPaint final : public Component {
public:
    WreckPaint() = default;

    void apply();
    void restore();
    bool applied() const { return !saved_.empty(); }

    void onDisable() override { restore(); }

private:
    struct Saved {
        MeshRenderer* renderer;
        Material material;
    };
    std::vector<Saved> saved_;
};

} // namespace tf
