/*
 * Gathers the run's clocks and the state of the named objects into one JSON tree, then writes it
 * out, replacing an earlier report.
 */
#include "app/RunReport.h"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace tf {

bool writeRunReport(const std::string& path, Engine& engine,
                    const std::vector<std::string>& objectNames)
{
    nlohmann::json report;
    report["scene"] = engine.activeScene().name();
    report["buildIndex"] = engine.activeScene().buildIndex();
    report["time"] = Time::time();
    report["realtime"] = Time::realtimeSinceStartup();
    report["frames"] = Time::frameCount();
    // Starts as an object, so an empty name list is written as {} and not null.
    nlohmann::json objects = nlohmann::json::object();
    for (const std::string& name : objectNames) {
        nlohmann::json entry;
        const Ref<GameObject> obj = GameObject::find(name);
        // A name that is not found still gets an entry, with active false and no position.
        entry["active"] = static_cast<bool>(obj);
        if (obj) {
            const Vec3 p = obj->transform().position();
            entry["position"] = {p.x, p.y, p.z};
        }
        objects[name] = entry;
    }
    report["objects"] = objects;
    std::ofstream out(path, std::ios::trunc);
    out << report.dump(2) << '\n';
    // Closing flushes the buffer, so the one test below covers a failed open, write or flush.
    out.close();
    if (!out) {
        std::cerr << "treadfall: could not write the report to " << path << '\n';
        return false;
    }
    return true;
}

} // namespace tf
