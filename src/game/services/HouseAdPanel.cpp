#include "game/services/HouseAdPanel.h"

#include <cmath>
#include <string>

#include "game/scenes/HudWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/KitPrefabs.h"
#include "platform/kits/TankBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Above every scene's HUD, panels and notices.
constexpr int kSortOrder = 200;
// The stage stands far below any level, drawn only by the clip's camera, on a layer of its
// own: a battle's mini map takes its layer away from every other camera.
const tf::Vec3 kStage{0, -3000, 0};
constexpr int kStageLayer = 29;
static_assert(kStageLayer != tf::KitPrefabs::mapLayer);
constexpr float kCircle = 9;

tf::HouseAdNetwork* network()
{
    return dynamic_cast<tf::HouseAdNetwork*>(tf::AdNetworks::display());
}

tf::GameObject& block(tf::GameObject& parent, const std::string& name, tf::Vec3 at, tf::Vec3 size,
                      tf::Color colour)
{
    tf::GameObject& o = parent.addChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    o.addComponent<tf::MeshRenderer>(tf::PrimitiveType::Box).material.color = colour;
    return o;
}

// Across the whole width of the screen, whatever its shape, keeping its height.
void acrossTheWidth(tf::GameObject& o, float inset = 0)
{
    tf::RectTransform& r = *o.getComponent<tf::RectTransform>();
    r.anchorMin.x = 0;
    r.anchorMax.x = 1;
    r.sizeDelta.x = -2 * inset;
    r.anchoredPosition.x = 0;
}

std::string countdownText(const tf::HouseAdNetwork& n)
{
    const int left = static_cast<int>(std::ceil(n.clipLeft()));
    if (left <= 0) {
        return "Thanks for watching";
    }
    if (n.showing()->kind == tf::HouseAdNetwork::Kind::Interstitial) {
        return "Ad - " + std::to_string(left) + " s";
    }
    return "Reward in " + std::to_string(left) + " s";
}

// Switches off every enabled T but the one on keep, and lists them in out.
template <class T> void putAway(std::vector<tf::Ref<T>>& out, const tf::GameObject* keep)
{
    out.clear();
    for (T* c : tf::findObjectsOfType<T>()) {
        if (c->enabled() && &c->gameObject() != keep) {
            c->setEnabled(false);
            out.emplace_back(c);
        }
    }
}

template <class T> void bringBack(std::vector<tf::Ref<T>>& list)
{
    for (const tf::Ref<T>& c : list) {
        if (c) {
            c->setEnabled(true);
        }
    }
    list.clear();
}

} // namespace

void HouseAdPanel::awake()
{
    build();
    buildStage();
    showCard(false);
}

void HouseAdPanel::build()
{
    // The canvas on an object of its own: its layout must not carry the stage about.
    tf::GameObject& canvas = gameObject().addChild("HouseAdCanvas");
    canvas.addComponent<tf::Canvas>().sortOrder = kSortOrder;
    tf::GameObject& root = hud::fill(canvas, "HouseAdCard");
    // Clear, but it takes every touch: nothing under the ad can be pressed.
    root.addComponent<tf::Image>().color = tf::Color{0, 0, 0, 0};
    card = root;
    const tf::Color band{0.07f, 0.09f, 0.11f, 0.82f};
    tf::Image& top = hud::image(root, "Banner", {{0.5f, 0}, {1280, 96}, {0, 0}, {0.5f, 0}}, band);
    acrossTheWidth(top.gameObject());
    headline_ = hud::text(top.gameObject(), "Headline", {{0.5f, 0.5f}, {1180, 80}},
                          "TREADFALL ARCADE - twenty waves, one tank", 40);
    acrossTheWidth(headline_->gameObject(), 24);
    tf::Image& bottom = hud::image(root, "Bar", {{0.5f, 1}, {1280, 104}, {0, 0}, {0.5f, 1}}, band);
    acrossTheWidth(bottom.gameObject());
    countdown_ = hud::text(bottom.gameObject(), "Countdown",
                           {{0, 0.5f}, {520, 70}, {40, 0}, {0, 0.5f}}, "", 32, true,
                           tf::TextAlign::Left);
    tf::Button& skip = hud::button(bottom.gameObject(), "AdSkipBtn",
                                   {{1, 0.5f}, {200, 72}, {-40, 0}, {1, 0.5f}},
                                   tf::Color::fromHex(0x55606b), "Skip", 16);
    hud::onClick(skip, *this, &HouseAdPanel::skipPressed);
    skip_ = skip.gameObject();
    tf::Button& close = hud::button(bottom.gameObject(), "AdCloseBtn",
                                    {{1, 0.5f}, {200, 72}, {-40, 0}, {1, 0.5f}},
                                    tf::Color::fromHex(0x2e7d4f), "Close", 16);
    hud::onClick(close, *this, &HouseAdPanel::closePressed);
    close_ = close.gameObject();
}

void HouseAdPanel::buildStage()
{
    tf::GameObject& stage = gameObject().addChild("HouseAdStage");
    stage.transform().setPosition(kStage);
    stage_ = stage;
    block(stage, "Ground", {0, -0.5f, 0}, {80, 1, 80}, tf::Color::fromHex(0xc9b98f));
    block(stage, "Road", {0, 0.02f, 0}, {80, 0.05f, 8}, tf::Color::fromHex(0x3a3d40));
    block(stage, "TowerA", {-20, 7, -18}, {10, 14, 10}, tf::Color::fromHex(0x8a6f4e));
    block(stage, "TowerB", {16, 10, -22}, {9, 20, 9}, tf::Color::fromHex(0x6d7a86));
    // Behind the tanks from where the view swings round (x 16 to 32): never in front of it.
    block(stage, "Block", {-22, 3, 12}, {8, 6, 12}, tf::Color::fromHex(0xa0523d));

    tf::GameObject& hero = stage.addChild("HeroTank");
    heroTurret_ = tf::Ref<tf::GameObject>(tf::buildTankModel(hero, tf::TankLook{}).turret);
    hero_ = hero;
    tf::TankLook red;
    red.hull = tf::Color::fromHex(0x8c2f28);
    red.turret = tf::Color::fromHex(0xa53a30);
    red.barrel = tf::Color::fromHex(0x5e1f1a);
    tf::GameObject& rival = stage.addChild("RivalTank");
    tf::buildTankModel(rival, red);
    rival.transform().setLocalPosition({6, 0, -4});
    rival_ = rival;
    stage.forEachInTree(true, [](const tf::GameObject& o) {
        if (tf::Ref<tf::MeshRenderer> r = o.getComponent<tf::MeshRenderer>()) {
            r->layer = kStageLayer;
        }
    });

    tf::GameObject& eye = stage.addChild("HouseAdCamera");
    tf::Camera& camera = eye.addComponent<tf::Camera>();
    camera.depth = 90;
    camera.cullingMask = 1u << kStageLayer;
    camera.clearFlags = tf::Camera::ClearFlags::SolidColor;
    camera.backgroundColor = tf::Color::fromHex(0x9cc3e0);
    camera.allowFog = false;
    camera.farClip = 300;
    clipCamera = camera;
}

void HouseAdPanel::animateStage(double clipTime)
{
    const auto t = static_cast<float>(clipTime);
    // The hero circles the rival, its turret on it; the view slowly swings round them both.
    const float a = t * 0.7f;
    const tf::Vec3 centre = kStage + tf::Vec3(6, 0, -4);
    hero_->transform().setPosition(centre + tf::Vec3(std::cos(a), 0, std::sin(a)) * kCircle);
    hero_->transform().setEulerAngles({0, glm::degrees(-a), 0});
    heroTurret_->transform().lookAt(rival_->transform().position() + tf::Vec3(0, 1.6f, 0));
    rival_->transform().setEulerAngles({0, 40 + t * 25, 0});
    const float swing = 0.4f + t * 0.12f;
    tf::Transform& eye = clipCamera->gameObject().transform();
    eye.setPosition(centre + tf::Vec3(std::sin(swing) * 26, 9, std::cos(swing) * 26));
    eye.lookAt(centre + tf::Vec3(0, 1.5f, 0));
}

void HouseAdPanel::showCard(bool shown)
{
    shown_ = shown;
    card->setActive(shown);
    stage_->setActive(shown);
    // Every canvas draws over every camera, and the level's cameras would go on drawing the
    // whole battle under the clip: both are put away while the clip plays (so it is seen,
    // nothing under the ad takes a touch and an ad frame costs only the stage), and exactly
    // those are brought back when it closes.
    if (shown) {
        putAway(hiddenCanvases_, &card->transform().parent()->gameObject());
        putAway(hiddenCameras_, &clipCamera->gameObject());
    } else {
        bringBack(hiddenCanvases_);
        bringBack(hiddenCameras_);
    }
}

void HouseAdPanel::update()
{
    tf::HouseAdNetwork* n = network();
    if (!n) {
        return;
    }
    n->tick(tf::Time::realtimeAsDouble());
    const bool up = n->showing().has_value();
    if (up != shown_) {
        // The game stands still behind the ad and goes on as it was left.
        if (up) {
            heldTimeScale_ = tf::Time::timeScale();
            tf::Time::setTimeScale(0);
        } else {
            tf::Time::setTimeScale(heldTimeScale_);
        }
        showCard(up);
    }
    if (!up) {
        return;
    }
    animateStage(n->now() - n->showing()->startedAt);
    countdown_->text = countdownText(*n);
    close_->setActive(n->closable());
    skip_->setActive(!n->closable());
}

void HouseAdPanel::skipPressed()
{
    if (tf::HouseAdNetwork* n = network()) {
        n->skip();
    }
}

void HouseAdPanel::closePressed()
{
    if (tf::HouseAdNetwork* n = network()) {
        n->close();
    }
}

} // namespace game
