#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

namespace tf::test {
namespace {

struct DataOnly : Component {
    int value = 0;
};
struct Ticker : Component {
    int ticks = 0;
    void update() override { ++ticks; }
};
struct FromTicker final : Ticker {};
class Secretive final : public Component {
public:
    int late = 0;

private:
    void lateUpdate() override { ++late; }
};
// Counts its updates into a tally that outlives it and runs a hook from its update.
struct Tallied final : Component {
    int* tally = nullptr;
    std::function<void()> hook;
    void update() override
    {
        ++*tally;
        if (hook) {
            hook();
        }
    }
};
struct Sensor final : Component {
    void onTriggerStay(Collider&) override {}
};

// Which callbacks the engine calls is read off the class: an override anywhere between it and
// Component counts, private ones too.
static_assert(Component::callbacksOf<DataOnly>() == 0);
static_assert(Component::callbacksOf<Ticker>() == kUpdateCallback);
static_assert(Component::callbacksOf<FromTicker>() == kUpdateCallback);
static_assert(Component::callbacksOf<Secretive>() == kLateUpdateCallback);
static_assert(Component::callbacksOf<Sensor>() == kTriggerStayCallback);

using Callbacks = EngineFixture;

TEST_F(Callbacks, InheritedAndPrivateOverridesAreCalled)
{
    GameObject& o = createObject("o");
    auto& inherited = o.addComponent<FromTicker>();
    auto& secretive = o.addComponent<Secretive>();
    o.addComponent<DataOnly>();
    frames(3);
    EXPECT_EQ(inherited.ticks, 3);
    EXPECT_EQ(secretive.late, 3);
}

// A pass follows what earlier callbacks of the same pass change: a component disabled or hidden
// there is skipped, one destroyed there still runs to the end of the frame, and the many added
// there (growing the engine's lists under the pass) wait for their start in the next frame.
TEST_F(Callbacks, APassFollowsChangesMadeInsideIt)
{
    int first = 0, disabled = 0, hidden = 0, doomed = 0, added = 0;
    GameObject& o = createObject("o");
    auto& changer = o.addComponent<Tallied>();
    changer.tally = &first;
    auto& toDisable = o.addComponent<Tallied>();
    toDisable.tally = &disabled;
    GameObject& hiddenObject = createObject("hidden");
    hiddenObject.addComponent<Tallied>().tally = &hidden;
    GameObject& doomedObject = createObject("doomed");
    doomedObject.addComponent<Tallied>().tally = &doomed;
    frames(1);
    bool changed = false;
    changer.hook = [&] {
        if (changed) {
            return;
        }
        changed = true;
        toDisable.setEnabled(false);
        hiddenObject.setActive(false);
        destroy(doomedObject);
        for (int i = 0; i < 100; ++i) {
            createObject("new").addComponent<Tallied>().tally = &added;
        }
    };
    frames(1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(doomed, 2);
    EXPECT_EQ(added, 0);
    toDisable.setEnabled(true);
    hiddenObject.setActive(true);
    frames(1);
    EXPECT_EQ(disabled, 2);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(doomed, 2);
    EXPECT_EQ(added, 100);
}

} // namespace
} // namespace tf::test
