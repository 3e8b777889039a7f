/*
 * Tests the overhead map as a player would meet it: an orthographic camera that follows the tank,
 * looks straight down and draws into a rectangle of the HUD. The fixture adds the map, its view
 * rectangle, an arrow icon on the tank and a second icon on an enemy. The tests then move, hide,
 * destroy or deactivate these and look at two results, the list of icons the map reports as drawn
 * and the renderers present in the render world. Changes to objects and icons are followed by a
 * frame before they are checked.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/MapIcon.h"
#include "platform/kits/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include "KitFixture.h"

namespace tf::test {
namespace {

class MiniMapTest : public KitFixture {
protected:
    MiniMapTest()
    {
        GameObject& mapObj = createObject("MiniMap");
        map = &mapObj.addComponent<MiniMap>();
        map->target = Ref<GameObject>(*tank.root);
        GameObject& hud = createObject("MapHUD");
        hud.addComponent<Canvas>();
        GameObject& rect = hud.addChild("View");
        auto& rt = rect.addComponent<RectTransform>();
        // Anchored to the top right corner with its centre 120 in from both edges, so the 200-unit
        // square spans x 1060 to 1260 and y 20 to 220 on the 1280 x 720 screen.
        rt.place(Vec2(1, 0), Vec2(200, 200), Vec2(-120, 120));
        map->viewRect = Ref<RectTransform>(rt);
        player = &tank.root->addComponent<MapIcon>(Color{0.2f, 0.9f, 0.3f, 1}, MapIconShape::Arrow);
        enemy = &makeEnemy("Enemy", Vec3(10, 0, 12));
        frames(2);
    }

    // The icon goes on a child, not on the enemy itself, so lookups that start at the enemy have
    // to search below it.
    GameObject& makeEnemy(const std::string& name, const Vec3& at)
    {
        GameObject& e = createObject(name);
        e.transform().setPosition(at);
        GameObject& body = e.addChild("Body");
        body.addComponent<MapIcon>();
        return e;
    }

    // Matches a renderer by the root of its object, so this holds only for a marker that is itself
    // a root, not one parented under its icon's object. A null marker counts as not rendered.
    static bool rendered(const GameObject* marker)
    {
        const auto& list = RenderWorld::current().meshRenderers();
        return marker && std::any_of(list.begin(), list.end(), [marker](MeshRenderer* r) {
                   return &r->gameObject().root() == marker;
               });
    }

    bool drawn(const MapIcon* icon) const
    {
        const auto icons = map->drawnIcons();
        return std::find(icons.begin(), icons.end(), icon) != icons.end();
    }

    MiniMap* map = nullptr;
    MapIcon* player = nullptr;
    GameObject* enemy = nullptr;
};

TEST_F(MiniMapTest, LooksDownOnItsTargetIntoTheHudRect)
{
    tank.root->transform().setPosition(Vec3(30, 0.05f, -20));
    frames(1);
    const Camera& cam = *map->camera();
    EXPECT_TRUE(cam.orthographic);
    const Vec3 p = map->transform().position();
    EXPECT_NEAR(p.x, tank.root->transform().position().x, 0.5f);
    EXPECT_NEAR(p.z, tank.root->transform().position().z, 0.5f);
    EXPECT_GT(glm::dot(map->transform().forward(), Vec3(0, -1, 0)), 0.999f);
    // 200 x 200 canvas units, 20 from the right and top edges of 1280 x 720; the viewport's
    // origin is at the bottom.
    EXPECT_NEAR(cam.rect.x, (1280.0f - 220) / 1280, 1e-3f);
    EXPECT_NEAR(cam.rect.y, (720.0f - 220) / 720, 1e-3f);
    EXPECT_NEAR(cam.rect.w, 200.0f / 1280, 1e-3f);
    EXPECT_NEAR(cam.rect.h, 200.0f / 720, 1e-3f);
}

TEST_F(MiniMapTest, MarkersShowOnlyOnTheMap)
{
    // Turns the layer index into the one-bit mask that draws() is asked about.
    const std::uint32_t bit = 1u << KitPrefabs::mapLayer;
    EXPECT_TRUE(map->camera()->draws(bit));
    EXPECT_FALSE(chase->viewCamera()->draws(bit));
    EXPECT_FALSE(tank.gunSight->getComponent<Camera>()->draws(bit));
    EXPECT_TRUE(drawn(player));
    EXPECT_TRUE(drawn(MapIcon::findOn(*enemy).get()));
}

TEST_F(MiniMapTest, FirstIconOnOrBelowAnObjectIsFound)
{
    EXPECT_EQ(MapIcon::findOn(*enemy).get(), enemy->children()[0]->getComponent<MapIcon>().get());
    EXPECT_EQ(MapIcon::findOn(*tank.root).get(), player);
    EXPECT_FALSE(MapIcon::findOn(chase->gameObject()));
}

TEST_F(MiniMapTest, HiddenIconIsNotDrawnUntilShownAgain)
{
    MapIcon& icon = *MapIcon::findOn(*enemy);
    icon.hide();
    frames(1);
    EXPECT_FALSE(drawn(&icon));
    EXPECT_FALSE(rendered(icon.marker()));
    icon.show();
    frames(1);
    EXPECT_TRUE(drawn(&icon));
    EXPECT_TRUE(rendered(icon.marker()));
}

TEST_F(MiniMapTest, DestroyedIconIsGone)
{
    Ref<MapIcon> icon = MapIcon::findOn(*enemy);
    // Weak references taken before the destruction turn false afterwards; a raw pointer could not
    // be tested for that.
    Ref<GameObject> marker(icon->marker());
    icon->destroyIcon();
    frames(1);
    EXPECT_FALSE(icon);
    EXPECT_FALSE(marker);
    EXPECT_FALSE(MapIcon::findOn(*enemy));
    EXPECT_EQ(map->drawnIcons(), std::vector<MapIcon*>{player});
}

TEST_F(MiniMapTest, IconsOutOfViewOrOnInactiveObjectsAreNotDrawn)
{
    GameObject& far = makeEnemy("Far", Vec3(400, 0, 0));
    frames(1);
    EXPECT_FALSE(drawn(MapIcon::findOn(far).get()));
    enemy->setActive(false);
    frames(1);
    EXPECT_FALSE(drawn(MapIcon::findOn(*enemy).get()));
    // The lookup still finds the icon while its object is inactive, so the icon is kept and comes
    // back on reactivation.
    EXPECT_FALSE(rendered(MapIcon::findOn(*enemy)->marker()));
    enemy->setActive(true);
    frames(1);
    EXPECT_TRUE(drawn(MapIcon::findOn(*enemy).get()));
}

TEST_F(MiniMapTest, DisabledMapDrawsNothing)
{
    // No frame runs between the switch and the checks: both the camera and the icon list must
    // follow at once.
    map->setEnabled(false);
    EXPECT_FALSE(map->camera()->enabled());
    EXPECT_TRUE(map->drawnIcons().empty());
    map->setEnabled(true);
    EXPECT_FALSE(map->drawnIcons().empty());
}

TEST_F(MiniMapTest, PlayerArrowPointsAlongTheTankHeading)
{
    // A yaw of 90 turns +Z to +X, hence a forward x of 1.
    tank.root->transform().setRotation(quatFromEuler(Vec3(0, 90, 0)));
    frames(1);
    const Vec3 f = player->marker()->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    EXPECT_NEAR(player->marker()->transform().position().y,
                tank.root->transform().position().y + player->height, 1e-3f);
}

} // namespace
} // namespace tf::test
