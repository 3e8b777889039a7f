/*
 * Checks the main panel and the panels around it: first-start defaults, sound settings, rating,
 * outside links, quitting, loss of focus and the spots reported to the promotion pictures. Most
 * tests record today's visit, load the menu with open() and then tap buttons, comparing the panels
 * shown with the preferences written. The menu starts in two stages, and open() runs 0.3 seconds
 * to get past the second, which writes the sound effects setting. Links are recorded by the
 * application layer while launching is switched off, so the tests read openedURLs() and no browser
 * starts.
 */
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/audio/soundManager.h"
#include "game/frontend/MenuFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using MainMenuTest = MenuFixture;

// visitedToday() is left out on purpose of the check: it would store "PlayDate" itself, and the
// key could then no longer show that the menu wrote it.
TEST_F(MainMenuTest, AFreshInstallWritesItsDefaultsAndPlaysTheMenuMusic)
{
    MainManager& m = open();
    std::set<std::string> keys;
    // Only the keys named here are looked up. "Coins" and "Rated" are in the list because they
    // must be absent, so a default written for either of them breaks the comparison.
    for (const char* k : {"Sound", "SFX", "Tank", "T1", "Day", "PlayDate", "Coins", "Rated"}) {
        if (tf::Prefs::hasKey(k)) {
            keys.insert(k);
        }
    }
    EXPECT_EQ(keys, (std::set<std::string>{"Sound", "SFX", "Tank", "T1", "Day", "PlayDate"}));
    // Exact comparison works because 0.5 has an exact float value.
    EXPECT_EQ(tf::Prefs::getFloat("Sound"), 0.5f);
    EXPECT_EQ(tf::Prefs::getFloat("SFX"), 0.5f);
    EXPECT_EQ(tf::Prefs::getInt("Tank"), 0);
    EXPECT_EQ(tf::Prefs::getInt("T1"), 1);
    EXPECT_EQ(tf::Prefs::getInt("Day"), 2);
    EXPECT_EQ(m.soundFillImg->fillAmount(), 0.5f);
    EXPECT_EQ(m.sfxFillImg->fillAmount(), 0.5f);
    EXPECT_EQ(m.coinsTxt->text, "0");
    EXPECT_EQ(MainManager::totalLevels, 70);
    soundManager& sound = *soundManager::instance;
    EXPECT_TRUE(sound.backgroundMusic->activeSelf());
    EXPECT_FALSE(sound.gameplayBG->activeSelf());
    // Compares addresses: the menu's click sound must be the sound manager's own source, not a
    // second one with equal settings.
    EXPECT_EQ(m.btnClickSound.get(), sound.SFXSoundVolumeAudio.get());
}

TEST_F(MainMenuTest, TheSecondStageWaitsItsFifthOfASecond)
{
    // Loads the scene directly, since open() would already run past the moment under test.
    engine->loadScene(kMenuSceneIndex);
    frames(2, 0.02f); // built in the first frame, started in the second
    // Counted from the second frame, 0.16 seconds is still short of the 0.2 second wait, and
    // another 0.06 makes 0.22, just past it. "SFX" serves as the mark because the second stage
    // writes it.
    run(0.16f);
    EXPECT_FALSE(tf::Prefs::hasKey("SFX"));
    run(0.06f);
    EXPECT_TRUE(tf::Prefs::hasKey("SFX"));
}

TEST_F(MainMenuTest, StoredSettingsAreKeptAndShown)
{
    // Values away from the 0.5 default, so that a default written over them would be noticed.
    tf::Prefs::setFloat("Sound", 0.2f);
    tf::Prefs::setFloat("SFX", 0.9f);
    tf::Prefs::setInt("Coins", 4321);
    tf::Prefs::setInt("Tank", 2);
    visitedToday();
    MainManager& m = open();
    EXPECT_EQ(tf::Prefs::getFloat("Sound"), 0.2f);
    EXPECT_EQ(m.soundFillImg->fillAmount(), 0.2f);
    EXPECT_EQ(m.sfxFillImg->fillAmount(), 0.9f);
    EXPECT_EQ(m.coinsTxt->text, "4321");
    EXPECT_EQ(tf::Prefs::getInt("Tank"), 2);
    EXPECT_FALSE(tf::Prefs::hasKey("T1")) << "a stored tank keeps the first-start grant unwritten";
}

TEST_F(MainMenuTest, TheSettingsSlidersStoreAndApplyTheVolumes)
{
    visitedToday();
    MainManager& m = open();
    ASSERT_TRUE(tap("SettingsButton"));
    EXPECT_TRUE(shown("SettingPanel"));
    EXPECT_FALSE(shown("MainPanel"));
    EXPECT_EQ(m.soundSlider->value(), 0.5f) << "the handle starts at the stored setting";
    // Setting the value runs the same path as dragging the handle: preference, fill image and
    // audio sources all follow within the call.
    m.soundSlider->setValue(0.31f);
    m.sfxSlider->setValue(1.0f);
    EXPECT_FLOAT_EQ(tf::Prefs::getFloat("Sound"), 0.31f);
    EXPECT_FLOAT_EQ(m.soundFillImg->fillAmount(), 0.31f);
    soundManager& sound = *soundManager::instance;
    EXPECT_FLOAT_EQ(sound.backgroundMusic->getComponent<tf::AudioSource>()->volume(), 0.31f);
    // The sources do not all take the slider's value. At 0.31 the menu music plays at 0.31 but the
    // battle music at 0.2, and a full effects slider gives 0.6.
    EXPECT_FLOAT_EQ(sound.gameplayBG->getComponent<tf::AudioSource>()->volume(), 0.2f);
    EXPECT_FLOAT_EQ(sound.win->volume(), 0.6f);
    EXPECT_FLOAT_EQ(sound.volumevalue, 0.6f);
    ASSERT_TRUE(tap("SettingBack"));
    EXPECT_TRUE(shown("MainPanel"));
    EXPECT_FALSE(shown("SettingPanel"));
}

// Colour of each star, 'g' green or 'w' white.
std::string starColours(const MainManager& m)
{
    // One letter for each star, in order, so three green stars of five read "gggww". Colours are
    // compared exactly, and any other colour gives '?', which matches no expected string.
    std::string out;
    for (const tf::Ref<tf::Image>& star : m.stars) {
        out += star->color == tf::Color{0, 1, 0, 1}   ? 'g'
               : star->color == tf::Color{1, 1, 1, 1} ? 'w'
                                                      : '?';
    }
    return out;
}

TEST_F(MainMenuTest, StarsLeadToThanksUpToThreeAndToTheStoreFromFour)
{
    visitedToday();
    MainManager& m = open();
    ASSERT_TRUE(tap("RateButton"));
    EXPECT_EQ(starColours(m), "wwwww");
    EXPECT_FALSE(shown("ThankYouButton"));
    EXPECT_FALSE(shown("RateStoreButton"));
    ASSERT_TRUE(tap("Star3"));
    EXPECT_EQ(starColours(m), "gggww");
    EXPECT_TRUE(shown("ThankYouButton"));
    EXPECT_FALSE(shown("RateStoreButton"));
    // A rating can be changed before it is sent: going from three stars to four has to take back
    // the thanks button as well as show the store button.
    ASSERT_TRUE(tap("Star4"));
    EXPECT_EQ(starColours(m), "ggggw");
    EXPECT_FALSE(shown("ThankYouButton"));
    EXPECT_TRUE(shown("RateStoreButton"));
    ASSERT_TRUE(tap("RateClose"));
    ASSERT_TRUE(tap("RateButton"));
    EXPECT_EQ(starColours(m), "wwwww") << "opening the panel again starts from white stars";
    EXPECT_FALSE(shown("RateStoreButton"));
}

TEST_F(MainMenuTest, RatingOfflineClosesThePanelAndLeavesTheButtonEnabled)
{
    // Offline is forced for the whole visit, so the store touch finds no network. It must then
    // store no rating, or the button would be disabled without the store ever having opened.
    tf::Application::setForceOffline(true);
    visitedToday();
    open();
    ASSERT_TRUE(tap("RateButton"));
    ASSERT_TRUE(tap("Star5"));
    ASSERT_TRUE(tap("RateStoreButton"));
    EXPECT_FALSE(shown("RatePanel"));
    // Passes for a missing key as well as for any value other than 1.
    EXPECT_NE(tf::Prefs::getInt("Rated"), 1);
    EXPECT_TRUE(tf::Application::openedURLs().empty());
    EXPECT_NE(tools::AutopilotControls::touchable("RateButton"), nullptr);
}

TEST_F(MainMenuTest, ThanksOrTheStoreLinkDisableTheRateButtonForGood)
{
    for (const bool viaStore : {false, true}) {
        // Everything is renewed for the second pass. The "Rated" left by the first would disable
        // the button, and its record of opened links would upset the count.
        tf::Prefs::installInMemory();
        tf::Application::reset();
        tf::Application::setLaunchURLs(false);
        visitedToday();
        MainManager& m = open();
        ASSERT_TRUE(tap("RateButton"));
        ASSERT_TRUE(tap(viaStore ? "Star4" : "Star2"));
        ASSERT_TRUE(tap(viaStore ? "RateStoreButton" : "ThankYouButton"));
        EXPECT_EQ(tf::Prefs::getInt("Rated"), 1);
        EXPECT_FALSE(shown("RatePanel"));
        EXPECT_FALSE(m.rateEnabled->getComponent<tf::Button>()->interactable());
        if (viaStore) {
            ASSERT_EQ(tf::Application::openedURLs().size(), 1u);
            EXPECT_EQ(tf::Application::openedURLs()[0], menuData()->links.storePage);
        }
        // A new load has only the stored "Rated" to go by, so this shows that the disabling does
        // not depend on the first menu's state.
        open();
        EXPECT_EQ(tools::AutopilotControls::touchable("RateButton"), nullptr)
            << "the next visit keeps it disabled";
    }
}

TEST_F(MainMenuTest, OutsideLinksOpenOnlyWhenTheNetworkIsReachable)
{
    visitedToday();
    open();
    tf::Application::setForceOffline(true);
    ASSERT_TRUE(tap("MoreGamesButton"));
    ASSERT_TRUE(tap("PrivacyButton"));
    EXPECT_TRUE(tf::Application::openedURLs().empty());
    tf::Application::setForceOffline(false);
    // Lifting the forced state leaves the machine's real network in charge. Without one the links
    // cannot open, so the test is skipped here, after its offline half has been checked.
    if (tf::Application::internetReachability() == tf::Application::Reachability::NotReachable) {
        GTEST_SKIP() << "this machine has no network interface up";
    }
    ASSERT_TRUE(tap("MoreGamesButton"));
    ASSERT_TRUE(tap("PrivacyButton"));
    // The order counts too: the developer page was tapped first, then the privacy policy.
    const std::vector<std::string> want{menuData()->links.developerPage,
                                        menuData()->links.privacyPolicy};
    EXPECT_EQ(tf::Application::openedURLs(), want);
}

TEST_F(MainMenuTest, TheQuitPanelSwapsWithTheMainPanelAndQuits)
{
    visitedToday();
    open();
    ASSERT_TRUE(tap("QuitButton"));
    EXPECT_TRUE(shown("QuitPanel"));
    EXPECT_TRUE(shown("QuitDummyPanel"));
    EXPECT_FALSE(shown("MainPanel"));
    ASSERT_TRUE(tap("QuitNo"));
    EXPECT_FALSE(shown("QuitPanel"));
    EXPECT_TRUE(shown("MainPanel"));
    // Answering no must leave no request behind, as the flag is read once more after yes.
    EXPECT_FALSE(tf::Application::quitRequested());
    ASSERT_TRUE(tap("QuitButton"));
    ASSERT_TRUE(tap("QuitYes"));
    EXPECT_TRUE(tf::Application::quitRequested());
}

TEST_F(MainMenuTest, LosingFocusStopsTimeAndSoundUntilItComesBack)
{
    visitedToday();
    open();
    engine->setApplicationFocus(false);
    // One frame is run after each change of focus before time scale and sound are read.
    frames(1);
    EXPECT_EQ(tf::Time::timeScale(), 0.0f);
    EXPECT_TRUE(tf::AudioListener::paused());
    engine->setApplicationFocus(true);
    frames(1);
    EXPECT_EQ(tf::Time::timeScale(), 1.0f);
    EXPECT_FALSE(tf::AudioListener::paused());
}

// The menu walked panel by panel, each step naming where the promotion pictures go next.
TEST_F(MainMenuTest, EveryPanelChangeTellsThePromotionWhereTheMenuStands)
{
    using Spot = MainManager::PromotionSpot;
    visitedToday();
    MainManager& m = open();
    std::vector<Spot> told;
    // Attached after the load, so spots reported while the menu was being built are not recorded.
    m.onPromotionSpot = [&](Spot s) { told.push_back(s); };
    // The rows depend on their order: each step starts from the panel the one before it left open.
    // The lambdas capture nothing, which lets them convert to plain function pointers and take the
    // manager as an argument.
    const struct {
        void (*step)(MainManager&);
        Spot spot;
    } walk[] = {
        {[](MainManager& mm) { mm.startSubMethod(); }, Spot::Main},
        {[](MainManager& mm) { mm.openSettingPanel(); }, Spot::Settings},
        {[](MainManager& mm) { mm.closeSetting(); }, Spot::Main},
        {[](MainManager& mm) { mm.enableRatePanel(); }, Spot::Rate},
        {[](MainManager& mm) { mm.closeRatePanel(); }, Spot::Main},
        {[](MainManager& mm) { mm.openQuitPanel(); }, Spot::Quit},
        {[](MainManager& mm) { mm.closeQuitPanel(); }, Spot::Main},
        {[](MainManager& mm) { mm.openTankPanelPlay(); }, Spot::Stop},
        {[](MainManager& mm) { mm.closeTankSelection(); }, Spot::Main},
        {[](MainManager& mm) { mm.openTankPanel(); }, Spot::Stop},
        {[](MainManager& mm) { mm.selectTank(); }, Spot::ModeChoice},
        {[](MainManager& mm) { mm.openModePanel(); }, Spot::CampaignModes},
        {[](MainManager& mm) { mm.selectMode(0); }, Spot::Levels},
        {[](MainManager& mm) { mm.closeLevelPanel(); }, Spot::CampaignModes},
        {[](MainManager& mm) { mm.closeModePanel(); }, Spot::ModeChoice},
        {[](MainManager& mm) { mm.closeModePanelArcade(); }, Spot::Main},
        {[](MainManager& mm) { mm.playLevel(); }, Spot::Stop},
    };
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        told.clear();
        walk[i].step(m);
        // Stops the test before back() is called on an empty vector. A step may report several
        // spots on its way; only the last one, where the menu comes to rest, is compared.
        ASSERT_FALSE(told.empty()) << "step " << i;
        EXPECT_EQ(told.back(), walk[i].spot) << "step " << i;
    }
    told.clear();
    m.selectMode(2); // locked: nothing opens, so the pictures stay
    m.starClicked(2);
    EXPECT_TRUE(told.empty());
}

} // namespace
} // namespace game::test
