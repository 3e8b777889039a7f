/*
 * Supplies small JSON documents for the data tests to edit and parse. Each call parses its literal
 * afresh and returns a document the caller owns, so a test can change its copy without disturbing
 * another. The snow level and snow environment belong together: the level's poses are in world
 * coordinates and the environment sits at z 500, so world z 530 is local z 30.
 */
#include "game/data/DataFixtures.h"

namespace game::test {

nlohmann::json validTanks()
{
    return nlohmann::json::parse(R"({"tanks": [{
        "name": "T", "price": 0,
        "colours": {"hull": "#000000", "turret": "#112233", "tracks": "#000000",
                    "barrel": "#000000"},
        "hullSize": [3, 1, 5], "turretSize": [2, 1, 2], "barrelLength": 3,
        "barrelRadius": 0.1, "mass": 10000, "speed": 9, "turnRate": 50, "turretTurnRate": 60,
        "ammunition": [{"projectile": "ShellStandard", "reloadTime": 3, "velocity": 150,
                        "recoilForce": 1000, "explosion": "E", "explosionForce": 300000,
                        "explosionRadius": 5, "projectileLifetime": 5, "fireSound": "cannon"}]
    }]})");
}

// The ground box is 1 high and centred at y -0.5, so its top lies at height 0, where the snow
// level's poses stand. Its footprint covers the play area exactly, world z 450 to 550.
nlohmann::json validSnowEnvironment()
{
    return nlohmann::json::parse(R"({
        "environment": "snow", "snowPosition": {"position": [0, 0, 500]},
        "sky": {"top": "#8aa6c1", "horizon": "#e6eef5"},
        "fog": {"enabled": true, "colour": "#ffffff", "density": 0.01},
        "ambient": "#a9bccf",
        "sun": {"direction": [0, -1, 0], "colour": "#ffffff", "intensity": 1},
        "fallingSnow": true,
        "playArea": {"min": [-50, -50], "max": [50, 50]},
        "primitives": [{"kind": "box", "position": [0, -0.5, 0], "size": [100, 1, 100],
                        "colour": "#eef3f7", "collider": true, "surface": true}]
    })");
}

// Array index and slot differ: /enemies/2 holds slot 4. Tests address enemies by index, so a
// pointer such as /enemies/1 means slot 2.
nlohmann::json validLevel11()
{
    return nlohmann::json::parse(R"({
        "level": 11, "environment": "snow",
        "tankPosition": {"position": [0, 0, 470], "yaw": 0},
        "enemies": [
            {"slot": 1, "pose": {"position": [0, 0, 530]}, "waitForStart": 2,
             "rangeRadius": 40, "patrols": false},
            {"slot": 2, "pose": {"position": [20, 0, 530]}, "waitForStart": 2,
             "rangeRadius": 40, "patrols": false, "healthPickup": [20, 0, 530]},
            {"slot": 4, "pose": {"position": [-20, 0, 530]}, "waitForStart": 2,
             "rangeRadius": 40, "patrols": true, "damagePerHit": 35}
        ]
    })");
}

// The enemies stand 30 units apart along x, centred on the start's x of 500 and 85 units from it
// in z.
nlohmann::json validWave59()
{
    return nlohmann::json::parse(R"({
        "level": 59, "environment": "arcade",
        "tankPosition": {"position": [500, 0, -85], "yaw": 0},
        "objective": "Three heavy tanks",
        "enemies": [
            {"slot": 1, "pose": {"position": [500, 0, 0]}, "waitForStart": 2,
             "rangeRadius": 55, "patrols": true, "active": false},
            {"slot": 2, "pose": {"position": [470, 0, 0]}, "waitForStart": 2,
             "rangeRadius": 55, "patrols": true, "active": false},
            {"slot": 3, "pose": {"position": [530, 0, 0]}, "waitForStart": 2,
             "rangeRadius": 55, "patrols": true, "active": false}
        ]
    })");
}

} // namespace game::test
