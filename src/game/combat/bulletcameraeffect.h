#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class MapIcon;
} // namespace tf

namespace game {

// The battle scene's mission map and bullet-camera decision. It collects the map icons of the
// level's enemies into Eicon (slot n at index n - 1) and shows the first; the enemy slots
// remove an icon at each kill. Every frame a shot in flight (TankGun::Fir) with an enemy in
// view that has one shot left (once for slot 1, once for slot 2, once for slots 3 to 10 in a
// scene), or at a truck or oil tank in view, requests the bullet camera (OnBCamera), which the
// shell's bulletcamera starts. Its trigger volume, ahead of the player's turret, requests it
// too while a "Mission" target is in view after the gate has opened.
class bulletcameraeffect : public tf::Component {
public:
    bulletcameraeffect() = default;

    inline static tf::Ref<bulletcameraeffect> instance;
    inline static bool OnBCamera = false;
    inline static bool isEnemyFocused = false;
    inline static bool isTruckFocused = false;
    inline static bool isOiltankFocuesd = false;

    // The fire button's animator states played while a "Mission" target is in view and after.
    static constexpr const char* kMissionCue = "Fbtnanimation";
    static constexpr const char* kIdle = "Idle";

    std::vector<tf::Ref<tf::MapIcon>> Eicon;
    tf::Ref<tf::GameObject> Fbtn;
    tf::Ref<tf::GameObject> destroytext;
    // One-time permits of the bullet camera: slot 1, slot 2, slots 3 to 10.
    bool A = true;
    bool B = true;
    bool C = true;
    int currentLevel = 0;

    void awake() override;
    void start() override;
    // The bullet-camera decision.
    void update() override;
    void onTriggerEnter(tf::Collider& other) override;
    void onTriggerExit(tf::Collider& other) override;

    // Rebuilds Eicon for the level now stored in "OpenedLevel" (a new arcade wave).
    void setMap();

    // Icons the level's start collects ("E1", "E2", ... in order); 0 for levels without.
    static int startIconCount(int level);
    // Icons a new arcade wave collects.
    static int waveIconCount(int level);

    static void resetStatics()
    {
        instance = {};
        OnBCamera = false;
        isEnemyFocused = false;
        isTruckFocused = false;
        isOiltankFocuesd = false;
    }

private:
    inline static tf::StaticReset resetHook{&bulletcameraeffect::resetStatics};

    // Appends the icons of "E1" ... "E<count>"; throws at the first one missing.
    void appendEnemyIcons(int count);
    // The enemy object named name: the active one, else the one in the level played (its
    // arcade enemies may not be brought in yet).
    tf::GameObject& enemyNamed(const std::string& name) const;
    void hideAllButFirst();
    // The permit that slot's bullet camera uses up.
    bool& permitOf(int slot);
    void request();
    void cueFireButton(const char* state, bool missionInView);
};

} // namespace game
