#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Pose.h"
#include "platform/core/Math.h"

namespace game {

class JsonNode;
struct LevelData;

// Where the tutorial's demo camera stands and what it looks at.
struct DemoCameraData {
    tf::Vec3 position{0, 0, 0};
    tf::Vec3 lookAt{0, 0, 1};
};

// The tutorial director's authored settings for one level: the HUD lists it hides and shows,
// the level objects its lessons act on, the words of its hints and where its demo camera and
// direction arrows stand.
struct TutorialData {
    // Hand `enemies` (slot numbers, in order) to the completion rules' sequencing.
    bool setEnemies = false;
    bool enableShooting = false;
    std::vector<int> enemies;
    // The object standing in the second enemy's place until it is called (level 2).
    std::optional<Pose> enemy2Dummy;
    std::optional<DemoCameraData> demoCamera;
    // HUD controls, by object name (tutorialHudControls()).
    std::vector<std::string> hideInStart;
    std::vector<std::string> activeInStart;
    std::vector<std::string> hideAfterPickup;
    // Director field (tutorialObjectFields()) -> the name of the level object it refers to.
    std::map<std::string, std::string> objects;
    // Hint field (tutorialHintFields()) -> the words it shows.
    std::map<std::string, std::string> hints;
    // The direction arrows on the ground, shown by the oil tank lessons.
    std::vector<Pose> arrows;
};

// The HUD controls a lesson may hide and show, by the names the battle HUD gives them.
const std::vector<std::string_view>& tutorialHudControls();
// The director's fields that name an object of the level.
const std::vector<std::string_view>& tutorialObjectFields();
// The director's hint objects that carry words.
const std::vector<std::string_view>& tutorialHintFields();

// The names of the objects the level's data builds under its level object, as the scene
// builder names them: "E<slot>" per enemy, "Truck", "Truck2", ... per truck, likewise
// "OilTank" and "Tent", the joystick markers, "airstrikepickup", "airstrike".
std::vector<std::string> levelObjectNames(const LevelData& level);
// The name of the index-th prop of a kind ("Truck", "Truck2", ...).
std::string propName(std::string_view base, std::size_t index);

// Object and slot references are checked against the level by checkTutorial.
TutorialData parseTutorial(const JsonNode& node);
// Refuses a tutorial that names an enemy, object or hint its level does not have, and a lesson
// level that lacks what its lesson acts on. `node` is the level document's root.
void checkTutorial(const LevelData& level, const JsonNode& root);

} // namespace game
