#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class Collider;
class GameObject;
class Image;
class PhysicsWorld;
class TankGun;

// The chase view's aiming ring: where a shell fired now would strike. Every frame the shell's
// arc (the muzzle's heading at the selected round's speed, under gravity) is traced through
// the world to the first thing it meets other than the gun's own tank, and the ring is put
// where the view camera sees that point; red over something that carries a health bar. It
// hides while the view is not the gun's chase camera (the gun sight has its own crosshair),
// while showWith is inactive, and when the point is behind the camera. Lives on a stretched UI
// object; the ring is its image child.
class AimReticle final : public Component {
public:
    AimReticle() = default;

    Ref<TankGun> gun; // found among the active guns while empty
    Ref<Image> ring;
    Ref<GameObject> showWith; // the HUD root the ring comes and goes with
    Color clear{1, 1, 1, 0.85f};
    Color onTarget{1, 0.22f, 0.12f, 0.95f};
    float maxSeconds = 3; // of flight traced
    float stepSeconds = 0.05f;

    struct Impact {
        Vec3 point{0};
        const Collider* collider = nullptr; // nullptr: nothing met within maxSeconds
    };
    // The first collider (not a trigger, not part of ignore) that a shell leaving from with
    // velocity meets under gravity within seconds, traced in straight steps of stepSeconds;
    // without one, the point the shell reaches.
    static Impact trace(PhysicsWorld& world, const Vec3& from, const Vec3& velocity,
                        const Vec3& gravity, const GameObject* ignore, float seconds,
                        float stepSeconds);
    // True when what the collider belongs to carries a health bar still showing a value.
    static bool isTarget(const Collider& c);

    void lateUpdate() override;

private:
    TankGun* currentGun();
    bool place(Image& img);
    Ref<TankGun> found_;
};

} // namespace tf
