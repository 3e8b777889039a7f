/*
 * Checks the way of a shared picture from the request to the notice. share() puts up the caption
 * and leaves a capture pending; the tests play the runtime by calling tf::ScreenCapture::serve
 * with a callback that reports success or failure. A frame later the share has read the result,
 * taken the caption down and shown a notice. The environment decides the target folder, so the
 * fixture points it at a temporary one.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/services/ScreenshotShare.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ScreenshotShareTest : public tf::test::EngineFixture {
protected:
    ScreenshotShareTest()
        : folder(fs::temp_directory_path() / ("treadfall-pictures-" + std::to_string(getpid())))
    {
        // The folder must not exist at the start: the first test writes straight into it, which
        // works only if the share has created it. The process id in the name keeps runs side by
        // side apart.
        fs::remove_all(folder);
        setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
        // No opener is started, but the URLs are still recorded for the tests to compare.
        tf::Application::setLaunchURLs(false);
        tf::ScreenCapture::setAvailable(true);
    }
    ~ScreenshotShareTest() override
    {
        unsetenv("XDG_PICTURES_DIR");
        fs::remove_all(folder);
        tf::Application::reset();
        tf::ScreenCapture::reset();
    }

    fs::path folder;
};

// The share writes the frame that carries its caption into the pictures folder, names the
// file in a notice and hands it to the desktop's opener.
TEST_F(ScreenshotShareTest, SavesTheCaptionedFrameToThePicturesFolderAndSaysWhere)
{
    ScreenshotShare& share = ScreenshotShare::install();
    share.share("Level 3 cleared in Treadfall");
    ASSERT_TRUE(tf::ScreenCapture::pending());
    EXPECT_TRUE(share.captionBanner->activeSelf());
    EXPECT_EQ(share.captionText->text, "Level 3 cleared in Treadfall");
    std::string written;
    // What the runtime does after drawing the frame.
    tf::ScreenCapture::serve([&](const std::string& path, std::string&) {
        EXPECT_TRUE(share.captionBanner->activeSelf()) << "the caption is in the picture";
        written = path;
        std::ofstream(path) << "png";
        return true;
    });
    // The result is picked up in the next frame, so the banners change only after it.
    frames(1);
    EXPECT_EQ(fs::path(written).parent_path(), folder);
    EXPECT_TRUE(fs::exists(written));
    EXPECT_FALSE(share.captionBanner->activeSelf());
    ASSERT_TRUE(share.noticeBanner->activeSelf());
    EXPECT_EQ(share.noticeText->text, "Picture saved to " + written);
    EXPECT_EQ(tf::Application::openedURLs(), std::vector<std::string>{"file://" + written});
    // Half a second more than the notice's own time, so the check does not sit on the very edge.
    run(share.noticeSeconds + 0.5f);
    EXPECT_FALSE(share.noticeBanner->activeSelf());
}

TEST_F(ScreenshotShareTest, AFailedWriteOrNoScreenSaysSoAndKeepsNothing)
{
    ScreenshotShare& share = ScreenshotShare::install();
    share.share("Level 1 in Treadfall");
    tf::ScreenCapture::serve([](const std::string& path, std::string& error) {
        error = "cannot write " + path + ": the disk may be full";
        return false;
    });
    frames(1);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // callback's error text follows the prefix.
    EXPECT_EQ(share.noticeText->text.rfind("Cannot save the picture: cannot write ", 0), 0u);
    EXPECT_TRUE(tf::Application::openedURLs().empty());

    tf::ScreenCapture::setAvailable(false);
    share.share("Level 1 in Treadfall");
    EXPECT_FALSE(tf::ScreenCapture::pending());
    // Without a screen the refusal comes within share() itself, so no frame has to pass before the
    // notice is there.
    EXPECT_EQ(share.noticeText->text, "No picture: nothing is drawn in this run");
}

TEST_F(ScreenshotShareTest, AFreshNameNeverOverwritesAPicture)
{
    fs::create_directories(folder);
    const fs::path first = ScreenshotShare::freshName(folder);
    // freshName picks a name without creating the file, so the first one has to exist before a
    // second call can avoid it.
    std::ofstream(first) << "x";
    const fs::path second = ScreenshotShare::freshName(folder);
    EXPECT_NE(first, second);
    EXPECT_EQ(second.parent_path(), folder);
    EXPECT_EQ(ScreenshotShare::picturesFolder(), folder);
    unsetenv("XDG_PICTURES_DIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(ScreenshotShare::picturesFolder(), fs::path("/home/player/Pictures"));
    setenv("HOME", home.c_str(), 1);
}

// A relative pictures folder is made absolute before anything is written or opened.
TEST_F(ScreenshotShareTest, ARelativeFolderIsMadeAbsolute)
{
    const fs::path relative = "treadfall-relative-" + std::to_string(getpid());
    // Replaces the absolute folder set by the fixture; install() and share() come after it so that
    // they see the relative one.
    setenv("XDG_PICTURES_DIR", relative.c_str(), 1);
    ScreenshotShare& share = ScreenshotShare::install();
    share.share("Level 2 cleared in Treadfall");
    std::string written;
    tf::ScreenCapture::serve([&](const std::string& path, std::string&) {
        written = path;
        return true;
    });
    frames(1);
    EXPECT_TRUE(fs::path(written).is_absolute()) << written;
    EXPECT_EQ(fs::path(written).parent_path(), fs::absolute(relative));
    // The fixture's destructor removes its own folder, not this one.
    fs::remove_all(relative);
}

} // namespace
} // namespace game
