/*
 * Checks the order in which the engine wakes, starts, updates, disables and destroys objects,
 * along with lookups, failure logging and focus changes. Components append to a shared log, and
 * the ordering tests compare it with the exact list expected after stepping frames by hand.
 * Clearing the log between steps narrows the next comparison to what came after. Where an object
 * is to die, a Ref is held as well, since it can be asked whether its object still exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, SceneBuildWakesEveryObjectBeforeAnyStart)
{
    engine->registerScene(1, "Level", [&](Scene& s) {
        s.createObject("a").addComponent<Recorder>("a", log);
        GameObject& b = s.createObject("b");
        b.addComponent<Recorder>("b", log);
        // b gets its component while still active and is switched off only afterwards. Its absence
        // from the log shows that waking waits until the whole build function has returned.
        b.setActive(false);
        s.createObject("c").addComponent<Recorder>("c", log);
        log.push_back("built");
    });
    engine->loadScene(1);
    frames(1);
    EXPECT_THAT(log, ElementsAre("built", "a.awake", "a.onEnable", "c.awake", "c.onEnable"));
    log.clear();
    // Starts come one frame after waking, and both run before the first update.
    frames(1);
    EXPECT_THAT(log, ElementsAre("a.start", "c.start", "a.update", "c.update"));
}

// Activation inside a callback wakes at once but starts only in a later frame step.
class Activator : public Component {
public:
    GameObject* target = nullptr;
    std::vector<std::string>* log = nullptr;
    void update() override
    {
        // Acts once: after the first activation activeSelf() is true, so later updates log
        // nothing.
        if (target && !target->activeSelf()) {
            target->setActive(true);
            log->push_back("activated");
        }
    }
};

TEST_F(Lifecycle, StartRunsAfterTheActivatingCodeFinished)
{
    GameObject& late = createObject("late");
    late.setActive(false);
    late.addComponent<Recorder>("late", log);
    auto& act = createObject("activator").addComponent<Activator>();
    act.target = &late;
    act.log = &log;
    frames(1);
    // Waking happens inside setActive(true), so both late entries precede "activated", which is
    // pushed after that call returns.
    EXPECT_THAT(log, ElementsAre("late.awake", "late.onEnable", "activated"));
    log.clear();
    frames(1);
    EXPECT_THAT(log, ElementsAre("late.start", "late.update"));
}

TEST_F(Lifecycle, DisableAndDestroyOrder)
{
    GameObject& o = createObject("o");
    auto& r = o.addComponent<Recorder>("o", log);
    frames(1);
    log.clear();

    // The frame between the two switches adds nothing, as a disabled component gets no update.
    // Enabling it again does not repeat start, so a single update follows o.onEnable.
    r.setEnabled(false);
    frames(1);
    r.setEnabled(true);
    frames(1);
    EXPECT_THAT(log, ElementsAre("o.onDisable", "o.onEnable", "o.update"));

    log.clear();
    Ref<GameObject> ref(o);
    Ref<Recorder> rec(r);
    destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    frames(1);
    // The object still gets its update in the frame that removes it, and onDisable comes before
    // onDestroy.
    EXPECT_THAT(log, ElementsAre("o.update", "o.onDisable", "o.onDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    // From here on o and r must not be used; a Ref throws on access once its object is gone.
    EXPECT_THROW(ref->name(), MissingReference);
    EXPECT_THROW(rec->enabled(), MissingReference);
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTime)
{
    Ref<GameObject> o(createObject("shell"));
    destroy(*o, 1.0f);
    // 0.9 s falls short of the 1.0 s delay and 0.9 + 0.2 = 1.1 s passes it, so the test does not
    // hang on one exact frame.
    run(0.9f);
    EXPECT_TRUE(o);
    run(0.2f);
    EXPECT_FALSE(o);
}

TEST_F(Lifecycle, InstantiateBuildsAClonePosedBeforeAwake)
{
    struct PoseReader : Component {
        // The starting value differs from the requested pose, so a match proves that awake() ran
        // and already saw the final position.
        Vec3 seen{-1};
        void awake() override { seen = transform().position(); }
    };
    Prefab prefab{"Shell", [](GameObject& root) {
                      root.addComponent<PoseReader>();
                      root.addChild("Trail");
                  }};
    GameObject& clone = instantiate(prefab, Vec3(1, 2, 3));
    EXPECT_EQ(clone.name(), "Shell(Clone)");
    EXPECT_EQ(clone.getComponent<PoseReader>()->seen, Vec3(1, 2, 3));
    EXPECT_TRUE(clone.transform().find("Trail"));
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyAndLookupsCanIncludeInactive)
{
    struct Marker : Component {};
    GameObject& root = createObject("Root");
    GameObject& hidden = root.addChild("Hidden");
    hidden.setTag("Enemy");
    hidden.addComponent<Marker>();
    // Switched off only after the tag and Marker are in place, so the failed lookups below come
    // from the inactive state alone.
    hidden.setActive(false);
    EXPECT_FALSE(GameObject::find("Hidden"));
    EXPECT_FALSE(GameObject::findWithTag("Enemy"));
    EXPECT_FALSE(findObjectOfType<Marker>());
    EXPECT_FALSE(root.getComponentInChildren<Marker>());
    EXPECT_TRUE(root.getComponentInChildren<Marker>(true));

    hidden.setActive(true);
    EXPECT_TRUE(GameObject::find("Root/Hidden"));
    // The object exists and is active, but the parent named in the path has to match too.
    EXPECT_FALSE(GameObject::find("Other/Hidden"));
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy").size(), 1u);
    EXPECT_TRUE(findObjectOfType<Marker>());
}

TEST_F(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    createObject("bad").addComponent<Thrower>();
    createObject("good").addComponent<Recorder>("good", log);
    // Two frames show that the throw neither ends the frame nor costs good its update in the next
    // one.
    frames(2);
    EXPECT_THAT(log, ElementsAre("good.awake", "good.onEnable", "good.start", "good.update",
                                 "good.update"));
    ASSERT_FALSE(EngineLog::lines().empty());
    EXPECT_NE(EngineLog::lines().front().find("update: boom"), std::string::npos);

    bool after = false;
    guarded([&] {
        // Dereferencing an empty Ref throws, so the assignment to after is skipped and the
        // exception stays inside guarded.
        Ref<GameObject> none;
        none->setActive(false);
        after = true;
    });
    EXPECT_FALSE(after) << "guarded ends the operation at its first failing step";
}

TEST_F(Lifecycle, RepeatedFailuresAreThinnedUntilTheLogIsCleared)
{
    EngineLog::clear();
    for (int i = 0; i < 7; ++i) {
        // Identical arguments make these one repeated line, so the sixth and seventh are dropped.
        EngineLog::exception(nullptr, "update", "same failure");
    }
    EXPECT_EQ(EngineLog::lines().size(), 5u) << "the first five of one line are kept";
    EngineLog::clear();
    EngineLog::exception(nullptr, "update", "same failure");
    EXPECT_EQ(EngineLog::lines().size(), 1u) << "a cleared log counts afresh";
}

TEST_F(Lifecycle, FocusChangesReachEveryEnabledComponent)
{
    struct FocusListener : Component {
        std::vector<bool> seen;
        void onApplicationFocus(bool focus) override { seen.push_back(focus); }
    };
    auto& a = createObject("a").addComponent<FocusListener>();
    // No frame is stepped before the check, so each change has to be delivered during the call
    // itself.
    engine->setApplicationFocus(false);
    engine->setApplicationFocus(true);
    EXPECT_THAT(a.seen, ElementsAre(false, true));
}

} // namespace
} // namespace tf::test
