#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"

namespace tf {
class GameObject;
class Text;
} // namespace tf

namespace game {

// Shares a picture of the game: the share button of the level-complete panel, or F12 anywhere,
// writes the view with a caption ("Level 3 cleared in Treadfall") drawn across it as a PNG to
// the player's pictures folder, says where in a notice and opens it with the desktop's opener
// when there is one (a headless run only logs the path). Persistent across scenes.
class ScreenshotShare : public tf::Component {
public:
    ScreenshotShare() = default;

    inline static tf::Ref<ScreenshotShare> instance;
    // Real seconds the notice stays up.
    float noticeSeconds = 4;

    // The component on its own persistent canvas; created once.
    static ScreenshotShare& install();

    // $XDG_PICTURES_DIR, else ~/Pictures (else the working directory).
    static std::filesystem::path picturesFolder();
    // A file name in folder that does not exist yet, by the UTC time.
    static std::filesystem::path freshName(const std::filesystem::path& folder);

    void awake() override;
    void update() override;

    // Captures the next frame with caption across it; a request while one runs is ignored.
    void share(const std::string& caption);
    // What the view shows now, as the caption F12 uses.
    static std::string captionNow();

    tf::Ref<tf::GameObject> captionBanner;
    tf::Ref<tf::Text> captionText;
    tf::Ref<tf::GameObject> noticeBanner;
    tf::Ref<tf::Text> noticeText;

    static void resetStatics() { instance = {}; }

private:
    void finish();
    void notify(const std::string& text);

    bool capturing_ = false;
    double noticeUntil_ = 0;
    inline static tf::StaticReset resetHook{&ScreenshotShare::resetStatics};
};

} // namespace game
