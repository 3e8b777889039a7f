/*
 * Takes a captioned screenshot over several frames. share prepares the folder, shows the caption
 * and requests the capture; update polls until it is no longer pending, then finish takes the
 * result, hides the caption and reports through notify. capturing_ marks the time between request
 * and finish. install builds the canvas and hands its banners and texts to the component, which
 * uses them without null checks.
 */
#include "game/services/ScreenshotShare.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "game/level/Level_Manger.h"
#include "game/scenes/HudWidgets.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Over every scene's HUD and panels, under an ad on screen.
constexpr int kSortOrder = 150;
// Index in Level_Manger::AllPanels of the panel that makes captionNow say "cleared" while it is
// active.
constexpr std::size_t kCompletePanel = 2;

// Eight date digits, a hyphen and six time digits: fixed width, so names sort by time, and free of
// characters such as a colon that some file systems refuse.
std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

ScreenshotShare& ScreenshotShare::install()
{
    // awake fills instance, so later calls find the first component instead of building a second
    // canvas.
    if (ScreenshotShare* existing = instance.get()) {
        return *existing;
    }
    tf::GameObject& root = tf::createObject("ScreenshotShare");
    root.addComponent<tf::Canvas>().sortOrder = kSortOrder;
    const tf::Color band{0.07f, 0.09f, 0.11f, 0.8f};
    // Low in the middle, clear of the cards and of the promotion card in the corner, which it
    // once covered in the saved picture; the notice, high up, stays above the cards.
    tf::Image& caption = hud::image(root, "ShareCaption",
                                    {{0.5f, 1}, {520, 60}, {0, -24}, {0.5f, 1}}, band, 14);
    // Neither banner takes touches, so buttons underneath stay usable.
    caption.raycastTarget = false;
    tf::Text& captionText = hud::text(caption.gameObject(), "Text", {{0.5f, 0.5f}, {500, 52}}, "",
                                      28);
    caption.gameObject().setActive(false);
    tf::Image& notice = hud::image(root, "ShareNotice", {{0.5f, 0}, {760, 44}, {0, 92}, {0.5f, 0}},
                                   band, 12);
    notice.raycastTarget = false;
    tf::Text& noticeText = hud::text(notice.gameObject(), "Text", {{0.5f, 0.5f}, {740, 40}}, "", 20,
                                     false);
    notice.gameObject().setActive(false);
    ScreenshotShare& share = root.addComponent<ScreenshotShare>();
    // These references must be set before the first update, which reads noticeBanner
    // unconditionally.
    share.captionBanner = caption.gameObject();
    share.captionText = captionText;
    share.noticeBanner = notice.gameObject();
    share.noticeText = noticeText;
    tf::dontDestroyOnLoad(root);
    return share;
}

void ScreenshotShare::awake()
{
    instance = tf::Ref<ScreenshotShare>(this);
}

fs::path ScreenshotShare::picturesFolder()
{
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
        return xdg;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / "Pictures";
    }
    return fs::current_path();
}

fs::path ScreenshotShare::freshName(const fs::path& folder)
{
    const std::string stem = "treadfall-" + utcStamp();
    fs::path file = folder / (stem + ".png");
    std::error_code ec;
    // Two pictures within one second share a stamp, so the second gets "-2", the next "-3". If the
    // check itself fails, exists returns false and the loop ends with the name at hand.
    for (int n = 2; fs::exists(file, ec); ++n) {
        file = folder / (stem + "-" + std::to_string(n) + ".png");
    }
    return file;
}

std::string ScreenshotShare::captionNow()
{
    const Level_Manger* level = Level_Manger::instance.get();
    if (!level) {
        return "Treadfall";
    }
    // The size and null tests come first, so a scene with fewer panels or an empty entry reads as
    // not won.
    const bool won = kCompletePanel < level->AllPanels.size() && level->AllPanels[kCompletePanel] &&
                     level->AllPanels[kCompletePanel]->activeInHierarchy();
    const std::string n = std::to_string(level->openedLevel);
    return won ? "Level " + n + " cleared in Treadfall" : "Level " + n + " in Treadfall";
}

void ScreenshotShare::share(const std::string& caption)
{
    // Leaving here keeps the caption of the running capture from being changed before it is drawn.
    if (capturing_) {
        return;
    }
    if (!tf::ScreenCapture::available()) {
        notify("No picture: nothing is drawn in this run");
        return;
    }
    // Absolute, so the opener is never handed something that reads as an option.
    std::error_code ec;
    const fs::path folder = fs::absolute(picturesFolder(), ec);
    // One error code carries both steps: the folder is made only if the path resolved, and a
    // folder that already exists is no error.
    if (!ec) {
        fs::create_directories(folder, ec);
    }
    if (ec) {
        notify("Cannot save the picture: " + folder.string() + " cannot be made");
        return;
    }
    // The caption is drawn in the very frame that is captured.
    captionText->text = caption;
    captionBanner->setActive(true);
    // An earlier notice would otherwise appear in the saved picture.
    noticeBanner->setActive(false);
    tf::ScreenCapture::request(freshName(folder).string());
    capturing_ = true;
}

void ScreenshotShare::update()
{
    if (tf::Input::getKeyDown(SDLK_F12)) {
        share(captionNow());
    }
    // After F12 this test runs in the same update as the request, so it relies on a new request
    // counting as pending at once.
    if (capturing_ && !tf::ScreenCapture::pending()) {
        finish();
    }
    // Measured on the real clock, so the notice also runs out while the game clock is stopped.
    if (noticeBanner->activeSelf() && tf::Time::realtimeAsDouble() >= noticeUntil_) {
        noticeBanner->setActive(false);
    }
}

void ScreenshotShare::finish()
{
    // The flag and the caption are cleared before the result is looked at, so a failed or absent
    // result still leaves the next share possible.
    capturing_ = false;
    captionBanner->setActive(false);
    const std::optional<tf::ScreenCapture::Result> r = tf::ScreenCapture::take();
    if (!r) {
        return;
    }
    if (!r->ok) {
        notify("Cannot save the picture: " + r->error);
        return;
    }
    notify("Picture saved to " + r->path);
    tf::Application::openFile(r->path);
}

void ScreenshotShare::notify(const std::string& text)
{
    tf::EngineLog::write("[share] " + text);
    noticeText->text = text;
    noticeBanner->setActive(true);
    // A new notice replaces the old text and restarts the time: shown at 10 s with the default 4,
    // it goes at 14 s.
    noticeUntil_ = tf::Time::realtimeAsDouble() + noticeSeconds;
}

} // namespace game
