/*
 * Swaps the paint of opaque, lit meshes for a charred one and keeps the full materials in saved_,
 * which also serves as the applied flag.
 */
#include "platform/kits/WreckPaint.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace tf {

void WreckPaint::apply()
{
    // A second pass would save the charred paint as the original.
    if (applied()) {
        return;
    }
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(false)) {
        if (r->material.unlit || r->material.transparent) {
            continue; // lamps, markers and bars keep their own look
        }
        saved_.push_back({r, r->material});
        Color& c = r->material.color;
        const float grey = (c.r + c.g + c.b) / 3.0f;
        // A trace of the old brightness survives: grey 0.5 gives 0.18, 0.16, 0.14.
        c = Color{0.12f + grey * 0.12f, 0.11f + grey * 0.1f, 0.1f + grey * 0.08f, c.a};
        r->material.specular = 0.03f;
        r->material.emission = Color{0, 0, 0, 1};
    }
}

void WreckPaint::restore()
{
    for (const Saved& s : saved_) {
        s.renderer->material = s.material;
    }
    saved_.clear();
}

} // namespace tf
