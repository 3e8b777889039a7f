/*
 * Gathers a snapshot of the game as JSON and writes it to a file. battleState() combines the level
 * controller, stored preferences and static battle fields; writeBattleReport() puts scene, time
 * and named objects around it.
 */
#include "tools/BattleReport.h"

#include <fstream>
#include <iostream>

#include "game/enemies/EbulletExplusion.h"
#include "game/enemies/EnemySlotStatics.h"
#include "game/level/Level_Manger.h"
#include "game/state/StateKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/Prefs.h"

namespace tools {

nlohmann::json battleState()
{
    nlohmann::json b;
    const game::Level_Manger* m = game::Level_Manger::instance.get();
    // Without a controller the level comes from the stored preference.
    b["level"] = m ? m->openedLevel : tf::Prefs::getInt(game::keys::openedLevel);
    b["coins"] = tf::Prefs::getInt(game::keys::coins);
    b["PHealth"] = game::EbulletExplusion::PHealth;
    nlohmann::json panels = nlohmann::json::array();
    if (m) {
        for (std::size_t i = 0; i < m->AllPanels.size(); ++i) {
            const tf::GameObject* panel = m->AllPanels[i].get();
            if (panel && panel->activeInHierarchy()) {
                // The index is stored, not the panel, and empty entries still count: panels 0 and
                // 3 active give [0, 3].
                panels.push_back(i);
            }
        }
    }
    b["activePanels"] = panels;
    nlohmann::json dead = nlohmann::json::array();
    // Slots count from 1, so slot 1 is element 0 of the array.
    for (int slot = 1; slot <= game::kEnemySlotCount; ++slot) {
        dead.push_back(*game::enemySlotFields(slot).dead);
    }
    b["dead"] = dead;
    b["analytics"] = tf::AnalyticsService::events();
    return b;
}

bool writeBattleReport(const std::string& path, tf::Engine& engine,
                       const std::vector<std::string>& objectNames)
{
    nlohmann::json report;
    report["scene"] = engine.activeScene().name();
    report["buildIndex"] = engine.activeScene().buildIndex();
    report["time"] = tf::Time::time();
    report["realtime"] = tf::Time::realtimeSinceStartup();
    report["frames"] = tf::Time::frameCount();
    // Made an object explicitly, so an empty name list gives {} and not null.
    nlohmann::json objects = nlohmann::json::object();
    for (const std::string& name : objectNames) {
        nlohmann::json entry;
        const tf::Ref<tf::GameObject> obj = tf::GameObject::find(name);
        // A name that is not found still gets an entry, with active false and no position.
        entry["active"] = static_cast<bool>(obj);
        if (obj) {
            const tf::Vec3 p = obj->transform().position();
            entry["position"] = {p.x, p.y, p.z};
        }
        objects[name] = entry;
    }
    report["objects"] = objects;
    report["battle"] = battleState();
    std::ofstream out(path, std::ios::trunc);
    out << report.dump(2) << '\n';
    // Closing flushes the buffer, so the test below also catches a write that fails late, such as
    // on a full disk. A failed open leaves the stream in error and is caught there too.
    out.close();
    if (!out) {
        std::cerr << "treadfall: could not write the report to " << path << '\n';
        return false;
    }
    return true;
}

} // namespace tools
