/*
 * Draws a battle offscreen, samples the player, enemy and pickup marks from the minimap in the
 * image, and checks that their colours stay distinct for normal sight and three simulated
 * colour-vision deficiencies. A sampled sRGB colour is made linear and passed through a vision
 * matrix by simulate, then deltaE converts it to Lab and measures distances there. The fixture
 * opens a hidden window first because the renderer and its target need the GL context; where none
 * can be had, the test is skipped.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Leak checking is switched off and on in matched pairs, and both macros expand to nothing when
// the address sanitizer macro is not defined.
#define TF_LEAK_CHECK_OFF() __lsan_disable()
#define TF_LEAK_CHECK_ON() __lsan_enable()
#else
#define TF_LEAK_CHECK_OFF()
#define TF_LEAK_CHECK_ON()
#endif

#include "game/scenes/GamePlaySceneFixture.h"
#include "game/scenes/MapMarks.h"
#include "game/scenes/PickupObjects.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace game::test {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using Rgb = std::array<float, 3>;
using Matrix = std::array<Rgb, 3>;

// Colour-vision deficiency simulations (Machado, Oliveira and Fernandes 2009, full severity),
// applied in linear RGB.
struct Vision {
    const char* name;
    // Each row gives one output channel as weights of the input red, green and blue. In the
    // protanopia red row the weights add up to about 1, so greys stay grey.
    Matrix m;
};
// The identity matrix has to stay first: the last check of the test uses entry 0 as normal sight.
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

float toLinear(float c)
{
    // Undoes the sRGB curve, straight near black and a power above: 0.5 becomes about 0.214. The
    // matrices are meant for linear values.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Rgb simulate(const Rgb& srgb, const Matrix& m)
{
    const Rgb lin{toLinear(srgb[0]), toLinear(srgb[1]), toLinear(srgb[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        // The weights can leave the range: pure green under protanopia gives red 1.0526, cut to 1,
        // and pure red gives blue -0.0039, raised to 0.
        out[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0f, 1.0f);
    }
    return out; // linear
}

// CIE L*a*b* of a linear RGB colour (D65).
Rgb lab(const Rgb& lin)
{
    // Dividing by the white point makes x, y and z all about 1 for white, which gives L* 100 with
    // a* and b* near 0.
    const float x = (0.4124f * lin[0] + 0.3576f * lin[1] + 0.1805f * lin[2]) / 0.95047f;
    const float y = 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
    const float z = (0.0193f * lin[0] + 0.1192f * lin[1] + 0.9505f * lin[2]) / 1.08883f;
    // The straight piece replaces the cube root near black, where its slope grows without limit;
    // at 0 it gives 16/116, so black has L* 0.
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIE 1976 colour difference: about 2.3 is just noticeable, 20 and more is a different colour.
float deltaE(const Rgb& a, const Rgb& b)
{
    const Rgb la = lab(a);
    const Rgb lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

struct Mark {
    std::string name;
    Rgb colour; // as drawn, sRGB
};

// The battle drawn offscreen, the minimap's marks read back from the image.
class MapMarksColourTest : public GamePlaySceneFixture {
protected:
    void SetUp() override
    {
        // The GL driver keeps allocations past its unloading.
        TF_LEAK_CHECK_OFF();
        tf::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = kWidth;
        wo.height = kHeight;
        std::string error;
        // The skip leaves SetUp at once, but gtest still calls TearDown, so leak checking is
        // switched back on.
        if (!window.open(wo, error)) {
            GTEST_SKIP() << "no GL context here: " << error;
        }
        ASSERT_TRUE(renderer.init(error)) << error;
        ASSERT_TRUE(target.resize(kWidth, kHeight));
        tf::Input::setWindowSize(kWidth, kHeight);
        // Adds the UI to the rendered image, laid out for the same size as the target.
        renderer.setOverlayHook(
            [](tf::DrawList2D& list) { tf::UiSystem::get().collect(list, kWidth, kHeight); });
    }
    void TearDown() override { TF_LEAK_CHECK_ON(); }

    std::vector<std::uint8_t> draw()
    {
        renderer.render(target.framebuffer(), kWidth, kHeight);
        return tf::readPixels(target.framebuffer(), kWidth, kHeight);
    }
    // The median of a 3 x 3 patch per channel, y from the top.
    static tf::Rect2D frameRect()
    {
        return findAny("MiniMapFrame")->getComponent<tf::RectTransform>()->screenRect();
    }
    // The centre must lie at least one pixel inside the image, since the nine reads are not
    // bounds-checked.
    static Rgb patch(const std::vector<std::uint8_t>& px, int cx, int cy)
    {
        Rgb out{};
        for (int c = 0; c < 3; ++c) {
            std::vector<int> v;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // The pixel rows run from the bottom up, so y 0 is row 719; each pixel takes
                    // four bytes, of which the first three are read.
                    const std::size_t row = std::size_t(kHeight - 1 - (cy + dy));
                    v.push_back(px[(row * kWidth + std::size_t(cx + dx)) * 4 + std::size_t(c)]);
                }
            }
            // Index 4 is the middle of nine sorted values, so a few stray pixels from a mark's
            // edge do not tint the result as an average would.
            std::nth_element(v.begin(), v.begin() + 4, v.end());
            out[std::size_t(c)] = float(v[4]) / 255.0f;
        }
        return out;
    }

    // Members are destroyed in reverse order, so the target and renderer go while the window still
    // exists.
    tf::Window window;
    tf::Renderer renderer;
    tf::RenderTarget target;
};

TEST_F(MapMarksColourTest, EnemyPlayerAndPickupMarksStayApartForEveryColourVision)
{
    Level_Manger& m = open(4);
    run(3); // past the loading cover
    const tf::Vec3 player = m.PlayerTank->transform().position();
    // An enemy and a pickup where the map shows them beside the player.
    tf::MapIcon* enemy = nullptr;
    for (tf::MapIcon* icon : tf::findObjectsOfType<tf::MapIcon>()) {
        // With several active dots the last one found is used; any of them would do.
        if (icon->shape == tf::MapIconShape::Dot && icon->isActiveAndEnabled()) {
            enemy = icon;
        }
    }
    ASSERT_NE(enemy, nullptr);
    // The enemy and the pickup go to opposite sides of the player, which keeps the three marks
    // apart on the map.
    enemy->transform().setPosition(player + tf::Vec3(14, 0, 8));
    tf::GameObject& pickups = tf::createObject("Pickups");
    tf::GameObject& pickup = buildPickup(pickups, "healthpickup", player + tf::Vec3(-14, 0, -8));
    pickup.setActive(true);
    frames(1);
    // The enemy may have moved during the frame, so it is put back and its icon updated by hand,
    // with no further frame before the drawing.
    enemy->transform().setPosition(player + tf::Vec3(14, 0, 8));
    enemy->lateUpdate();

    const std::vector<std::uint8_t> px = draw();
    const tf::Camera& map = *m.map->camera();
    const auto markAt = [&](const std::string& name, const tf::MapIcon& icon) {
        const tf::Vec3 at = map.worldToScreenPoint(icon.marker()->transform().position(), kWidth,
                                                   kHeight);
        EXPECT_TRUE(frameRect().x < at.x && at.x < frameRect().x + frameRect().w &&
                    frameRect().y < at.y && at.y < frameRect().y + frameRect().h)
            << "the " << name << " mark is on the map";
        // A failed EXPECT does not stop the test, so the clamp keeps the 3 x 3 patch inside the
        // image even for a mark that is off screen.
        return Mark{name, patch(px, std::clamp(int(at.x), 1, kWidth - 2),
                                std::clamp(int(at.y), 1, kHeight - 2))};
    };
    const tf::MapIcon& playerIcon = *tf::MapIcon::findOn(*m.PlayerTank);
    const std::vector<Mark> marks{markAt("player", playerIcon), markAt("enemy", *enemy),
                                  markAt("pickup", *tf::MapIcon::findOn(pickup))};
    // The map's ground, between the player and the frame's corner.
    const tf::Rect2D frame = frameRect();
    // A fifth in from the left and four fifths down: in a 200 x 200 frame, 40 right and 160 below
    // its top left corner.
    const Mark ground{"ground",
                      patch(px, int(frame.x + frame.w * 0.2f), int(frame.y + frame.h * 0.8f))};

    for (const Vision& v : kVisions) {
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Rgb a = simulate(marks[i].colour, v.m);
            EXPECT_GE(deltaE(a, simulate(ground.colour, v.m)), 15)
                << v.name << ": the " << marks[i].name << " mark against the map";
            // Starting at i + 1 compares each pair once: three marks make three pairs for each
            // kind of vision.
            for (std::size_t j = i + 1; j < marks.size(); ++j) {
                EXPECT_GE(deltaE(a, simulate(marks[j].colour, v.m)), 20)
                    << v.name << ": " << marks[i].name << " against " << marks[j].name;
            }
        }
    }
    // What was read is the marks, not what lies around them.
    const Rgb normal = simulate(marks[1].colour, kVisions[0].m);
    // Had the patches missed the marks, other pixels could still pass the distance checks. Both
    // colours go through simulate with the identity matrix because lab expects linear values.
    EXPECT_LT(deltaE(normal, simulate({mapMarks::kEnemy.r, mapMarks::kEnemy.g, mapMarks::kEnemy.b},
                                      kVisions[0].m)),
              25)
        << "the enemy mark is drawn in its colour";
}

} // namespace
} // namespace game::test
