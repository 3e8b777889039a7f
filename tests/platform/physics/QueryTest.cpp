/*
 * Checks the physics world's queries against small scenes whose distances can be worked out by
 * hand: ray casts, sphere overlaps, the list of static colliders, and the shapes handed to baking.
 * Many tests query right after changing an object, without a step, since a query first syncs the
 * world with the scene unless a held view is open. Others step first, to see which colliders were
 * let into the world and what was logged. The last tests cover scene unloading and the poses drawn
 * between fixed steps.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/EngineLog.h"
#include "platform/core/RenderPose.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace tf::test {
namespace {

using QueryTest = PhysicsFixture;

// Compares addresses, so it finds this very collider and not one of equal shape.
bool contains(const std::vector<Collider*>& v, const Collider* c)
{
    return std::find(v.begin(), v.end(), c) != v.end();
}

TEST_F(QueryTest, RaycastReportsTheNearestSolidHit)
{
    // Boxes are 1 unit wide unless sized, so the near face lies half a unit before the centre: 4.5
    // here, 9.5 for "Far" and 1.5 for "Zone".
    GameObject& near = box("Near", Vec3(0, 0, 5));
    GameObject& far = box("Far", Vec3(0, 0, 10));
    GameObject& zone = box("Zone", Vec3(0, 0, 2));
    zone.getComponent<BoxCollider>()->setTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider, near.getComponent<BoxCollider>().get());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    // With triggers counted, "Zone" is nearer than "Near" and takes the hit; the call above passed
    // through it.
    ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, zone.getComponent<BoxCollider>().get());

    // Three misses: a range of 4 ends short of the face at 4.5, nothing stands behind the origin,
    // and a direction of zero length gives no hit.
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0, 0, 1), 4, hit));
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0, 0, -1), 100, hit));
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0), 100, hit));

    // The trigger is left out here as well, which leaves two hits, nearest first.
    const std::vector<RaycastHit> all = world().raycastAll(Vec3(0), Vec3(0, 0, 1), 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, far.getComponent<BoxCollider>().get());
}

// Inside a held view the world stays as the view's first query synced it; once the view
// closes, queries see the scene again.
TEST_F(QueryTest, AHeldViewKeepsTheWorldOfItsFirstQuery)
{
    GameObject& wall = box("Wall", Vec3(0, 0, 5));
    RaycastHit hit;
    {
        // Opening the view does not sync by itself. The wall moves from 5 to 8 afterwards, and the
        // first query still sees it there, with its face at 7.5.
        const PhysicsWorld::HeldView view(world());
        wall.transform().setPosition(Vec3(0, 0, 8));
        ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));
        EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "synced by the first query";
        wall.transform().setPosition(Vec3(0, 0, 20));
        {
            // The inner view must neither sync again nor, when it closes, release the outer one.
            // Either would show the wall at 20, a distance of 19.5.
            const PhysicsWorld::HeldView inner(world());
            ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));
            EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "nested";
        }
        ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));
        EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "still held";
    }
    ASSERT_TRUE(world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f) << "released";
}

// A sync looks only at colliders that moved or changed since the last one, unless the scene's
// structure changed: every kind of change in between must still reach the world.
TEST_F(QueryTest, QueriesSeeEveryChangeSinceTheLastSync)
{
    GameObject& rig = createObject("Rig");
    GameObject& wall = rig.addChild("Wall");
    wall.transform().setPosition(Vec3(0, 0, 5));
    auto& collider = wall.addComponent<BoxCollider>(Vec3(1));
    // A backstop: whenever the wall is out of the ray's way, the nearest hit becomes this box's
    // face at 29.5.
    box("Post", Vec3(0, 0, 30));
    // A miss gives -1, which none of the expected distances can be mistaken for.
    const auto nearest = [&] {
        RaycastHit hit;
        return world().raycast(Vec3(0), Vec3(0, 0, 1), 100, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(nearest(), 4.5f, 1e-3f);

    // The wall keeps its local z of 5, so it now stands at 3 + 5 = 8 and its face at 7.5.
    rig.transform().setPosition(Vec3(0, 0, 3)); // a parent moves
    EXPECT_NEAR(nearest(), 7.5f, 1e-3f);
    rig.transform().setPosition(Vec3(0, 0, 4)); // twice, with nothing read in between
    rig.transform().setPosition(Vec3(0, 0, 5));
    EXPECT_NEAR(nearest(), 9.5f, 1e-3f);
    // The centre stays at 10 while half the depth grows from 0.5 to 1.5, which brings the face to
    // 8.5.
    collider.setSize(Vec3(3)); // the shape alone
    EXPECT_NEAR(nearest(), 8.5f, 1e-3f);
    collider.setTrigger(true); // the kind alone
    EXPECT_NEAR(nearest(), 29.5f, 1e-3f);
    collider.setTrigger(false);
    EXPECT_NEAR(nearest(), 8.5f, 1e-3f);
    // This sets the world position. With the rig at 5 the wall's local z becomes 1, and the
    // distances below build on that: the face is at 6 - 1.5 = 4.5.
    wall.transform().setPosition(Vec3(0, 0, 6)); // itself
    EXPECT_NEAR(nearest(), 4.5f, 1e-3f);

    rig.setActive(false);
    rig.transform().setPosition(Vec3(0, 0, 7)); // moved while out of the world
    EXPECT_NEAR(nearest(), 29.5f, 1e-3f);
    rig.setActive(true);
    // The move made while inactive has to count: 7 + 1 - 1.5 = 6.5.
    EXPECT_NEAR(nearest(), 6.5f, 1e-3f);

    GameObject& other = createObject("Other");
    other.transform().setPosition(Vec3(0, 0, 10));
    // The local z of 1 now adds to the new parent's 10, so the face is at 11 - 1.5 = 9.5. Moving
    // that parent to 2 then gives 1.5, which shows that the wall follows it and no longer the rig.
    wall.setParent(&other, false); // keeps its local place, now under another parent
    EXPECT_NEAR(nearest(), 9.5f, 1e-3f);
    other.transform().setPosition(Vec3(0, 0, 2));
    EXPECT_NEAR(nearest(), 1.5f, 1e-3f);
}

TEST_F(QueryTest, RaycastNamesTheChildColliderOfABody)
{
    Rigidbody& tank = ball("Tank", Vec3(0), 0.5f);
    GameObject& turret = tank.gameObject().addChild("Turret");
    turret.transform().setLocalPosition(Vec3(0, 2, 0));
    auto& turretBox = turret.addComponent<BoxCollider>(Vec3(1));
    RaycastHit hit;
    // At y = 2 the ray passes well above the ball's radius of 0.5 and can meet only the turret.
    // The turret has no Rigidbody of its own, so the hit has to report the one on its parent.
    ASSERT_TRUE(world().raycast(Vec3(-5, 2, 0), Vec3(1, 0, 0), 10, hit));
    EXPECT_EQ(hit.collider, &turretBox);
    EXPECT_EQ(hit.rigidbody, &tank);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
}

// raycastFirst must stop where a walk of raycastAll's list stops: nearest first, ties to the
// collider added first, whatever order Bullet reports them in, body parts included.
TEST_F(QueryTest, FirstAcceptedHitIsTheOneAWalkOfAllHitsFinds)
{
    // Along the ray the faces lie at 2.5 for the ball, 4.5 for "Hatch", 8.5 for both "Late" and
    // "Early", and 19.5 for "Far".
    Rigidbody& tank = ball("Tank", Vec3(0, 0, 3), 0.5f);
    GameObject& hatch = tank.gameObject().addChild("Hatch");
    hatch.transform().setLocalPosition(Vec3(0, 0, 2));
    hatch.addComponent<BoxCollider>(Vec3(1));
    box("Late", Vec3(0, 0, 9));
    box("Early", Vec3(0, 0, 9)); // the same face, added after "Late"
    box("Far", Vec3(0, 0, 20));

    struct Case {
        std::vector<std::string> skipped; // hits under objects of these names do not count
        const char* first;                // the object the first counted hit belongs to
    };
    const Case cases[] = {{{}, "Tank"},
                          {{"Tank"}, "Late"},
                          {{"Tank", "Late"}, "Early"},
                          {{"Tank", "Late", "Early"}, "Far"},
                          {{"Far"}, "Tank"}};
    for (const Case& c : cases) {
        const auto counts = [&](const RaycastHit& h) {
            // Climbs through the parents, so skipping "Tank" also skips its "Hatch"; otherwise the
            // second case would stop at 4.5 and not at "Late".
            for (const GameObject* o = &h.collider->gameObject(); o; o = o->parent()) {
                if (std::find(c.skipped.begin(), c.skipped.end(), o->name()) != c.skipped.end()) {
                    return false;
                }
            }
            return true;
        };
        const RaycastHit* walked = nullptr;
        // The reference answer: take the sorted list and stop at the first hit that counts. The
        // pointer kept from it stays valid because the list outlives the checks below.
        const std::vector<RaycastHit> all = world().raycastAll(Vec3(0), Vec3(0, 0, 1), 100);
        for (const RaycastHit& h : all) {
            if (counts(h)) {
                walked = &h;
                break;
            }
        }
        RaycastHit first;
        const bool found = world().raycastFirst(Vec3(0), Vec3(0, 0, 1), 100, first, counts);
        ASSERT_TRUE(found && walked) << c.first;
        EXPECT_EQ(first.collider, walked->collider) << c.first;
        EXPECT_EQ(first.rigidbody, walked->rigidbody) << c.first;
        // Compared exactly, without a tolerance: both calls have to arrive at the same number for
        // the same hit.
        EXPECT_EQ(first.distance, walked->distance) << c.first;
        // The table names root objects, so a hit on a child part is traced up to its root before
        // the names are compared.
        const GameObject* top = &first.collider->gameObject();
        while (top->parent()) {
            top = top->parent();
        }
        EXPECT_EQ(top->name(), c.first) << c.first;
    }
    // When the callback turns down every hit, the call reports a miss.
    RaycastHit none;
    EXPECT_FALSE(world().raycastFirst(Vec3(0), Vec3(0, 0, 1), 100, none,
                                      [](const RaycastHit&) { return false; }));
}

TEST_F(QueryTest, OverlapSphereFindsCollidersWithinTheRadius)
{
    // Unit boxes at growing distance from the query centre; radius 5 reaches boxes whose near
    // face is within 5 units.
    struct Case {
        float x;
        bool found;
    };
    // The edge lies between 5.4 and 5.6: their near faces are at 4.9 and 5.1, on either side of
    // the radius. The box at 0 surrounds the query centre and must be found too.
    const Case cases[] = {{0, true}, {3, true}, {5.4f, true}, {5.6f, false}, {9, false}};
    std::vector<Collider*> colliders;
    for (const Case& c : cases) {
        colliders.push_back(box("Box", Vec3(c.x, 0, 0)).getComponent<BoxCollider>().get());
    }
    // A collider on a body counts like a static one; this ball's nearest point is 3.5 from the
    // centre.
    Rigidbody& body = ball("Body", Vec3(0, 4, 0), 0.5f);
    const std::vector<Collider*> found = world().overlapSphere(Vec3(0), 5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(contains(found, colliders[i]), cases[i].found) << "box at " << cases[i].x;
    }
    EXPECT_TRUE(contains(found, body.getComponent<SphereCollider>().get()));
    EXPECT_TRUE(world().overlapSphere(Vec3(100), 5).empty());
}

TEST_F(QueryTest, StaticCollidersAreTheLevelGeometry)
{
    GameObject& wall = box("Wall", Vec3(0));
    // Each of the next three is left out for a different reason: a trigger, a collider on a
    // Rigidbody, and an inactive object.
    box("Zone", Vec3(3, 0, 0)).getComponent<BoxCollider>()->setTrigger(true);
    ball("Ball", Vec3(6, 0, 0));
    box("Hidden", Vec3(9, 0, 0)).setActive(false);
    const std::vector<Collider*> statics = world().staticColliders();
    ASSERT_EQ(statics.size(), 1u);
    EXPECT_EQ(statics[0], wall.getComponent<BoxCollider>().get());

    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    statics[0]->appendWorldTriangles(vertices, indices);
    // A box has six faces of two triangles each: 12 triangles with three indices apiece.
    EXPECT_EQ(indices.size(), 36u);
    const Bounds b = statics[0]->worldBounds();
    EXPECT_EQ(b.min, Vec3(-0.5f));
    EXPECT_EQ(b.max, Vec3(0.5f));
}

TEST_F(QueryTest, WorldShapesMatchWhatTheBodiesCollideWith)
{
    // Bounds of each shape as baking sees it, against a ray cast straight down on its top.
    GameObject& cap = createObject("Capsule");
    cap.transform().setPosition(Vec3(0, 1, 0));
    // The height of 3 includes the round caps, so the top is at 1 + 1.5 = 2.5.
    cap.addComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleAxis::Y);
    GameObject& sphere = createObject("Sphere");
    sphere.transform().setPosition(Vec3(5, 0, 0));
    // The scale doubles the radius of 0.5, which puts the top at 1.
    sphere.transform().setLocalScale(Vec3(2));
    sphere.addComponent<SphereCollider>(0.5f);
    GameObject& ramp = createObject("Ramp");
    ramp.transform().setPosition(Vec3(10, 0, 0));
    // A single triangle rising from y = 0 at local x = -1 to y = 2 at local x = 1.
    ramp.addComponent<MeshCollider>(std::vector<Vec3>{{-1, 0, -1}, {1, 2, -1}, {1, 2, 1}},
                                    std::vector<std::uint32_t>{0, 1, 2});
    const struct {
        GameObject* obj;
        float top;
        Vec3 rayX;
    } cases[] = {{&cap, 2.5f, Vec3(0)}, {&sphere, 1, Vec3(5, 0, 0)}, {&ramp, 2, Vec3(10.9f, 0, 0)}};
    for (const auto& c : cases) {
        const Collider& col = *c.obj->getComponent<Collider>();
        EXPECT_NEAR(col.worldBounds().max.y, c.top, 1e-4f) << c.obj->name();
        RaycastHit hit;
        ASSERT_TRUE(world().raycast(c.rayX + Vec3(0, 10, 0.1f), Vec3(0, -1, 0), 20, hit))
            << c.obj->name();
        EXPECT_EQ(hit.collider, &col);
        // The ramp is left out because its ray comes down at x = 10.9, just short of the top edge
        // at 11, where the slope is only 1.9 high.
        if (c.obj != &ramp) {
            EXPECT_NEAR(hit.point.y, c.top, 0.01f) << c.obj->name();
        }
    }
}

// Degenerate geometry is refused with one log line naming the object; the rest loads.
TEST_F(QueryTest, DegenerateShapesAreRefusedByName)
{
    const struct {
        const char* name;
        void (*add)(GameObject&);
    } cases[] = {
        {"FlatBox", [](GameObject& o) { o.addComponent<BoxCollider>(Vec3(1, 0, 1)); }},
        {"EmptyMesh", [](GameObject& o) { o.addComponent<MeshCollider>(); }},
        {"BrokenMesh",
         [](GameObject& o) {
             // Index 5 points past the two vertices given.
             o.addComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}},
                                          std::vector<std::uint32_t>{0, 1, 5});
         }},
        {"ZeroSphere", [](GameObject& o) { o.addComponent<SphereCollider>(0.0f); }},
        {"SquashedBox",
         [](GameObject& o) {
             // The box itself has a sound size; only the object's scale flattens it, so validity
             // has to be judged after scaling.
             o.transform().setLocalScale(Vec3(1, 1, 0));
             o.addComponent<BoxCollider>();
         }},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of mentions below belongs to this object alone.
        EngineLog::clear();
        GameObject& o = createObject(c.name);
        c.add(o);
        GameObject& good = box("Good", Vec3(0, -5, 0));
        // Several steps, so that a refusal logged anew on each step would push the count above
        // one.
        steps(3);
        const Collider& col = *o.getComponent<Collider>();
        EXPECT_FALSE(col.inWorld()) << c.name;
        EXPECT_FALSE(col.valid()) << c.name;
        EXPECT_TRUE(good.getComponent<BoxCollider>()->inWorld()) << c.name;
        int mentions = 0;
        for (const std::string& line : EngineLog::lines()) {
            mentions += line.find(std::string("'") + c.name + "'") != std::string::npos;
        }
        EXPECT_EQ(mentions, 1) << c.name;
        // Both objects stand down before the next case, whose "Good" box takes the same place.
        o.setActive(false);
        good.setActive(false);
    }
}

TEST_F(QueryTest, FixedShapeJoinsTheWorld)
{
    GameObject& o = box("Wall", Vec3(0), Vec3(0));
    steps(1);
    EXPECT_FALSE(o.getComponent<BoxCollider>()->inWorld());
    // Giving the collider a usable size is enough: a refused shape has to be tried again by the
    // next step, without adding the component anew.
    o.getComponent<BoxCollider>()->setSize(Vec3(1));
    steps(1);
    EXPECT_TRUE(o.getComponent<BoxCollider>()->inWorld());
}

TEST_F(QueryTest, MeshColliderCannotRideABody)
{
    GameObject& o = createObject("Hull");
    // The triangle is sound by itself. What keeps it out of the world is the Rigidbody added to
    // the same object afterwards, and the last log line has to name that object.
    o.addComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                 std::vector<std::uint32_t>{0, 1, 2});
    o.addComponent<Rigidbody>();
    steps(2);
    EXPECT_FALSE(o.getComponent<MeshCollider>()->inWorld());
    ASSERT_FALSE(EngineLog::lines().empty());
    EXPECT_NE(EngineLog::lines().back().find("'Hull'"), std::string::npos);
}

TEST_F(QueryTest, SceneUnloadLeavesNothingInTheWorld)
{
    // Bodies with child parts and riding triggers, unloaded while their pairs are live.
    engine->registerScene(0, "Block", [this](Scene&) {
        GameObject& zone = box("Zone", Vec3(0), Vec3(2));
        zone.getComponent<BoxCollider>()->setTrigger(true);
        Rigidbody& tank = ball("Tank", Vec3(0.2f, 0, 0));
        tank.setInterpolation(Interpolation::Interpolate);
        GameObject& turret = tank.gameObject().addChild("Turret");
        turret.addComponent<BoxCollider>(Vec3(1));
        turret.addComponent<SphereCollider>(2.0f).setTrigger(true);
        box("Ground", Vec3(0, -3, 0), Vec3(10, 1, 10));
    });
    engine->registerScene(1, "Empty", [](Scene&) {});
    // The second round loads the same scene again, so anything left over from the first would
    // raise the count.
    for (int round = 0; round < 2; ++round) {
        engine->loadScene(0);
        steps(5);
        // The five are the zone, the ball, the turret's box and its trigger sphere, and the
        // ground. Unlike a plain ray cast, the overlap includes triggers.
        EXPECT_EQ(world().overlapSphere(Vec3(0), 10).size(), 5u);
        engine->loadScene(1);
        steps(2);
        EXPECT_TRUE(world().overlapSphere(Vec3(0), 10).empty());
        EXPECT_TRUE(world().staticColliders().empty());
        RaycastHit hit;
        EXPECT_FALSE(world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 100, hit));
    }
}

TEST_F(QueryTest, InterpolatedBodiesDrawBetweenSteps)
{
    Rigidbody& rb = ball("Ball", Vec3(0), 0.5f);
    rb.setInterpolation(Interpolation::Interpolate);
    GameObject& child = rb.gameObject().addChild("Barrel");
    child.transform().setLocalPosition(Vec3(0, 1, 0));
    // At 10 units a second and 0.02 seconds a fixed step, the ball moves 0.2 units per step. The
    // half step below is too short for another one, so the transform stays at the last pose while
    // the drawn pose trails it by 0.1.
    rb.setVelocity(Vec3(10, 0, 0));
    steps(3);
    // Half a fixed step after the last one: drawn halfway between the last two poses.
    engine->step(Time::fixedDeltaTime() * 0.5f);
    const float x = rb.transform().position().x;
    EXPECT_NEAR(RenderPose::worldMatrix(rb.gameObject())[3].x, x - 0.1f, 1e-4f);
    // The child has no body, yet it must be drawn with its parent's offset, or the two would drift
    // apart on screen. Column 3 of the matrix holds the translation.
    EXPECT_NEAR(RenderPose::worldMatrix(child)[3].x, x - 0.1f, 1e-4f);
    EXPECT_NEAR(RenderPose::worldMatrix(child)[3].y, 1, 1e-4f);

    // Moved by code: drawn where the code put it.
    rb.transform().setPosition(Vec3(40, 0, 0));
    EXPECT_NEAR(RenderPose::worldMatrix(rb.gameObject())[3].x, 40, 1e-5f);
}

} // namespace
} // namespace tf::test
