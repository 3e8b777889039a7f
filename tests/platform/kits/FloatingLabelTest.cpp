/*
 * Checks the bar that floats over an object: where it sits and faces, how its fill follows value,
 * when it is drawn and how its size follows the camera distance. The fixture places a tagged main
 * camera and one labelled enemy, and runs a frame so the label has taken its place. Tests then
 * change the enemy, the camera distance or the value, run frames and read the label's child
 * transforms or the renderer list. Drawing is judged by which mesh renderers are registered in
 * RenderWorld, not by pixels.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

class FloatingLabelTest : public EngineFixture {
protected:
    FloatingLabelTest() : enemy(createObject("E1"))
    {
        GameObject& cam = createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition(Vec3(-10, 8, -12));
        cam.transform().lookAt(Vec3(0, 2, 0));
        camera = &cam.addComponent<Camera>();
        enemy.transform().setPosition(Vec3(4, 0, 6));
        label = &FloatingLabel::attach(enemy, 3);
        frames(1);
    }

    // Looked up by path on each call, and null if the label has no such child.
    GameObject* fill() const
    {
        return label->transform().find("Bars/Fill")
                   ? &label->transform().find("Bars/Fill")->gameObject()
                   : nullptr;
    }

    // Counts the registered renderers named Fill, one for each label being drawn. The number
    // covers the whole scene, so 0 and 1 are meaningful only while the fixture's label is the only
    // one.
    static int renderedBars()
    {
        const auto& list = RenderWorld::current().meshRenderers();
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](MeshRenderer* r) {
            return r->gameObject().name() == "Fill";
        }));
    }

    GameObject& enemy;
    Camera* camera = nullptr;
    FloatingLabel* label = nullptr;
};

TEST_F(FloatingLabelTest, FloatsAboveItsObjectFacingTheCamera)
{
    enemy.transform().setPosition(Vec3(-3, 1, 9));
    frames(1);
    const Vec3 p = label->transform().position();
    // The label was attached with a height of 3, so above an enemy at y 1 it floats at y 4.
    EXPECT_NEAR(glm::distance(p, Vec3(-3, 4, 9)), 0.0f, 1e-4f);
    // The label looks the same way as the camera and not at the camera's position, so the bar
    // stays parallel to the screen.
    EXPECT_GT(glm::dot(label->transform().forward(), camera->transform().forward()), 0.9999f);
}

TEST_F(FloatingLabelTest, ValueWrittenEachFrameShrinksTheFillTowardsTheLeft)
{
    // value: fill width fraction and the fill's left end stays put.
    const float left = -label->width / 2;
    for (const float v : {1.0f, 0.6f, 0.25f, 0.0f}) {
        label->value = v;
        frames(1);
        const Transform& f = fill()->transform();
        // The scale never reaches zero: an empty bar keeps a width of 0.001.
        EXPECT_NEAR(f.localScale().x, std::max(label->width * v, 1e-3f), 1e-4f) << v;
        if (v > 0) {
            // The fill is scaled about its centre, so it must shift left as it shrinks. At 0.25
            // the centre lies at -0.375 of the width, and half the fill, 0.125, brings the left
            // end back to -0.5.
            EXPECT_NEAR(f.localPosition().x - f.localScale().x / 2, left, 1e-4f) << v;
        }
    }
    EXPECT_GT(FloatingLabel::colourFor(1).g, FloatingLabel::colourFor(1).r);
    EXPECT_GT(FloatingLabel::colourFor(0.1f).r, FloatingLabel::colourFor(0.1f).g);
}

TEST_F(FloatingLabelTest, DisabledOrDeactivatedLabelIsNotDrawn)
{
    EXPECT_EQ(renderedBars(), 1);
    // No frame runs between these switches, so the renderers must leave and rejoin the list within
    // the calls themselves.
    label->setEnabled(false);
    EXPECT_EQ(renderedBars(), 0);
    label->setEnabled(true);
    EXPECT_EQ(renderedBars(), 1);
    label->gameObject().setActive(false);
    EXPECT_EQ(renderedBars(), 0);
    label->gameObject().setActive(true);
    EXPECT_EQ(renderedBars(), 1);
}

// A destroyed enemy's bar shows empty for a moment, then goes with the tank; refilled (the
// slot's next tank) it is back.
TEST_F(FloatingLabelTest, AnEmptiedBarHidesAfterAMomentAndARefilledOneReturns)
{
    label->value = 0;
    // 0.2 s after emptying the bar is still up; the ten frames below bring it to 0.6 s, by when it
    // must be gone.
    frames(5, 0.04f);
    EXPECT_EQ(renderedBars(), 1) << "empty, still shown";
    frames(10, 0.04f);
    EXPECT_EQ(renderedBars(), 0) << "hidden";
    label->value = 1;
    frames(1);
    EXPECT_EQ(renderedBars(), 1);
}

// The bar keeps about one size on screen: nearer the camera it is made smaller in the world.
TEST_F(FloatingLabelTest, TheBarKeepsItsScreenSizeNearAndFar)
{
    const auto barsScale = [&] { return label->transform().find("Bars")->localScale().x; };
    enemy.transform().setPosition(camera->transform().position() +
                                  camera->transform().forward() * 14.0f);
    frames(1);
    const float near = barsScale();
    enemy.transform().setPosition(camera->transform().position() +
                                  camera->transform().forward() * 35.0f);
    frames(1);
    // The scale grows with the distance, here 35 / 14 = 2.5 times. The label floats 3 above the
    // enemy, so its own distances differ a little from 14 and 35, which the tolerance takes up.
    EXPECT_NEAR(barsScale() / near, 35.0f / 14.0f, 0.3f);
}

TEST_F(FloatingLabelTest, AllLabelsOfTheSceneAreFoundInactiveOnesToo)
{
    GameObject& e2 = createObject("E2");
    FloatingLabel& second = FloatingLabel::attach(e2);
    GameObject& hidden = createObject("E3");
    FloatingLabel& third = FloatingLabel::attach(hidden);
    hidden.setActive(false);
    frames(1);
    const auto all = FloatingLabel::findAll();
    // The fixture's own label is the third. Each is searched for, so the order of the list does
    // not matter.
    EXPECT_EQ(all.size(), 3u);
    for (FloatingLabel* l : {label, &second, &third}) {
        EXPECT_NE(std::find(all.begin(), all.end(), l), all.end());
    }
}

} // namespace
} // namespace tf::test
