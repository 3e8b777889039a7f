#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class MapIcon;
} // namespace tf

namespace game {

// The battle scene's mission map and bullet-camera state. It collects the map icons of the
// level's enemies into Eicon (slot n at index n - 1) and shows the first; the enemy slots
// remove an icon at each kill. The bullet camera's trigger is not part of the game yet: the
// focus flags are kept for the shells and the target detection, and nothing requests it.
class bulletcameraeffect : public tf::Component {
public:
    bulletcameraeffect() = default;

    inline static tf::Ref<bulletcameraeffect> instance;
    inline static bool OnBCamera = false;
    inline static bool isEnemyFocused = false;
    inline static bool isTruckFocused = false;
    inline static bool isOiltankFocuesd = false;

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
    void hideAllButFirst();
};

} // namespace game
