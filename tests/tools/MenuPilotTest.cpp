#include <string>

#include <gtest/gtest.h>

#include "game/frontend/MenuFixture.h"
#include "game/scenes/SplashScene.h"
#include "platform/core/SceneManager.h"
#include "support/RunProgram.h"
#include "tools/autopilot/MenuPilot.h"

namespace game::test {
namespace {

class MenuPilotTest : public MenuFixture {
protected:
    MenuPilotTest() { registerSplashScene(*engine); }

    // Starts at the splash with the pilot bound for level; runs until the battle opens.
    bool pilotTo(int level)
    {
        engine->loadScene(kSplashSceneIndex);
        frames(1, 0.02f);
        tools::installMenuPilot(*engine, level);
        for (int i = 0; i < 2000; ++i) {
            frames(1, 0.02f);
            if (tf::SceneManager::getActiveScene().buildIndex() == kGamePlaySceneIndex) {
                return true;
            }
            if (tf::Application::quitRequested()) {
                return false;
            }
        }
        return false;
    }
};

TEST_F(MenuPilotTest, ItReachesAnOpenLevelFromTheSplashThroughEveryPanel)
{
    for (int n = 1; n <= 44; ++n) {
        GameState::setLevelCompleted(n);
    }
    testing::internal::CaptureStderr();
    ASSERT_TRUE(pilotTo(45));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameState::openedLevel(), 45);
    for (const char* touched : {"ClaimButton1", "PlayButton", "SelectButton", "CampaignButton",
                                "ModeButton3", "NextLevelPage", "LevelButton45"}) {
        EXPECT_NE(log.find("touched " + std::string(touched)), std::string::npos) << log;
    }
    EXPECT_EQ(GameState::coins(), 500) << "the first visit's gift was claimed";
}

TEST_F(MenuPilotTest, TheArcadeStartsAtItsFirstWave)
{
    ASSERT_TRUE(pilotTo(tools::MenuPilot::arcadeLevel));
    EXPECT_EQ(GameState::openedLevel(), 51);
}

TEST_F(MenuPilotTest, ALockedLevelEndsTheRunWithOneLine)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pilotTo(5));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("level 5 is not open yet"), std::string::npos) << log;
    EXPECT_TRUE(tf::Application::quitRequested());
}

// The program itself, headless: from the splash through the menus into the battle it chose.
TEST(MenuPilotProgram, TheProgramStartsAtTheSplashAndTheAutopilotReachesItsLevel)
{
    const tf::test::ProgramResult r = tf::test::runProgram(
        "--headless --fast --fixed-dt 0.02 --max-time 12 --prefs :memory: --autopilot "
        "--menu-level 1");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* said : {"touched PlayButton", "loading level 1", "playing level 1"}) {
        EXPECT_NE(r.output.find(said), std::string::npos) << said << " in:\n" << r.output;
    }
}

} // namespace
} // namespace game::test
