#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "game/level/Level_Manger.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/Ammunition.h"
#include "platform/kits/MiniMap.h"
#include "platform/kits/TankGun.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tools/autopilot/AutopilotControls.h"
#include "tools/autopilot/AutopilotGunnery.h"

namespace tools {

namespace {

// Panel indices of the controller's list.
constexpr std::size_t kHudPanel = 0;
constexpr std::size_t kCompletePanel = 2;
constexpr std::size_t kFailPanel = 3;
// Within this the flame reaches an enemy in the gun's line.
constexpr float kFlameReach = 140;
// How close to an enemy's last place the tank drives when the enemy is not in sight.
constexpr float kApproach = 10;
// Seconds a target close by is out of view before the tank turns round to look for it: one
// lost for a moment is still where the gun points.
constexpr float kLookRoundAfter = 1;
// A panel still up this long (real seconds) after its button was tapped is tapped again.
constexpr float kRetapAfter = 5;
// Game seconds between two looks at the screen.
constexpr float kLookEvery = 0.1f;
// Seconds an enemy out of sight stays the target.
constexpr float kHoldTarget = 4;
// The arcade's weave: degrees off the enemy's bearing, seconds to each side, stick.
constexpr float kWeaveAngle = 35;
constexpr float kWeaveSeconds = 2.5f;
constexpr float kWeaveThrottle = 0.8f;
// Free ground needed behind the tank to back away.
constexpr float kRoomBehind = 9;
// Nearer than this to where an enemy out of sight is thought to be, the gun is turned to look
// there; farther, it looks ahead, where the tank drives (the view follows the turret).
constexpr float kLookAtWithin = 20;
// Searching, the turret swings this far to each side of straight ahead and back, in this many
// seconds, so the view takes in the streets beside the route.
constexpr float kSweepAngle = 60;
constexpr float kSweepSeconds = 6;
// The campaign forgets a place where an enemy was last seen after this many seconds.
constexpr float kMemorySeconds = 20;

bool isShown(const tf::Ref<tf::GameObject>& obj)
{
    return obj && obj->activeInHierarchy();
}

bool panelShown(const game::Level_Manger& level, std::size_t index)
{
    return index < level.AllPanels.size() && isShown(level.AllPanels[index]);
}

// The reload ring around the fire button is full: the gun is ready. Without a ring shown, the
// button is simply tried.
bool ringFull(const game::Level_Manger* level)
{
    const tf::Image* ring = level ? level->reloadimage.get() : nullptr;
    return !ring || !ring->gameObject().activeInHierarchy() || ring->fillAmount() >= 1;
}

float flatDistance(const tf::Vec3& a, const tf::Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The charges the flame button's count shows.
int flameCharges(const game::Level_Manger* level)
{
    const tf::Text* text = level ? level->firecounttxt.get() : nullptr;
    int n = 0;
    if (text) {
        std::from_chars(text->text.data(), text->text.data() + text->text.size(), n);
    }
    return n;
}

} // namespace

void installAutopilot(tf::Engine& engine)
{
    tf::GameObject& obj = engine.activeScene().createObject("Autopilot");
    obj.addComponent<Autopilot>();
    engine.dontDestroyOnLoad(obj);
}

void Autopilot::beginLevel(game::Level_Manger& level, float now)
{
    level_ = tf::Ref<game::Level_Manger>(level);
    if (level.openedLevel != lastLevel_) {
        lastLevel_ = level.openedLevel;
        failsInARow_ = 0;
        levelSeconds_ = 0;
        shots_ = 0;
    }
    healthLost_ = 0;
    lastHealth_.reset();
    sight_.reset();
    lessons_.reset();
    pickups_.reset();
    lastLook_ = -1e9f;
    // The arcade's waves were tuned with every place remembered until looked at.
    sight_.memorySeconds = arcade() ? std::numeric_limits<float>::infinity() : kMemorySeconds;
    routeTried_ = false;
    levelStart_ = now;
    panelShown_ = -1;
    ended_ = false;
    flameHeld_ = false;
    std::cerr << "treadfall: autopilot: playing level " << level.openedLevel << '\n';
}

bool Autopilot::arcade() const
{
    return level_ && level_->openedLevel > 50;
}

void Autopilot::beginWave(game::Level_Manger& level, float now)
{
    // The next arcade wave in the same scene: the last wave's enemies are gone, and the new
    // ones may stand anywhere.
    lastLevel_ = level.openedLevel;
    failsInARow_ = 0;
    sight_.reset();
    pickups_.reset();
    lastLook_ = -1e9f;
    route_.restartSearch(level.PlayerTank ? level.PlayerTank->transform().position() : tf::Vec3(0));
    levelStart_ = now;
    std::cerr << "treadfall: autopilot: playing level " << level.openedLevel << '\n';
}

DriveInput Autopilot::weave(const tf::GameObject& tank, const tf::Vec3& enemy, float distance,
                            float now) const
{
    // A wave's enemies aim where the tank is when they fire: the tank keeps moving across
    // their line, the hull a little to one side of the enemy and then the other (the enemy
    // stays on screen), closing in while far and backing off while near.
    const tf::Vec3 here = tank.transform().position();
    const float side = std::fmod(now, 2 * kWeaveSeconds) < kWeaveSeconds ? 1.0f : -1.0f;
    const float turn = glm::radians(kWeaveAngle) * side;
    const tf::Vec3 to = enemy - here;
    const tf::Vec3 aside(to.x * std::cos(turn) + to.z * std::sin(turn), 0,
                         -to.x * std::sin(turn) + to.z * std::cos(turn));
    DriveInput in = AutopilotRoute::face(tank.transform(), here + aside);
    const bool near = distance < standOffRange;
    in.throttle = near && roomBehind(tank) ? -kWeaveThrottle : kWeaveThrottle;
    return in;
}

bool Autopilot::roomBehind(const tf::GameObject& tank)
{
    const tf::Transform& t = tank.transform();
    const tf::Vec3 from = t.position() + tf::Vec3(0, 1.2f, 0);
    auto& physics = tf::Engine::current().system<tf::PhysicsWorld>();
    for (const tf::RaycastHit& hit : physics.raycastAll(from, -t.forward(), kRoomBehind)) {
        const tf::Rigidbody* body = hit.collider->attachedRigidbody();
        if (!body || &body->gameObject() != &tank) {
            return false;
        }
    }
    return true;
}

bool Autopilot::answerPanels(game::Level_Manger& level, float now)
{
    // Panels wait on the real clock: the game's may be stopped behind them.
    const float real = tf::Time::unscaledTime();
    const int shown = panelShown(level, kCompletePanel) ? static_cast<int>(kCompletePanel)
                      : panelShown(level, kFailPanel)   ? static_cast<int>(kFailPanel)
                                                        : -1;
    if (shown < 0) {
        panelShown_ = -1;
        return false;
    }
    const bool won = shown == static_cast<int>(kCompletePanel);
    if (panelShown_ != shown) {
        panelShown_ = shown;
        tapAt_ = real + panelDelay;
        holdFlame(false);
        if (!ended_) {
            ended_ = true;
            levelSeconds_ += now - levelStart_;
            std::cerr << "treadfall: autopilot: level " << level.openedLevel
                      << (won ? " complete" : " failed") << " after " << now - levelStart_
                      << " s of play (" << levelSeconds_ << " s in all, health lost " << healthLost_
                      << ", shots " << shots_ << ", restarts " << failsInARow_ << ")\n";
            failsInARow_ = won ? 0 : failsInARow_ + 1;
            if (!won && failsInARow_ >= maxTries) {
                std::cerr << "treadfall: autopilot: level " << level.openedLevel
                          << ": no more tries (" << failsInARow_
                          << " failed in a row); the fail panel stays\n";
            }
        }
    }
    if (!won && failsInARow_ >= maxTries) {
        return true;
    }
    if (real >= tapAt_) {
        // One tap, as a player gives; again only if the panel stays up.
        AutopilotControls::tap(won ? "NextBtn" : "RestartBtn");
        tapAt_ = real + kRetapAfter;
    }
    return true;
}

void Autopilot::update()
{
    const tf::FrameProfile::Scope scope(tf::FramePhase::Autopilot);
    game::Level_Manger* level = game::Level_Manger::instance.get();
    if (!level) {
        return;
    }
    const float now = tf::Time::time();
    lessonFlame_ = false;
    if (level != level_.get()) {
        beginLevel(*level, now);
    } else if (level->openedLevel != lastLevel_) {
        beginWave(*level, now);
    }
    if (answerPanels(*level, now) || buyHealth(*level, now)) {
        return;
    }
    tf::GameObject* tank = level->PlayerTank.get();
    if (!tank || !tank->activeInHierarchy()) {
        holdFlame(false);
        return;
    }
    // Loading, pause, a won or lost level and a destroyed tank ("Tank destroyed", the respawn
    // window) all take the controls off the screen or out of the player's hands.
    if (isShown(level->loadingPanel) || !panelShown(*level, kHudPanel) ||
        isShown(level->defeatPanel) || isShown(level->respwanPanel)) {
        holdFlame(false);
        AutopilotControls::drive(*tank, 0, 0);
        return;
    }
    noteHealth(*level);
    fight(*level, *tank, now);
}

void Autopilot::noteHealth(const game::Level_Manger& level)
{
    const std::optional<float> health = shownHealth(level);
    if (health && lastHealth_ && *health < *lastHealth_) {
        healthLost_ += *lastHealth_ - *health;
    }
    if (health) {
        lastHealth_ = health;
    }
}

void Autopilot::fight(game::Level_Manger& level, tf::GameObject& tank, float now)
{
    if (!routeTried_) {
        routeTried_ = true;
        if (!route_.prepare(tf::Engine::current().activeScene(), tank.transform().position())) {
            std::cerr << "treadfall: autopilot: no navigation mesh (" << route_.error()
                      << "); driving straight at targets\n";
        }
    }
    // The lessons are the campaign's first levels'; looking for their hints and markers (a
    // search of the scene by name each) is spared in the arcade's waves, which have none.
    const LessonAsk ask = arcade() ? LessonAsk{} : lessons_.look(tank, tf::Time::unscaledTime());
    if (ask.tap) {
        AutopilotControls::tap(*ask.tap);
    }
    lessonFlame_ = ask.holdFlame;
    // A look takes in every camera, every drawn tank and every map mark: a glance ten times a
    // second is as often as a player takes them in, and spares most frames that work.
    if (!arcade() || now - lastLook_ >= kLookEvery || now < lastLook_) {
        lastLook_ = now;
        sight_.look(tank, level.map.get(), now, route_.mesh());
    }
    pickups_.look(tank);
    tf::TankGun* gun = AutopilotControls::gunOf(tank);
    const tf::Vec3 here = tank.transform().position();
    route_.markVisited(here, route_.searchSpacing * 0.6f);
    const KnownEnemy* target = gun ? chooseTarget(here, now) : nullptr;
    DriveInput in;
    if (ask.driveOnto && !(target && target->inView)) {
        // What the lesson shows on the ground comes before a fight not yet in sight.
        in = route_.driveTo(tank.transform(), *ask.driveOnto, 1.0f, now);
        holdFlame(false);
    } else if (target) {
        in = attack(*target, tank, *gun, now);
    } else {
        in = search(tank, now);
        holdFlame(false);
    }
    if (lessonFlame_) {
        holdFlame(true);
    }
    // Low on health, it drives for a crate it has seen, the gun still working on the way.
    const std::optional<float> health = shownHealth(level);
    if (const std::optional<tf::Vec3> crate = pickups_.nearest(here);
        crate && health && *health < wantsHealthBelow) {
        in = route_.driveTo(tank.transform(), *crate, 0.5f, now);
    }
    AutopilotControls::drive(tank, in.throttle, in.steering);
}

std::optional<float> Autopilot::shownHealth(const game::Level_Manger& level)
{
    for (const tf::Ref<tf::Slider>& bar : {level.phealthslider, level.phealthsliderArcadeMode}) {
        if (bar && bar->gameObject().activeInHierarchy()) {
            return bar->value();
        }
    }
    return std::nullopt;
}

const KnownEnemy* Autopilot::chooseTarget(const tf::Vec3& from, float now)
{
    const KnownEnemy* best = nullptr;
    const KnownEnemy* held = nullptr;
    float bestScore = 0;
    for (const KnownEnemy& e : sight_.known()) {
        if (e.root && e.root.get() == target_.get()) {
            held = &e;
        }
        // A level's special target wins it; one in sight beats any only known from the map or
        // from memory.
        const float score = flatDistance(from, e.position) - (e.inView ? 1000.0f : 0.0f) -
                            (e.special ? 2000.0f : 0.0f);
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    // The enemy being fought stays the target while it was in sight a moment ago: turning
    // from one to another as each comes and goes at the edge of the view, the gun never lays.
    if (held && held != best && !best->special && now - held->lastSeen < kHoldTarget && arcade()) {
        best = held;
    }
    target_ = best ? best->root : tf::Ref<tf::GameObject>();
    return best;
}

DriveInput Autopilot::attack(const KnownEnemy& enemy, tf::GameObject& tank, tf::TankGun& gun,
                             float now)
{
    const tf::GameObject* muzzle = gun.barrelOut.get();
    const tf::Ammunition* shell = gun.selected();
    const tf::Vec3 from = muzzle ? muzzle->transform().position() : tank.transform().position();
    const float gravity = -tf::Engine::current().system<tf::PhysicsWorld>().gravity().y;
    const float speed = shell ? static_cast<float>(shell->velocity) : 0;
    const std::optional<GunLay> lay = layGunLeading(from, enemy.position, enemy.velocity, speed,
                                                    gravity);
    // The arcade's waves were tuned with the gun turned to look only on arrival.
    const float lookAtWithin = arcade() ? kApproach : kLookAtWithin;
    if (!enemy.inView && flatDistance(tank.transform().position(), enemy.position) > lookAtWithin) {
        turnTurretTo(tank, 0);
        holdFlame(false);
        return route_.driveTo(tank.transform(), enemy.position, kApproach, now);
    }
    tf::Vec2 error(180, 90);
    if (lay) {
        error = layTurret(tank, gun, *lay);
    }
    const float distance = glm::length(enemy.position - from);
    const bool clear = enemy.inView && enemy.body && distance <= engageRange && lay &&
                       AutopilotSight::clearLine(from, *enemy.body, tank);
    if (!clear) {
        holdFlame(false);
        const tf::NavMesh* mesh = route_.mesh();
        if (arcade() && mesh &&
            flatDistance(tank.transform().position(), enemy.position) <= kApproach) {
            // Known to be close yet out of sight: the view is walled off (backed into a corner,
            // the camera behind the wall); out into the open arena it comes round again.
            return route_.driveTo(tank.transform(), (mesh->boundsMin() + mesh->boundsMax()) * 0.5f,
                                  kApproach, now);
        }
        // Arrived where a target is known but out of view (behind the tank, or shown by a demo
        // while the tank stood with its back to it): turning to look finds it, or shows the
        // place empty so that it is forgotten. The arcade's enemies come to the tank, and its
        // waves were tuned without this.
        if (!arcade() && !enemy.inView && now - enemy.lastSeen > kLookRoundAfter &&
            flatDistance(tank.transform().position(), enemy.position) <= kApproach) {
            return AutopilotRoute::face(tank.transform(), enemy.position);
        }
        return route_.driveTo(tank.transform(), enemy.position, kApproach, now);
    }
    // A tank half as wide as this and half as high as this is struck.
    const float yawTolerance = std::max(0.25f, glm::degrees(std::atan2(1.0f, distance)));
    const float elevationTolerance = std::max(0.2f, glm::degrees(std::atan2(0.5f, distance)));
    const bool onTarget = std::abs(error.x) <= yawTolerance &&
                          std::abs(error.y) <= elevationTolerance;
    if (onTarget && ringFull(level_.get()) && AutopilotControls::tap("Firebtn")) {
        ++shots_;
    }
    const bool inFlameLine = std::abs(error.x) <= glm::degrees(std::atan2(3.0f, distance)) &&
                             distance <= kFlameReach;
    holdFlame(inFlameLine && flameCharges(level_.get()) > 0);
    // Standing still steadies the gun; the hull turns to keep the enemy on screen. An arcade
    // wave's enemies close in on the player: backing away keeps them out of their range.
    if (!arcade()) {
        return AutopilotRoute::face(tank.transform(), enemy.position);
    }
    return weave(tank, enemy.position, distance, now);
}

DriveInput Autopilot::search(tf::GameObject& tank, float now)
{
    const tf::Vec3 here = tank.transform().position();
    std::optional<tf::Vec3> next = route_.nextUnexplored(here);
    if (!next) {
        route_.restartSearch(here);
        next = route_.nextUnexplored(here);
    }
    // The gun looks to either side of the route in turn, ready for what comes into view (the
    // arcade's waves were tuned with it straight ahead).
    turnTurretTo(tank,
                 arcade() ? 0 : kSweepAngle * std::sin(2 * glm::pi<float>() * now / kSweepSeconds));
    if (!next) {
        return DriveInput{};
    }
    return route_.driveTo(tank.transform(), *next, 4, now);
}

void Autopilot::turnTurretTo(tf::GameObject& tank, float yawDegrees)
{
    const tf::TankGun* gun = AutopilotControls::gunOf(tank);
    if (!gun) {
        return;
    }
    const float step = turretDragRate * tf::Time::deltaTime();
    const float yaw = std::clamp(turnBetween(gun->turretYaw(), yawDegrees), -step, step);
    const float pitch = std::clamp(-gun->barrelElevation(), -1.0f, 1.0f);
    if (yaw != 0 || pitch != 0) {
        AutopilotControls::dragTurret(tank, yaw, pitch);
    }
}

tf::Vec2 Autopilot::layTurret(tf::GameObject& tank, const tf::TankGun& gun, const GunLay& lay)
{
    const tf::GameObject* muzzle = gun.barrelOut.get();
    if (!muzzle) {
        return tf::Vec2(180, 90);
    }
    const tf::Vec3 forward = muzzle->transform().forward();
    const tf::Vec2 error(turnBetween(yawOf(forward), lay.yaw),
                         lay.elevation - elevationOf(forward));
    const float step = turretDragRate * tf::Time::deltaTime();
    const float yaw = std::clamp(error.x, -step, step);
    const float pitch = std::clamp(error.y, -step, step);
    if (yaw != 0 || pitch != 0) {
        AutopilotControls::dragTurret(tank, yaw, pitch);
    }
    return error;
}

void Autopilot::holdFlame(bool wanted)
{
    wanted = wanted || lessonFlame_;
    if (wanted == flameHeld_) {
        return;
    }
    if (wanted) {
        flameHeld_ = AutopilotControls::press("FlameBtn");
    } else {
        AutopilotControls::release("FlameBtn");
        flameHeld_ = false;
    }
}

} // namespace tools
