#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Texture.h"

namespace tf {
struct AsyncOperation;
class AudioSource;
class Image;
class Slider;
class Text;
} // namespace tf

namespace game {

// The main menu's one controller. Every button of the menu calls one of its operations: the
// settings, rating and quit panels and the outside links; the garage with its tanks and flags;
// the mode and level choice and the load of the chosen level. The menu hands the level to the
// battle only through the store ("OpenedLevel" and "Tank").
class MainManager : public tf::Component {
public:
    MainManager() = default;

    inline static tf::Ref<MainManager> instance;
    // 50 campaign levels and 20 arcade waves; read by the battle as well.
    inline static int totalLevels = 70;

    static constexpr float secondStageDelay = 0.2f;
    static constexpr float loadingWait = 4.0f;
    static constexpr float activationWait = 0.3f;
    static constexpr float heldLoadProgress = 0.9f;
    static constexpr int firstArcadeWave = 51;
    static constexpr int campaignLevels = 50;

    // Balance, click sound and the main panel.
    tf::Ref<tf::Text> coinsTxt;
    int currentCoins = 0;
    tf::Ref<tf::AudioSource> btnClickSound;
    tf::Ref<tf::GameObject> mainPanel;
    tf::Ref<tf::GameObject> mainAnimated;

    // Settings.
    tf::Ref<tf::GameObject> settingPanel;
    tf::Ref<tf::Slider> soundSlider;
    tf::Ref<tf::Slider> sfxSlider;
    tf::Ref<tf::Image> soundFillImg;
    tf::Ref<tf::Image> sfxFillImg;

    // Rating.
    tf::Ref<tf::GameObject> ratePanel;
    std::vector<tf::Ref<tf::Image>> stars;
    tf::Ref<tf::GameObject> thankuBtn;
    tf::Ref<tf::GameObject> rateBtn;
    tf::Ref<tf::GameObject> rateEnabled;

    // Quit.
    tf::Ref<tf::GameObject> quitPanel;
    tf::Ref<tf::GameObject> quitDummyPanel;
    std::vector<tf::Ref<tf::GameObject>> quitAnimated;

    // The outside addresses.
    std::string storePage;
    std::string developerPage;
    std::string privacyPolicyPage;

    // Garage.
    tf::Ref<tf::GameObject> tankPanel;
    tf::Ref<tf::GameObject> garage;
    tf::Ref<tf::GameObject> mainCamera;
    std::vector<tf::Ref<tf::GameObject>> tanks;
    std::vector<tf::Ref<tf::GameObject>> tankSpecs;
    std::vector<int> tankPrice;
    int tankIndex = 0;
    tf::Ref<tf::GameObject> selectBtn;
    tf::Ref<tf::GameObject> buyBtn;
    tf::Ref<tf::GameObject> priceInfo;
    tf::Ref<tf::Text> priceTxt;
    tf::Ref<tf::GameObject> nextTankbtn;
    tf::Ref<tf::GameObject> previousTankBtn;
    tf::Ref<tf::GameObject> coinsWarning;

    // Flags.
    tf::Ref<tf::GameObject> flagPanel;
    std::vector<tf::Ref<tf::GameObject>> currentFlag;
    std::vector<tf::TexturePtr> flagTexture;
    std::vector<tf::Ref<tf::GameObject>> flagLocks;
    int selectedFlag = 0;
    bool isFlagReward = false;

    // Modes and levels.
    tf::Ref<tf::GameObject> modePanelArcade;
    tf::Ref<tf::GameObject> modeDummyArcadePanel;
    std::vector<tf::Ref<tf::GameObject>> modeAnimatedArcade;
    tf::Ref<tf::GameObject> modePanel;
    tf::Ref<tf::GameObject> modeDummyPanel;
    std::vector<tf::Ref<tf::GameObject>> modeAnimated;
    std::vector<tf::Ref<tf::GameObject>> modeLocks;
    std::vector<tf::Ref<tf::GameObject>> modeFlare;
    int selectedMode = 0;
    tf::Ref<tf::GameObject> levelPanel;
    std::vector<tf::Ref<tf::GameObject>> levelSubPanel;
    tf::Ref<tf::GameObject> levelPlaybtn;
    tf::Ref<tf::Text> levelTitle;
    tf::Ref<tf::Text> levelDescription;
    std::vector<std::string> levelDescriptions;
    std::vector<tf::Ref<tf::GameObject>> levelbtns;
    std::vector<tf::Ref<tf::GameObject>> levelLocks;
    int a = 0;
    std::shared_ptr<tf::AsyncOperation> sync;
    tf::Ref<tf::GameObject> loadingCanvas;
    tf::Ref<tf::GameObject> loadingCamera;
    tf::Ref<tf::GameObject> coins;
    // The loading screen's bar (the time waited and the load, up to the activation) and the
    // name of the level it loads.
    tf::Ref<tf::Image> loadingBar;
    tf::Ref<tf::Text> loadingTitle;

    // Where the menu stands for the promotion pictures its panels carry. The cross-promotion
    // component maps each spot to its picture lists (Stop: no rotation); onPromotionSpot is
    // called with the spot each time a panel opens or closes. Unset: no promotion.
    enum class PromotionSpot {
        Main,
        Quit,
        Settings,
        Rate,
        Stop,
        ModeChoice,
        CampaignModes,
        Levels
    };
    std::function<void(PromotionSpot)> onPromotionSpot;

    void awake() override;
    void start() override;
    void onApplicationFocus(bool focused) override;

    void startSubMethod();
    void playButtnClickSound();

    // Settings.
    void initializeSetting();
    void setSetting();
    void openSettingPanel();
    void closeSetting();
    void soundOn();
    void sfxOn();

    // Rating.
    void enableRatePanel();
    void starClicked(int index);
    void setStarsUI(int index);
    void thankuClicked();
    void rateClicked();
    void closeRatePanel();
    void rateBtnStatus();

    // Quit and links.
    void openQuitPanel();
    void closeQuitPanel();
    void quitGame();
    void moreGamesLink();
    void privacyPolicy();

    // Garage.
    void openTankPanel();
    void openTankPanelPlay();
    void closeTankSelection();
    void nextTank();
    void previousTank();
    void setTankSpecs();
    void setTankUI();
    void setTank();
    void setTankTextures();
    void setNavigationButton();
    void selectTank();
    void buyTank();
    void closeCoinsWarning();

    // Flags.
    void openFlagPanel();
    void closeFlagPanel();
    void checkFlagStats();
    void selectFlag(int FlagNumber);
    void flagClicked(int index);
    void rewardflag();

    // Modes and levels.
    static int levelUnlockCondition(int index);
    void unlockLevels();
    void setModeFlare();
    void openModePanel();
    void closeModePanel();
    void closeModePanelArcade();
    void selectMode(int modeIndex);
    void activateLevelPanel(int index);
    void setLevelInfo(int index);
    void activeCurrentLevelAnim(int mode);
    void nextLevelPanel();
    void previousLevelPanel();
    void closeLevelPanel();
    void selectLevel(int levelNumber);
    void playLevel();
    void loading();

    static void resetStatics()
    {
        instance = {};
        totalLevels = 70;
    }

private:
    void openGarage();
    void hideGarage();
    void promote(PromotionSpot spot);
    tf::Sequence loadingSequence();
    int storedTankIndex() const;

    bool loadingLevel_ = false;

    inline static tf::StaticReset resetHook{&MainManager::resetStatics};
};

} // namespace game
