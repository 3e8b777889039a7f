#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/StaticReset.h"

namespace tf {
class GameObject;
} // namespace tf

namespace game {

// Promotion pictures for the developer's other games, shown one at a time for 3 s of real time
// each (so they turn while the game is paused), round and round, on two channels so a panel can
// run two lists side by side. Touching a picture opens its game's page when the network is
// reachable. A list is an ordered list of scene objects; showing a picture activates it.
class CustomAds : public tf::Component {
public:
    CustomAds() = default;

    // The component of the current scene.
    inline static tf::Ref<CustomAds> instance;
    static constexpr float kPictureSeconds = 3;

    tf::SequenceHandle animating;
    tf::SequenceHandle animating1;
    // The promoted games' page addresses (settings), by link number.
    std::vector<std::string> links;

    // The picture lists of the menu's panels.
    using PictureList = std::vector<tf::Ref<tf::GameObject>>;
    PictureList mainAds, quitAds1, quitAds2, settingAds1, settingAds2, rateus1ads, rateus2ads,
        Mode1ads, Mode2ads, levelAds;

    void awake() override;

    // Channel 0 on ads, after stopping both channels.
    void switchAds(const PictureList& ads);
    // Channel 1 on ads; channel 0 runs on.
    void switchAds1(const PictureList& ads);
    // Both channels stop; the picture shown stays shown.
    void stopSwitchingAds();

    // The five link operations: open that game's page, only when reachable.
    void openGame1() { openLink(0); }
    void openGame2() { openLink(1); }
    void openGame3() { openLink(2); }
    void openGame4() { openLink(3); }
    void openGame5() { openLink(4); }
    void openLink(std::size_t game);

    static void resetStatics() { instance = {}; }

private:
    tf::Sequence rotation(PictureList ads, int channel);
    void startRotation(const PictureList& ads, int channel);

    inline static tf::StaticReset resetHook{&CustomAds::resetStatics};
};

} // namespace game
