#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;

// A shell's life in small: a delayed removal and a timed sequence started in start(), and state
// that play changes.
class Fuse : public Component {
public:
    Fuse(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    int hits = 0;

    void awake() override { note("awake"); }
    void start() override
    {
        note("start");
        invoke(&Fuse::expire, 1.0f);
        startSequence(burn());
    }
    void onDestroy() override { note("onDestroy"); }
    void expire()
    {
        note("expire");
        tf::destroy(gameObject().root());
    }

private:
    Sequence burn()
    {
        co_await seconds(0.5);
        note("burnt");
    }
    void note(const char* what)
    {
        if (log_.size() < log_.capacity()) {
            log_.push_back(name_ + "." + what);
        }
    }

    std::string name_;
    std::vector<std::string>& log_;
};

class PrefabPoolTest : public EngineFixture {
protected:
    PrefabPoolTest()
    {
        log.reserve(64);
        shell.name = "Shell";
        shell.pooled = true;
        shell.build = [this](GameObject& root) {
            root.addComponent<Fuse>("body", log);
            root.addChild("Hit").addComponent<Fuse>("hit", log);
        };
    }

    GameObject& fire() { return engine->instantiate(shell, Vec3(0), Quat(1, 0, 0, 0)); }
    static Fuse& hitOf(GameObject& root) { return *root.children().front()->getComponent<Fuse>(); }

    Prefab shell;
};

// A shell taken from the pool starts as a new one: built in the ended one's storage, its own
// state fresh, the old one's references dead, and awake, start, its delayed call, its sequence
// and onDestroy all run again, in the same order.
TEST_F(PrefabPoolTest, AReusedShellLivesItsWholeLifeAgain)
{
    const std::vector<std::string> life{
        "body.awake", "hit.awake",   "body.start", "hit.start",     "body.burnt",
        "hit.burnt",  "body.expire", "hit.expire", "hit.onDestroy", "body.onDestroy"};
    engine->reservePooled(shell, 1);
    EXPECT_TRUE(log.empty()) << "nothing made for the pool wakes";

    GameObject& first = fire();
    const Ref<GameObject> firstRef(first);
    const Ref<Fuse> firstHit(hitOf(first));
    std::set<const void*> storage{&first, &hitOf(first), first.children().front().get()};
    hitOf(first).hits = 3;
    run(1.5f);
    EXPECT_EQ(log, life);
    EXPECT_FALSE(firstRef);

    log.clear();
    GameObject& second = fire();
    EXPECT_TRUE(storage.count(&second) && storage.count(&hitOf(second)) &&
                storage.count(second.children().front().get()))
        << "the ended shell's storage is used again";
    EXPECT_FALSE(firstRef) << "a reference to the ended shell stays dead";
    EXPECT_FALSE(firstHit);
    EXPECT_EQ(hitOf(second).hits, 0);
    EXPECT_EQ(second.name(), "Shell(Clone)");
    run(1.5f);
    EXPECT_EQ(log, life);
}

// A shell whose hit volume was removed first (it struck a wall) still leaves all of itself: the
// next shells are whole, and once the pool holds them a shell's life allocates nothing.
TEST_F(PrefabPoolTest, APartlyRemovedShellIsKeptWholeAndLaterShellsAllocateNothing)
{
    engine->reservePooled(shell, 2);
    GameObject& struck = fire();
    tf::destroy(*struck.children().front());
    frames(1);
    ASSERT_TRUE(struck.children().empty());
    run(1.5f);

    // The first rounds also grow the engine's own lists to a shell's life.
    for (int round = 0; round < 4; ++round) {
        log.clear();
        const std::uint64_t before = AllocationCounter::count();
        GameObject& next = fire();
        ASSERT_EQ(next.children().size(), 1u);
        EXPECT_EQ(next.children().front()->name(), "Hit");
        run(1.5f);
        if (round >= 2) {
            EXPECT_EQ(AllocationCounter::count() - before, 0u) << "round " << round;
        }
        EXPECT_THAT(log, ::testing::Contains("hit.expire"));
    }
}

} // namespace
} // namespace tf::test
