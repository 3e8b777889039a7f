#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {

class TankGun;
class Text;

// The dashboard's ammunition counter. Every frame, for its gun (the gun of the first tank the
// player drives when none is set): while the gun is loaded it sets the gun's currentAmmo to
// 29 and shows it; while reloading it shows "R". The Text is on its object.
class DashboardCounter final : public Component {
public:
    DashboardCounter() = default;

    static constexpr int loadedCount = 29;

    Ref<TankGun> gun;

    void update() override;

private:
    TankGun* findGun();
};

} // namespace tf
