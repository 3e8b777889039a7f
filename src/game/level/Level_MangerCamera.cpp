// The controller's camera views: the view button's cycle of three chase views and the gun
// sight, the scope zoom and the hiding of the floating labels.
#include <array>
#include <cstddef>
#include <vector>

#include "game/level/Level_Manger.h"
#include "game/tutorial/Demo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/ChaseCamera.h"
#include "platform/kits/FloatingLabel.h"
#include "platform/render/Camera.h"
#include "platform/render/Vignette.h"

namespace game {

namespace {

// What the view button applies for each camIndex.
struct ViewRow {
    bool gunSight;
    float followHeight;
    float followDistance;
};
constexpr std::array<ViewRow, 4> kViews{{
    {false, 5, 10},
    {false, 8, 14},
    {true, 0, 0},
    {false, 4, 5},
}};
// The chase view the scope zoom works from.
constexpr int kScopeView = 3;
constexpr float kScopeFieldOfView = 40;
// The zoom lesson's level: its zoom-out is silent and the lesson hears of every press.
constexpr int kZoomLessonLevel = 2;

tf::Camera& viewCamera(const Level_Manger& m)
{
    tf::Camera* cam = m.Main_Camera->viewCamera();
    if (!cam) {
        throw tf::MissingReference("the chase camera has no view camera");
    }
    return *cam;
}

// Draws the chosen view, the chase camera or the gun sight, unless a demo camera holds it.
void showView(Level_Manger& m)
{
    tf::Camera& cam = viewCamera(m);
    tf::GameObject& sight = *m.dashboardCam.at(std::size_t(m.currentPlayer));
    cam.setEnabled(!m.viewHeld && !m.gunSight);
    sight.setActive(!m.viewHeld && m.gunSight);
}

void applyView(Level_Manger& m, const ViewRow& row)
{
    m.gunSight = row.gunSight;
    if (!row.gunSight) {
        m.Main_Camera->followHeight = row.followHeight;
        m.Main_Camera->followDistance = row.followDistance;
    }
    showView(m);
}

void setVignette(tf::Camera& cam, bool on)
{
    cam.getComponent<tf::Vignette>()->setEnabled(on);
}

// The rig's pitch in world space, which the zoomed camera takes off its own so the scope looks
// level instead of down at the tank.
float rigPitch(const Level_Manger& m)
{
    return m.mainCamParent->transform().eulerAngles().x;
}

void zoomIn(Level_Manger& m)
{
    m.scopeAudio->play();
    m.camIndex = kScopeView;
    m.changeCameraView();
    // The scope is a cut: the rig goes to the close view at once, so the pitch taken off is
    // the one it keeps there rather than the one it eases away from.
    m.Main_Camera->snap();
    tf::Camera& cam = viewCamera(m);
    cam.fieldOfView -= kScopeFieldOfView;
    setVignette(cam, true);
    tf::Transform& t = cam.transform();
    m.scopePitch = rigPitch(m);
    t.setLocalEulerAngles(tf::Vec3(-m.scopePitch, t.localEulerAngles().y, 0));
    m.zoomed = true;
}

void zoomOut(Level_Manger& m)
{
    if (m.openedLevel != kZoomLessonLevel) {
        m.scopeAudio->play();
    }
    tf::Camera& cam = viewCamera(m);
    cam.fieldOfView += kScopeFieldOfView;
    setVignette(cam, false);
    // The pitch given back is the one taken off: the rig's own has moved with the tank since,
    // and adding that instead would leave the chase view tilted a little more each time.
    tf::Transform& t = cam.transform();
    const tf::Vec3 local = t.localEulerAngles();
    t.setLocalEulerAngles(tf::Vec3(local.x + m.scopePitch, local.y, 0));
    m.zoomed = false;
}

void setLabelObjectsActive(const std::vector<tf::Ref<tf::FloatingLabel>>& labels, bool active)
{
    // A label gone with its enemy in the meantime leaves the others to come back all the same.
    for (const tf::Ref<tf::FloatingLabel>& label : labels) {
        if (tf::FloatingLabel* l = label.get()) {
            l->gameObject().setActive(active);
        }
    }
}

tf::Sequence labelsHiddenFor(std::vector<tf::Ref<tf::FloatingLabel>> labels, float wait)
{
    setLabelObjectsActive(labels, false);
    co_await tf::seconds(wait);
    setLabelObjectsActive(labels, true);
}

} // namespace

void Level_Manger::changeCameraView()
{
    tf::guarded([&] {
        playButtnClickSound();
        if (zoomed) {
            return;
        }
        applyView(*this, kViews.at(std::size_t(camIndex)));
        camIndex = (camIndex + 1) % int(kViews.size());
    });
}

void Level_Manger::holdView(bool held)
{
    viewHeld = held;
    showView(*this);
}

void Level_Manger::Zoom()
{
    tf::guarded([&] {
        playButtnClickSound();
        const bool wasOn = z;
        z = !z;
        if (wasOn) {
            zoomOut(*this);
        } else {
            zoomIn(*this);
        }
        if (openedLevel == kZoomLessonLevel && Demo::instance) {
            Demo::instance->zoomPressed();
        }
    });
}

void Level_Manger::hideeverything(float wait)
{
    tf::guarded([&] { startSequence(labelsHiddenFor(aboveArrows, wait)); });
}

} // namespace game
