#pragma once

#include "platform/core/Component.h"

namespace tf {

// A dummy target of the kit demo: each shell that strikes it takes a share of its health, which
// its floating bar shows; at 0 it is charred and smokes, and its map icon and bar go.
class KitDemoTarget final : public Component {
public:
    static constexpr float fullHealth = 100;
    static constexpr float shotDamage = 35;

    float health = fullHealth;

    void hit();
    void lateUpdate() override;

private:
    void wreck();
};

} // namespace tf
