/*
 * Checks that the menu pilot can get from the splash to a battle, first inside the test process
 * and then by running the program. The in-process tests call pilotTo, which steps the fixture's
 * engine frame by frame, and then read GameState, the quit flag or the captured stderr log. The
 * program tests see only exit status, output and the store left on disk.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/frontend/MenuFixture.h"
#include "game/scenes/SplashScene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"
#include "support/RunProgram.h"
#include "tools/autopilot/MenuPilot.h"

namespace game::test {
namespace {

class MenuPilotTest : public MenuFixture {
protected:
    // The splash has to be registered before pilotTo loads it by its build index.
    MenuPilotTest() { registerSplashScene(*engine); }

    // Starts at the splash with the pilot bound for level; runs until the battle opens.
    bool pilotTo(int level)
    {
        engine->loadScene(kSplashSceneIndex);
        frames(1, 0.02f);
        tools::installMenuPilot(*engine, level);
        // At 0.02 s a frame, 2000 frames give the pilot 40 s of game time. Running out of frames
        // returns false just as a quit does.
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
    // Level 45 is open only once the levels before it are completed; with a clean record the pilot
    // gives up, as the locked level 5 shows below.
    for (int n = 1; n <= 44; ++n) {
        GameState::setLevelCompleted(n);
    }
    testing::internal::CaptureStderr();
    ASSERT_TRUE(pilotTo(45));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameState::openedLevel(), 45);
    // Each name is searched for separately, so this proves that every control was touched but not
    // in which order.
    for (const char* touched : {"ClaimButton1", "PlayButton", "SelectButton", "CampaignButton",
                                "ModeButton3", "NextLevelPage", "LevelButton45"}) {
        EXPECT_NE(log.find("touched " + std::string(touched)), std::string::npos) << log;
    }
    EXPECT_EQ(GameState::coins(), 500) << "the first visit's gift was claimed";
}

TEST_F(MenuPilotTest, TheArcadeStartsAtItsFirstWave)
{
    // arcadeLevel stands in for a level number here; the level that opens is 51.
    ASSERT_TRUE(pilotTo(tools::MenuPilot::arcadeLevel));
    EXPECT_EQ(GameState::openedLevel(), 51);
}

TEST_F(MenuPilotTest, ALockedLevelEndsTheRunWithOneLine)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pilotTo(5));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("level 5 is not open yet"), std::string::npos) << log;
    // pilotTo also returns false when its frames run out, so this check shows that the run ended
    // by a quit.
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

// A front end data file that cannot be used stops the program at its splash with one line,
// before the menu writes a single key.
TEST(FrontEndProgram, ABrokenMenuFileStopsAtTheSplashWithOneLine)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("treadfall-menu-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // TREADFALL_ASSETS points the program at a whole assets directory, so everything is copied and
    // only frontend.json is replaced.
    fs::copy(fs::path(TF_ASSETS_DIR), dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "frontend.json", std::ios::trunc)
        << R"({"links": {"storePage": "file:///etc/passwd"}, "flags": []})";
    const fs::path prefs = dir / "prefs.sqlite";
    const tf::test::ProgramResult r = tf::test::runProgram(
        "--headless --fast --fixed-dt 0.02 --max-time 6 --prefs '" + prefs.string() + "'",
        "TREADFALL_ASSETS='" + (dir / "assets").string() + "'");
    EXPECT_EQ(r.status, 2) << r.output;
    // The entire output is compared, so a second message or a stray log line fails the test too.
    EXPECT_EQ(r.output, "treadfall: frontend.json: /links/storePage: an address must start with "
                        "https:// or http://\n");
    // Opens the store the program was given, from this process, to see which keys it left there.
    tf::Prefs::useFile(prefs);
    EXPECT_FALSE(tf::Prefs::hasKey("SFX"));
    EXPECT_FALSE(tf::Prefs::hasKey("PlayDate"));
    // The process-wide store goes back to memory before the directory is removed, so later tests
    // do not work on a deleted file.
    tf::Prefs::installInMemory();
    fs::remove_all(dir);
}

} // namespace
} // namespace game::test
