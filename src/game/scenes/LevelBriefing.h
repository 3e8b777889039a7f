#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tf {
class Text;
}

namespace game {

struct LevelData;

// What a campaign level asks, as the HUD says it: "LEVEL 4: destroy the two tanks".
std::string levelIntro(const LevelData& level);

// The campaign HUD's briefing: the level's intro across the top for a few seconds after the
// loading card, and the enemies of the level still alive beside the health bar. Arcade waves
// have their own counters, so it stays quiet there.
class LevelBriefing final : public tf::Component {
public:
    struct Level {
        int number = 0;
        std::string intro;
        std::vector<int> slots; // enemy slots of the level
    };

    std::vector<Level> levels;
    tf::Ref<tf::Text> intro;
    tf::Ref<tf::Text> enemiesLeft;
    float introDelay = 1.2f;   // the loading card covers the first second
    float introSeconds = 3.5f; // shown, then fading for half a second

    void start() override;
    void update() override;
    void onDisable() override;

private:
    const Level* current_ = nullptr;
    float age_ = 0;
    int shownLeft_ = -1;
};

} // namespace game
