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

} // namespace
} // namespace tf::test
