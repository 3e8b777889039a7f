#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/kits/Ammunition.h"

namespace tf {

class AudioSource;
class ChaseCamera;
class Rigidbody;
class TankController;
class TurretControlArea;

// The gun of a tank: the turret (mainGun) turns about its up axis, the barrel pitches, the
// muzzle (barrelOut) is where shells leave. Every frame, while the tank and the gun may be
// controlled and a chase camera exists, the class-wide reload clock loadingTime advances and
// the turret and barrel follow the input (the turret control area's drag, the Q/E and R/F
// keys) within their limits, and the fire key (space) calls Fire(). The gun is loaded when
// loadingTime reaches the selected entry's reload time. Externally driven tanks (not the player's)
// neither reload nor aim from input.
//
// Fire() is virtual: the kit's own fires a plain shell (recoil, shell, muzzle smoke, shot
// sound, joystick back to rest, reload clock to 0, camera shake); the game overrides it with
// its own steps, built from the public steps below.
class TankGun : public Component {
public:
    TankGun() = default;

    // A fired shell is in flight (cleared by its end, and by the gun's creation).
    inline static bool Fir = false;
    // Seconds since the last shot; survives scene loads.
    inline static float loadingTime = 0;

    int selectedAmmunation = 0;
    // Never lowered by a shot; the dashboard keeps it at 29 while loaded.
    int currentAmmo = 25;
    Ref<GameObject> mainGun;
    Ref<GameObject> barrel;
    Ref<GameObject> barrelOut;
    Ref<Rigidbody> tankRigid;
    Ref<AudioSource> fireSoundSource;
    AmmunitionCatalogue ammunition;

    bool canControl = true;
    float turretTurnRate = 60;    // degrees per second at full key input
    float barrelRate = 20;        // degrees per second at full key input
    float dragSensitivity = 0.2f; // degrees per pixel of drag in the turret area
    float turretYawLimit = 0;     // 0: all round; else ±limit from straight ahead
    float minElevation = -6;
    float maxElevation = 16;
    bool keyboardInput = true;
    Ref<TurretControlArea> turretArea;
    // Told what a kit shell struck.
    std::function<void(GameObject& struck)> onShellHit;
    // The game's own shot: when set, Fire() runs it instead of the plain shot.
    std::function<void(TankGun& gun)> fireSteps;

    virtual void Fire();
    // Selects the next catalogue entry, wrapping to 0 after the last.
    void ChangeAmmunation();

    // The selected entry, or nullptr with an empty catalogue.
    const Ammunition* selected() const;
    bool loaded() const;
    float turretYaw() const { return yaw_; }
    float barrelElevation() const { return elevation_; }
    // Turns by the given degrees, clamped to the limits.
    void aim(float yawDegrees, float elevationDegrees);
    void resetTurret() { aim(-yaw_, -elevation_); }
    TankController* tank() const;
    // The chase camera the gun shakes and whose presence lets it reload.
    ChaseCamera* chaseCamera() const;

    // Steps of a shot, for Fire() and the game's own version of it.
    void applyRecoil(const Ammunition& a);
    // The new shell (a copy of the entry's projectile at the muzzle, launched), or nullptr.
    GameObject* launchShell(const Ammunition& a);
    void spawnFireSmoke(const Ammunition& a);
    // A one-shot 3D source "FireSound" on the gun's object (distances 30 to 500, volume 1).
    AudioSource* playShotSound(const Ammunition& a);
    void resetJoystick();
    void shakeCamera();

    void awake() override;
    void update() override;

private:
    static void resetStatics()
    {
        Fir = false;
        loadingTime = 0;
    }
    inline static StaticReset resetHook{&TankGun::resetStatics};

    void applyAim();

    mutable Ref<ChaseCamera> chase_;
    Ref<TankController> tank_;
    float yaw_ = 0;
    float elevation_ = 0;
};

} // namespace tf
