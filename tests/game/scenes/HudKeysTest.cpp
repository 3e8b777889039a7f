#include <gtest/gtest.h>

#include "game/level/Level_Manger.h"
#include "game/scenes/GamePlaySceneFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game::test {
namespace {

class HudKeysTest : public GamePlaySceneFixture {
protected:
    void pressPause()
    {
        tf::Input::injectKeyDown(SDLK_p);
        frames(1);
        tf::Input::injectKeyUp(SDLK_p);
        frames(1);
    }
};

TEST_F(HudKeysTest, PauseKeyPausesAndResumesDuringPlay)
{
    Level_Manger& m = open(12);
    run(3);
    ASSERT_TRUE(m.AllPanels[0]->activeSelf());
    pressPause();
    EXPECT_TRUE(m.AllPanels[1]->activeSelf());
    EXPECT_EQ(tf::Time::timeScale(), 0);
    pressPause();
    EXPECT_FALSE(m.AllPanels[1]->activeSelf());
    EXPECT_TRUE(m.AllPanels[0]->activeSelf());
    EXPECT_EQ(tf::Time::timeScale(), 1);
}

TEST_F(HudKeysTest, PauseKeyDoesNothingOnTheFailPanel)
{
    Level_Manger& m = open(12);
    run(3);
    m.callFail();
    run(2);
    ASSERT_TRUE(m.AllPanels[3]->activeSelf());
    ASSERT_FALSE(m.AllPanels[0]->activeSelf());
    for (int press = 0; press < 2; ++press) {
        pressPause();
        EXPECT_FALSE(m.AllPanels[1]->activeSelf()) << press;
        // Neither a pause nor the resume after it brings the HUD back over the panel.
        EXPECT_FALSE(m.AllPanels[0]->activeSelf()) << press;
        EXPECT_EQ(tf::Time::timeScale(), 1) << press;
    }
}

} // namespace
} // namespace game::test
