#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace tf::test {

// Logs "<name>.<event>:<other object's tag>" for every physics event it hears.
class EventLog final : public Component {
public:
    EventLog(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override { note("collide", *c.collider); }

private:
    void note(const char* what, const Collider& other)
    {
        log_.push_back(name_ + "." + what + ":" + other.gameObject().tag());
    }

    std::string name_;
    std::vector<std::string>& log_;
};

// A fresh engine with helpers that build bodies and count events.
class PhysicsFixture : public EngineFixture {
protected:
    // An exception inside an event handler is swallowed by the engine; fail on it here.
    void TearDown() override
    {
        for (const std::string& line : EngineLog::lines()) {
            EXPECT_EQ(line.find("[engine]"), std::string::npos) << line;
        }
    }

    PhysicsWorld& world() { return engine->system<PhysicsWorld>(); }

    GameObject& box(const std::string& name, const Vec3& at, const Vec3& size = Vec3(1))
    {
        GameObject& o = createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(size);
        return o;
    }

    // A sphere with a Rigidbody; gravity off unless asked for.
    Rigidbody& ball(const std::string& name, const Vec3& at, float radius = 0.5f,
                    bool gravity = false)
    {
        GameObject& o = createObject(name);
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>(radius);
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(gravity);
        return rb;
    }

    // One fixed step per frame.
    void steps(int n) { frames(n, Time::fixedDeltaTime()); }

    int count(const std::string& entry) const
    {
        int n = 0;
        for (const std::string& e : log) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }
};

} // namespace tf::test
