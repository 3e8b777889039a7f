#pragma once

#include <string>

#include "game/detection/DetectionSetup.h"
#include "game/detection/EnemyTargetMaterial.h"
#include "game/detection/detectEnemy.h"
#include "game/level/Level_Manger.h"
#include "game/tutorial/Demo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace game::test {

inline const tf::Color kHull = tf::Color::fromHex(0x9c3b26);
inline const tf::Color kTurret = tf::Color::fromHex(0x6e2a1c);

// Something that can enter the detection volume: its collider and, for enemies, its paint.
struct Target {
    tf::GameObject* object = nullptr;
    tf::Collider* collider = nullptr;
    EnemyTargetMaterial* paint = nullptr;
};

// A detector with its fire button and tank body, a store with the level number, and builders
// of the objects it reacts to; the handlers are called directly, without physics.
class DetectionFixture : public tf::test::EngineFixture {
protected:
    DetectionFixture()
    {
        tf::Prefs::installInMemory();
        setLevel(4);
        tf::Engine::BuildScope build;
        tank = &tf::createObject("PlayerTank");
        body = &tank->addComponent<tf::Rigidbody>();
        body->setUseGravity(false);
        fireButton = &tf::createObject("Firebtn");
        tf::GameObject& volume = tank->addChild("DetectionVolume");
        detect = &volume.addComponent<detectEnemy>();
        detect->redTankMat = highlightMaterial();
        detect->controller = *body;
        detect->fireBtn = *fireButton;
        addFireCue(*fireButton);
    }

    static void setLevel(int level) { tf::Prefs::setInt("OpenedLevel", level); }

    // An enemy built as the level builder does: a tagged live tank with hull, tracks and a
    // turret, its collider and its paint.
    Target enemy(const std::string& tag, bool withPaint = true)
    {
        tf::Engine::BuildScope build;
        tf::GameObject& root = tf::createObject(tag);
        tf::GameObject& live = root.addChild("ERaaltank");
        live.setTag(tag);
        mesh(live, "Hull", kHull);
        mesh(live, "TrackL", tf::Color::fromHex(0x2a2a28));
        mesh(live.addChild("Turret"), "TurretShell", kTurret);
        Target t{&live, &live.addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)), nullptr};
        if (withPaint) {
            t.paint = &addEnemyTargetMaterial(live);
        }
        return t;
    }

    // A prop with the tag on the object that holds its collider.
    Target prop(const std::string& tag)
    {
        tf::Engine::BuildScope build;
        tf::GameObject& o = tf::createObject(tag);
        o.setTag(tag);
        mesh(o, "Body", tf::Color::fromHex(0x7a6a4f));
        return {&o, &o.addComponent<tf::BoxCollider>(tf::Vec3(2)), nullptr};
    }

    // The level controller, inactive so that it builds nothing; only its flags are used.
    Level_Manger& controller()
    {
        tf::GameObject& o = tf::createObject("Level_Manger");
        o.setActive(false);
        Level_Manger& m = o.addComponent<Level_Manger>();
        Level_Manger::instance = m;
        return m;
    }

    // A director with the objects its sighting hooks act on, beside a controller whose flame
    // count the turret lesson writes; bare, the director has none of them.
    Demo& director(bool bare = false)
    {
        Demo& d = tf::createObject("Demo").addComponent<Demo>();
        if (bare) {
            return d;
        }
        d.turrentbtn = tf::createObject("TurretArea");
        d.turrentbg = tf::createObject("TurretAreaBg");
        d.turrentAnim = tf::createObject("TurretHint");
        d.fireThrowerDemo = tf::createObject("FlameHint");
        for (int i = 0; i < 7; ++i) {
            d.hideInStart.emplace_back(tf::createObject("Control" + std::to_string(i)));
        }
        controller().firecounttxt = tf::createObject("FlameCount").addComponent<tf::Text>();
        return d;
    }

    const tf::Animator& cue() const { return *fireButton->getComponent<tf::Animator>(); }
    bool cued() const { return cue().isInState(detectEnemy::kFireCue); }

    static tf::MeshRenderer& mesh(tf::GameObject& parent, const char* name, tf::Color colour)
    {
        tf::Material m;
        m.color = colour;
        return parent.addChild(name).addComponent<tf::MeshRenderer>(tf::PrimitiveType::Box, m);
    }
    static const tf::Material& materialOf(const tf::GameObject& o, const char* child)
    {
        for (const auto& c : o.children()) {
            if (c->name() == child) {
                return c->getComponent<tf::MeshRenderer>()->material;
            }
        }
        throw std::runtime_error(std::string("no child ") + child);
    }

    tf::GameObject* tank = nullptr;
    tf::Rigidbody* body = nullptr;
    tf::GameObject* fireButton = nullptr;
    detectEnemy* detect = nullptr;
};

} // namespace game::test
