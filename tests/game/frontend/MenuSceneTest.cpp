/*
 * Checks which campaign level comes next and that the play button carries that choice into the
 * battle scene. Progress lives in the preferences as one Level entry per completed level, and the
 * tests write those entries before asking the menu.
 */
#include <gtest/gtest.h>

#include "game/frontend/MenuScene.h"
#include "game/scenes/GamePlayScene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class Menu : public tf::test::EngineFixture {
protected:
    Menu() { tf::Prefs::installInMemory(); }
};

TEST_F(Menu, ContinuesWithTheFirstLevelNotCompleted)
{
    struct Case {
        std::vector<int> completed;
        int next;
    };
    const Case cases[] = {
        {{}, 1}, {{1, 2, 3}, 4}, {{2, 3}, 1}, // a gap is played first
    };
    for (const Case& c : cases) {
        // Clears the entries of the case before. With Level1 left over from {1, 2, 3}, the case
        // {2, 3} would give 4 instead of 1.
        tf::Prefs::installInMemory();
        for (int n : c.completed) {
            tf::Prefs::setInt("Level" + std::to_string(n), 1);
        }
        EXPECT_EQ(nextCampaignLevel(), c.next);
    }
    for (int n = 1; n <= 50; ++n) {
        tf::Prefs::setInt("Level" + std::to_string(n), 1);
    }
    EXPECT_EQ(nextCampaignLevel(), 50) << "a finished campaign replays its last level";
}

TEST_F(Menu, PlayOpensTheBattleAtTheChosenLevelAndFirstStartWritesDefaults)
{
    registerMenuScene(*engine);
    registerGamePlayScene(*engine);
    // Level 1 counts as completed, so the play button has to store 2 in OpenedLevel.
    tf::Prefs::setInt("Level1", 1);
    tf::SceneManager::loadScene(kMenuSceneIndex);
    frames(2);
    // Neither value was written by the test, so both come from the scene's first start.
    EXPECT_EQ(tf::Prefs::getFloat("SFX"), 0.5f);
    EXPECT_EQ(tf::Prefs::getInt("T1"), 1);

    tf::Ref<tf::GameObject> play = tf::GameObject::find("PlayButton");
    ASSERT_TRUE(play);
    play->getComponent<tf::Button>()->click();
    frames(2);
    EXPECT_EQ(tf::Prefs::getInt("OpenedLevel"), 2);
    EXPECT_EQ(tf::SceneManager::getActiveScene().buildIndex(), kGamePlaySceneIndex);
}

} // namespace
} // namespace game
