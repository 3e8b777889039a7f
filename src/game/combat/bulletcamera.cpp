#include "game/combat/bulletcamera.h"

#include <memory>

#include "game/combat/StrikeView.h"
#include "game/combat/bulletcameraeffect.h"
#include "game/level/Level_Manger.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

// How far ahead the shell's target is looked for, and the point looked at without one.
constexpr float kTargetSearch = 400;
constexpr float kLookAhead = 40;

std::shared_ptr<const tf::AnimationClip> move(const char* name, tf::Vec3 from, tf::Vec3 to,
                                              float seconds)
{
    auto clip = std::make_shared<tf::AnimationClip>(name, tf::WrapMode::ClampForever);
    clip->position("", 0, from).position("", seconds, to);
    return clip;
}

} // namespace

const std::vector<std::shared_ptr<const tf::AnimationClip>>& bulletCameraMoves()
{
    // Offsets from the shell, which flies along its +Z: behind it, beside it, above it.
    static const std::vector<std::shared_ptr<const tf::AnimationClip>> moves{
        move("ChaseBehind", {0, 0.9f, -4.5f}, {0, 0.5f, -2.2f}, 3),
        move("SideSweep", {-3.5f, 0.6f, -1.5f}, {2.8f, 0.9f, 1.2f}, 3.5f),
        move("HighDrop", {0.8f, 4.0f, -5.0f}, {0.4f, 1.2f, -2.5f}, 3),
    };
    return moves;
}

void addBulletCamera(tf::GameObject& shell)
{
    // The moves are in world units: a rig undoes the shell's own (small) scale, which would
    // otherwise bring the camera so close that the glowing shell fills the view.
    tf::GameObject& rig = shell.addChild("BcameraRig");
    const tf::Vec3 scale = shell.transform().localScale();
    rig.transform().setLocalScale(tf::Vec3(1) / glm::max(scale, tf::Vec3(1e-4f)));
    tf::GameObject& cam = rig.addChild("Bcamera");
    tf::Camera& camera = cam.addComponent<tf::Camera>();
    camera.fieldOfView = 50;
    camera.nearClip = 0.1f;
    camera.farClip = 900;
    // Over the chase view, the gun sight and the minimap.
    camera.depth = 40;
    tf::Animator& animator = cam.addComponent<tf::Animator>();
    // The ride is watched in real seconds while the game crawls.
    animator.ignoreTimeScale = true;
    for (const auto& clip : bulletCameraMoves()) {
        animator.addState(clip->name(), clip);
    }
    cam.setActive(false);
    bulletcamera& ride = shell.addComponent<bulletcamera>();
    ride.Bcamera = cam;
    ride.Actions = bulletCameraMoves();
}

void bulletcamera::start()
{
    manager = tf::findObjectOfType<Level_Manger>();
    index = tf::Random::range(0, int(Actions.size()));
    tf::guarded([&] { AtoPlay = Actions.at(std::size_t(index)); });
}

void bulletcamera::update()
{
    if (!bulletcameraeffect::OnBCamera) {
        return;
    }
    tf::Time::setTimeScale(kSlowMotion);
    tf::guarded([&] { startRide(); });
    bulletcameraeffect::OnBCamera = false;
}

void bulletcamera::startRide()
{
    Bcamera->setActive(true);
    riding_ = true;
    if (tf::Ref<tf::Camera> camera = Bcamera->getComponent<tf::Camera>()) {
        lens_ = StrikeView::lensOf(*camera);
    }
    chooseTarget();
    Bcamera->getComponent<tf::Animator>()->play(AtoPlay->name());
    manager->hideonPause();
}

void bulletcamera::chooseTarget()
{
    const tf::Vec3 from = transform().position();
    tf::Vec3 heading = transform().forward();
    if (const tf::Rigidbody* body = getComponent<tf::Rigidbody>().get()) {
        const tf::Vec3 v = body->velocity();
        if (glm::length(v) > 1e-3f) {
            heading = glm::normalize(v);
        }
    }
    aimPoint_ = from + heading * kLookAhead;
    auto& world = tf::Engine::current().system<tf::PhysicsWorld>();
    for (const tf::RaycastHit& hit : world.raycastAll(from, heading, kTargetSearch)) {
        if (&hit.collider->gameObject() == &gameObject()) {
            continue;
        }
        target_ = tf::Ref<tf::GameObject>(hit.collider->gameObject());
        // Relative to the target, which may be driving.
        aimPoint_ = hit.point - target_->transform().position();
        break;
    }
}

tf::Vec3 bulletcamera::targetPoint() const
{
    if (const tf::GameObject* t = target_.get()) {
        return t->transform().position() + aimPoint_;
    }
    return aimPoint_;
}

void bulletcamera::lateUpdate()
{
    if (!riding_) {
        return;
    }
    tf::guarded([&] { Bcamera->transform().lookAt(targetPoint()); });
}

void bulletcamera::onDestroy()
{
    if (!riding_) {
        return;
    }
    // A shell that ends on a truck, an oil tank or its lifetime shows no HUD by its strike:
    // the ride that hid the HUD gives it back, unless the level has ended meanwhile.
    Level_Manger* level = manager.get();
    if (!level) {
        return;
    }
    if (!level->levelCompleted && !level->levelFailed) {
        tf::guarded([&] {
            if (!level->AllPanels.at(0)->activeSelf()) {
                level->showonResume();
            }
        });
    }
    // The shell's camera has gone before the shell: its place is left, its lens recorded.
    if (Bcamera && lens_) {
        lastStrike = Strike{Bcamera->transform().position(), *lens_, transform().position(),
                            tf::Time::frameCount()};
        // The kill may have won the level already, in the frame of its strike.
        if (level->levelCompleted) {
            tf::guarded([&] { holdLastStrike(level->AllPanels.at(0)); });
        }
    }
}

void bulletcamera::holdLastStrike(const tf::Ref<tf::GameObject>& hud)
{
    // The kill is counted in the frame after its strike.
    constexpr std::int64_t kFramesSince = 2;
    if (lastStrike && tf::Time::frameCount() - lastStrike->frame <= kFramesSince) {
        StrikeView::hold(lastStrike->camera, lastStrike->lens, lastStrike->at, hud);
    }
    lastStrike.reset();
}

} // namespace game
