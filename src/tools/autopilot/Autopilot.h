#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/autopilot/AutopilotLessons.h"
#include "tools/autopilot/AutopilotPickups.h"
#include "tools/autopilot/AutopilotRoute.h"
#include "tools/autopilot/AutopilotSight.h"

namespace tf {
class Engine;
class TankGun;
} // namespace tf

namespace game {
class Level_Manger;
} // namespace game

namespace tools {

struct GunLay;

// Plays the battle levels as a player would, through the player's controls only (stick, turret
// area, fire and flame buttons, the panels' buttons) and with only what a player sees (the
// views on screen and the minimap; the map's layout is known, as a player learns it). It
// searches the level for enemies, drives to them on the navigation mesh, lays the gun and
// fires when it is loaded and on target, burns an enemy in its sights while flame charges
// remain, drives to a health crate it has seen while its health bar reads below 100, keeps
// out of the water it has seen, and goes on to the next level when one is won. Trucks, oil
// tanks and tents it sees come first, as the level is won by them; the early levels' lessons
// it follows as their hints ask (AutopilotLessons). A lost level is restarted from its fail
// panel, up to maxTries in a row; then the panel is left as it is. Lives on a persistent
// object, so it plays one level after another; each end of a level is written to stderr.
class Autopilot final : public tf::Component {
public:
    Autopilot() = default;

    // Beyond this the gun is not fired: it drives closer first.
    float engageRange = 160;
    // Degrees per second the turret is dragged, as a quick thumb would.
    float turretDragRate = 120;
    // Seconds a panel is shown before its button is pressed.
    float panelDelay = 1.5f;
    // Failures of one level in a row after which the fail panel is left alone.
    int maxTries = 3;
    // Below this health (as the bar shows it) a health crate it knows of comes first.
    float wantsHealthBelow = 100;
    // In arcade waves, an enemy in sight closer than this is fought while backing away.
    float standOffRange = 70;

    void update() override;

private:
    void beginLevel(game::Level_Manger& level, float now);
    void beginWave(game::Level_Manger& level, float now);
    // Playing one of the arcade's waves (levels after the campaign's 50).
    bool arcade() const;
    static bool roomBehind(const tf::GameObject& tank);
    // In an arcade run, buys full health while the countdown to the next wave runs and the
    // refill button is up (health below 80), or within a wave when nearly destroyed; true
    // while it is busy with that.
    bool buyHealth(game::Level_Manger& level, float now);
    DriveInput weave(const tf::GameObject& tank, const tf::Vec3& enemy, float distance,
                     float now) const;
    bool answerPanels(game::Level_Manger& level, float now);
    void fight(game::Level_Manger& level, tf::GameObject& tank, float now);
    const KnownEnemy* chooseTarget(const tf::Vec3& from, float now);
    DriveInput attack(const KnownEnemy& enemy, tf::GameObject& tank, tf::TankGun& gun, float now);
    DriveInput search(tf::GameObject& tank, float now);
    // Drags the turret towards the lay; returns the error left (yaw, elevation) in degrees.
    tf::Vec2 layTurret(tf::GameObject& tank, const tf::TankGun& gun, const GunLay& lay);
    void holdFlame(bool wanted);

    // The health the HUD's bar shows, or none when no bar is shown.
    static std::optional<float> shownHealth(const game::Level_Manger& level);
    // Follows the bar: every drop it shows is health lost in this try.
    void noteHealth(const game::Level_Manger& level);

    AutopilotSight sight_;
    AutopilotPickups pickups_;
    AutopilotRoute route_;
    AutopilotLessons lessons_;
    // The flame lesson asks for the flamethrower, whatever the gun does.
    bool lessonFlame_ = false;
    tf::Ref<game::Level_Manger> level_;
    bool routeTried_ = false;
    float levelStart_ = 0;
    int panelShown_ = -1;
    float tapAt_ = 0;
    bool ended_ = false;
    int lastLevel_ = -1;
    int failsInARow_ = 0;
    bool flameHeld_ = false;
    tf::Ref<tf::GameObject> target_;
    float lastLook_ = -1e9f;
    bool refillAsked_ = false;
    int refillsTried_ = 0;
    int refillsBought_ = 0;
    // What a level has cost so far, as the player sees it: game time over every try, shots
    // fired, and the health the bar lost in the try under way.
    float levelSeconds_ = 0;
    int shots_ = 0;
    float healthLost_ = 0;
    std::optional<float> lastHealth_;
};

// Puts the autopilot on a persistent object of the engine, to play from the next frame on.
void installAutopilot(tf::Engine& engine);

} // namespace tools
