#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class Engine;
class GameObject;
class Text;
} // namespace tf

namespace game {

// Tells the player, once, that progress can no longer be saved (the store's first failed
// write, a full disk most often). It lives across scene loads on its own canvas above every
// scene's, and the game goes on under it.
class SaveFailureNotice final : public tf::Component {
public:
    // How long the notice stays up.
    static constexpr float shownFor = 5.0f;

    inline static tf::Ref<SaveFailureNotice> instance;

    // Creates the notice's object unless it exists already.
    static SaveFailureNotice& install();

    void awake() override;
    void update() override;

    tf::Ref<tf::GameObject> banner;
    tf::Ref<tf::Text> message;

private:
    void hide();
    static void resetStatics() { instance = {}; }
    inline static tf::StaticReset resetHook{&SaveFailureNotice::resetStatics};
};

} // namespace game
