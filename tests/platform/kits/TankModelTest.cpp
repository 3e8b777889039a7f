/*
 * Checks the tank models built in code: that each silhouette has the parts other code reaches for
 * and an outline unlike the rest, and that the treads scroll with the ground each track covers.
 * Models are built under a fresh root object and examined through their mesh renderers, found by
 * name or by order. The scrolling test moves the root by hand between two frames and compares the
 * track textures' offsets before and after.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/kits/TankModel.h"
#include "platform/kits/TrackAnimator.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace tf {
namespace {

class TankModelTest : public test::EngineFixture {};

// The parts a tank needs (named as the gun and the game reach them), and an outline of its
// own per silhouette: no two give the same set of pieces.
TEST_F(TankModelTest, EverySilhouetteHasTheTanksPartsAndItsOwnOutline)
{
    // An outline is a bag of piece names with triangle counts, such as "Hull12". The inner
    // multiset keeps repeats, so two tanks that differ only in their number of equal wheels still
    // differ here.
    std::set<std::multiset<std::string>> outlines;
    for (int s = 0; s < kTankSilhouettes; ++s) {
        GameObject& root = createObject("Tank" + std::to_string(s));
        TankLook look;
        look.silhouette = s;
        const TankModel model = buildTankModel(root, look);
        ASSERT_TRUE(model.turret && model.barrel && model.muzzle && model.hull) << s;
        EXPECT_EQ(model.turret->name(), "Turret");
        EXPECT_EQ(model.barrel->parent(), model.turret);
        EXPECT_GT(model.muzzle->transform().position().z, model.turret->transform().position().z)
            << "the muzzle is ahead of the turret";
        const std::vector<MeshRenderer*> meshes = root.getComponentsInChildren<MeshRenderer>(true);
        ASSERT_FALSE(meshes.empty());
        // The order of the renderers is part of the contract: whoever takes the first one must get
        // the hull.
        EXPECT_EQ(&meshes.front()->gameObject(), model.hull) << "the hull's paint comes first";
        std::multiset<std::string> names;
        for (const MeshRenderer* m : meshes) {
            names.insert(m->gameObject().name() + std::to_string(m->mesh->triangleCount()));
        }
        // The insertion reports false when an equal outline is already in the set.
        EXPECT_TRUE(outlines.insert(names).second) << "silhouette " << s << " repeats another";
        EXPECT_GT(model.turretHeight, look.hullSize.y);
    }
}

struct RollCase {
    const char* what;
    Vec3 move;    // world displacement over the frame
    float yaw;    // degrees turned over the frame
    int leftSign; // how the left track's treads scroll: +1 forward, -1 back, 0 still
    int rightSign;
};

// The root starts at the origin facing +Z. Turning right by 6 degrees (0.105 rad) carries a track
// 1 unit left of the centre 0.105 forward and its opposite as far back, hence the opposed signs; a
// slide along x has no part along the tracks.
const RollCase rolls[] = {
    {"forward", {0, 0, 0.5f}, 0, 1, 1},
    {"reverse", {0, 0, -0.5f}, 0, -1, -1},
    {"turning right on the spot", {0, 0, 0}, 6, 1, -1},
    {"turning left on the spot", {0, 0, 0}, -6, -1, 1},
    {"sliding sideways", {0.5f, 0, 0}, 0, 0, 0},
};

TEST_F(TankModelTest, TracksScrollWithEachSidesTravel)
{
    for (const RollCase& c : rolls) {
        GameObject& root = createObject(c.what);
        buildTankModel(root, TankLook{});
        MeshRenderer* left = root.getComponentsInChildren<MeshRenderer>()[0];
        MeshRenderer* right = nullptr;
        for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>()) {
            if (m->gameObject().name() == "TrackLeft") {
                left = m;
            } else if (m->gameObject().name() == "TrackRight") {
                right = m;
            }
        }
        ASSERT_TRUE(left && right);
        // One frame at the starting pose comes first, so the move below is measured from it and
        // the offsets have a baseline.
        frames(1, 0.02f);
        const float l0 = left->material.textureOffset.y;
        const float r0 = right->material.textureOffset.y;
        root.transform().setPosition(c.move);
        root.transform().setEulerAngles(Vec3(0, c.yaw, 0));
        frames(1, 0.02f);
        // Changes within 0.0001 count as standing still, which keeps rounding from passing for a
        // scroll.
        const auto sign = [](float d) { return d > 1e-4f ? 1 : (d < -1e-4f ? -1 : 0); };
        EXPECT_EQ(sign(left->material.textureOffset.y - l0), c.leftSign) << c.what;
        EXPECT_EQ(sign(right->material.textureOffset.y - r0), c.rightSign) << c.what;
        destroy(root);
        frames(1, 0.02f);
    }
}

} // namespace
} // namespace tf
