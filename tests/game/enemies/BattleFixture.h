#pragma once

#include <string>
#include <vector>

#include "game/combat/Level_Completed.h"
#include "game/data/LevelData.h"
#include "game/enemies/EnemyActive.h"
#include "game/enemies/EnemyComponents.h"
#include "platform/core/Engine.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/kits/MapIcon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace game::test {

// The completion component, recording what the slots ask of it.
class RecordingCompletion final : public Level_Completed {
public:
    explicit RecordingCompletion(std::vector<std::string>& log) : log_(log) {}
    void checkComplete() override { log_.push_back("checkComplete"); }
    void activateNextEnemy() override { log_.push_back("activateNextEnemy"); }

private:
    std::vector<std::string>& log_;
};

// An arcade wave, recording the kills reported to it.
class RecordingWave final : public EnemyActive {
public:
    explicit RecordingWave(std::vector<std::string>& log) : log_(log) {}
    // The wave's own opening is not what these tests look at: its enemies stay as added.
    void start() override {}
    void activeNextEnemyOnKill() override { log_.push_back("activeNextEnemyOnKill"); }

private:
    std::vector<std::string>& log_;
};

// The objects of one enemy, built as the battle scene builds them, with the game's components.
struct TestEnemy {
    tf::GameObject* root = nullptr;
    tf::GameObject* live = nullptr;
    tf::GameObject* wreck = nullptr;
    tf::GameObject* turret = nullptr;
    tf::GameObject* muzzle = nullptr;
    tf::GameObject* healthPickup = nullptr;
};

// A fresh engine and store with the level number set, and builders for small battle scenes.
class BattleFixture : public tf::test::EngineFixture {
protected:
    explicit BattleFixture(int level = 1)
    {
        tf::Prefs::installInMemory();
        setLevel(level);
    }

    static void setLevel(int level) { tf::Prefs::setInt("OpenedLevel", level); }

    static EnemyData enemyData(int slot)
    {
        EnemyData e;
        e.slot = slot;
        e.rangeRadius = 0;
        return e;
    }

    // An enemy of the data's slot at `at`, facing +Z; withBar false leaves out its health bar.
    TestEnemy addEnemy(const EnemyData& data, const tf::Vec3& at, bool withPickup = true,
                       bool withBar = true)
    {
        tf::Engine::BuildScope build;
        const std::string tag = "E" + std::to_string(data.slot);
        TestEnemy e;
        e.root = &tf::createObject(tag);
        e.root->transform().setPosition(at);
        e.live = &e.root->addChild("ERaaltank");
        e.live->setTag(tag);
        e.live->addComponent<tf::BoxCollider>(tf::Vec3(4, 2.4f, 5.4f)).setCenter({0, 1.2f, 0});
        e.turret = &e.live->addChild("Turret");
        e.turret->transform().setLocalPosition({0, 1.85f, 0});
        e.muzzle = &e.turret->addChild("Bullet_Fire_Pos");
        e.muzzle->transform().setLocalPosition({0, 0.1f, 4.3f});
        e.wreck = &e.root->addChild("EDummytank");
        e.wreck->setActive(false);
        if (withBar) {
            tf::FloatingLabel::attach(*e.root);
        }
        e.root->addComponent<tf::MapIcon>();
        if (withPickup) {
            e.healthPickup = &tf::createObject("healthpickup");
            e.healthPickup->setActive(false);
        }
        EnemyParts parts{*e.root, *e.live, *e.wreck, *e.turret, *e.muzzle};
        parts.healthPickup = e.healthPickup;
        addEnemyComponents(parts, data);
        return e;
    }

    RecordingCompletion& addCompletion()
    {
        return tf::createObject("LevelCompleted").addComponent<RecordingCompletion>(calls);
    }

    RecordingWave& addWave() { return tf::createObject("Wave").addComponent<RecordingWave>(calls); }

    // Calls the recording components received, in order.
    std::vector<std::string> calls;
};

} // namespace game::test
