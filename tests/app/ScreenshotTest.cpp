#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "app/DemoLayout.h"
#include "platform/core/Math.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string errors;
};

// Runs a shell command, returning its exit code and what it wrote to stderr.
RunResult run(const std::string& command, const fs::path& dir)
{
    const fs::path err = dir / "stderr.txt";
    const int status = std::system((command + " 2>" + err.string()).c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    r.errors = ss.str();
    return r;
}

class Image {
public:
    explicit Image(const fs::path& path)
    {
        unsigned char* data = stbi_load(path.c_str(), &w_, &h_, nullptr, 3);
        if (data) {
            px_.assign(data, data + static_cast<std::size_t>(w_) * h_ * 3);
            stbi_image_free(data);
        }
    }
    bool loaded() const { return !px_.empty(); }
    int width() const { return w_; }
    int height() const { return h_; }
    // Median of a 9 x 9 patch, so a passing snowflake does not decide the colour.
    Color patch(int cx, int cy) const
    {
        std::array<std::vector<float>, 3> ch;
        for (int y = cy - 4; y <= cy + 4; ++y) {
            for (int x = cx - 4; x <= cx + 4; ++x) {
                const auto i = (static_cast<std::size_t>(std::clamp(y, 0, h_ - 1)) * w_ +
                                static_cast<std::size_t>(std::clamp(x, 0, w_ - 1))) *
                               3;
                for (int c = 0; c < 3; ++c) {
                    ch[c].push_back(px_[i + c] / 255.0f);
                }
            }
        }
        for (auto& v : ch) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        }
        return {ch[0][ch[0].size() / 2], ch[1][ch[1].size() / 2], ch[2][ch[2].size() / 2], 1};
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> px_;
};

float distance(const Color& a, const Color& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Mode {
    const char* name;
    bool needsX;
    const char* command; // %s: the screenshot path
};

// The GL driver and D-Bus keep a few allocations to the end of the process; in sanitizer builds
// the child would fail on them, so its leak check is off (ours run in-process in other tests).
#define TF_CHILD_ENV "LSAN_OPTIONS=detect_leaks=0 "

// The same demo frame drawn in a window under a virtual X server and headless offscreen.
const Mode modes[] = {
    {"Windowed", true,
     TF_CHILD_ENV "xvfb-run -a -s '-screen 0 1280x720x24' " TF_TREADFALL_EXE
                  " --demo scene --prefs :memory: --fixed-dt 0.0166667 --frames 20 --screenshot "},
    {"Headless", false,
     TF_CHILD_ENV TF_TREADFALL_EXE
     " --headless --demo scene --prefs :memory: --frames 20 --screenshot "},
};

class DemoScreenshot : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tf-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(DemoScreenshot, ShowsSkyLitGroundAndTheButtonWhereTheLayoutPutsIt)
{
    ASSERT_TRUE(fs::exists(TF_TREADFALL_EXE)) << "build the treadfall target first";
    if (GetParam().needsX && run("xvfb-run -a true", dir).exitCode != 0) {
        GTEST_SKIP() << "no X server can be started (xvfb-run -a true failed)";
    }
    const fs::path shot = dir / "demo.png";
    const RunResult r = run(std::string(GetParam().command) + shot.string(), dir);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Image img(shot);
    ASSERT_TRUE(img.loaded()) << "no PNG at " << shot;
    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);

    // Sky at the top: between the gradient's horizon and zenith colours, blue leading.
    const Color top = Color::fromHex(0x5b8fd6), horizon = Color::fromHex(0xcfe3f5);
    const Color sky = img.patch(900, 10);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GE(sky.r, top.r - 0.05f);
    EXPECT_LE(sky.r, horizon.r + 0.05f);
    EXPECT_GE(sky.g, top.g - 0.05f);
    EXPECT_LE(sky.g, horizon.g + 0.05f);

    // Ground below, grey asphalt lit by the sun: well above what ambient light alone gives.
    const Color asphalt = Color::fromHex(demo::groundColor);
    const Color ground = img.patch(1100, 660);
    const float lum = (ground.r + ground.g + ground.b) / 3;
    const float ambientOnly = (asphalt.r + asphalt.g + asphalt.b) / 3 * 0.45f;
    EXPECT_GT(lum, 2 * ambientOnly) << "the ground is not lit";
    EXPECT_LT(lum, 0.6f);
    EXPECT_LT(std::max({ground.r, ground.g, ground.b}) - std::min({ground.r, ground.g, ground.b}),
              0.08f)
        << "asphalt should stay grey";

    // The button, left of its centred label, and the panel just outside it.
    const int bx = static_cast<int>(demo::panel.x + demo::button.x);
    const int by = static_cast<int>(demo::panel.y + demo::button.y + demo::button.h / 2);
    EXPECT_LT(distance(img.patch(bx + 16, by), Color::fromHex(demo::buttonColor)), 0.08f);
    EXPECT_GT(distance(img.patch(bx - 10, by), Color::fromHex(demo::buttonColor)), 0.3f);
    EXPECT_GT(distance(img.patch(bx + 16, by + static_cast<int>(demo::button.h)),
                       Color::fromHex(demo::buttonColor)),
              0.3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, DemoScreenshot, ::testing::ValuesIn(modes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenshotOption, UnwritablePathIsOneClearErrorAndAFailingExit)
{
    const fs::path dir = fs::temp_directory_path();
    const RunResult r = run(std::string(TF_TREADFALL_EXE) +
                                " --headless --prefs :memory: --screenshot /no/such/dir/x.png",
                            dir);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.errors.find("cannot write /no/such/dir/x.png"), std::string::npos) << r.errors;
}

} // namespace
} // namespace tf
