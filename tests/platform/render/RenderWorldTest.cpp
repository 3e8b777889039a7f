#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

using RenderWorldTest = test::EngineFixture;

bool listed(const MeshRenderer* r)
{
    const auto& all = RenderWorld::current().meshRenderers();
    return std::find(all.begin(), all.end(), r) != all.end();
}

// The renderer walks these lists every frame: nothing disabled, inactive or dead may stay.
TEST_F(RenderWorldTest, RenderersLeaveWhenDisabledDeactivatedOrDestroyed)
{
    GameObject& parent = createObject("parent");
    GameObject& child = parent.addChild("child");
    MeshRenderer& r = child.addComponent<MeshRenderer>(PrimitiveType::Box);
    EXPECT_TRUE(listed(&r));

    r.setEnabled(false);
    EXPECT_FALSE(listed(&r));
    r.setEnabled(true);
    EXPECT_TRUE(listed(&r));

    parent.setActive(false);
    EXPECT_FALSE(listed(&r));
    parent.setActive(true);
    EXPECT_TRUE(listed(&r));

    destroy(parent);
    frames(1);
    EXPECT_FALSE(listed(&r));
    EXPECT_TRUE(RenderWorld::current().meshRenderers().empty());
}

// Draws with equal keys keep the order their renderers joined in, as before a gap was closed.
TEST_F(RenderWorldTest, RenderersKeepTheOrderTheyJoinedInAsTheyLeaveAndComeBack)
{
    MeshRenderer& a = createObject("a").addComponent<MeshRenderer>(PrimitiveType::Box);
    MeshRenderer& b = createObject("b").addComponent<MeshRenderer>(PrimitiveType::Box);
    MeshRenderer& c = createObject("c").addComponent<MeshRenderer>(PrimitiveType::Box);
    using List = std::vector<MeshRenderer*>;
    EXPECT_EQ(RenderWorld::current().meshRenderers(), (List{&a, &b, &c}));
    b.setEnabled(false);
    EXPECT_EQ(RenderWorld::current().meshRenderers(), (List{&a, &c}));
    // Leaving and coming back before the list is read again puts it last, once.
    a.setEnabled(false);
    a.setEnabled(true);
    b.setEnabled(true);
    b.setEnabled(true);
    EXPECT_EQ(RenderWorld::current().meshRenderers(), (List{&c, &a, &b}));
    destroy(c.gameObject());
    frames(1);
    EXPECT_EQ(RenderWorld::current().meshRenderers(), (List{&a, &b}));
}

// Headless nothing reads the list, and a wreck shown and hidden every frame must not grow it.
TEST_F(RenderWorldTest, ARendererComingAndGoingEveryFrameDoesNotGrowTheList)
{
    MeshRenderer& r = createObject("r").addComponent<MeshRenderer>(PrimitiveType::Box);
    createObject("s").addComponent<MeshRenderer>(PrimitiveType::Box);
    for (int i = 0; i < 500; ++i) {
        r.setEnabled(false);
        r.setEnabled(true);
        frames(1);
    }
    EXPECT_LE(RenderWorld::current().meshRenderers().capacity(), 8u);
    EXPECT_EQ(RenderWorld::current().meshRenderers().size(), 2u);
}

TEST_F(RenderWorldTest, SunIsTheFirstEnabledLight)
{
    EXPECT_EQ(Light::sun(), nullptr);
    GameObject& a = createObject("a");
    a.transform().setEulerAngles(Vec3(90, 0, 0));
    Light& first = a.addComponent<Light>();
    Light& second = createObject("b").addComponent<Light>();
    EXPECT_EQ(Light::sun(), &first);
    EXPECT_NEAR(first.direction().y, -1, 1e-5f) << "pitched 90 degrees, the sun shines down";
    first.setEnabled(false);
    EXPECT_EQ(Light::sun(), &second);
}

} // namespace
} // namespace tf
