#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class MeshRenderer;

// A health bar floating height units above the object it is attached to (its parent), turned
// to face the main camera. Its own object is the label: deactivating it hides the bar, and so
// does disabling the component. The game writes value (0..1 of full) every frame; the fill
// shrinks towards the left and turns from green through amber to red; emptied, it hides. It
// keeps about one size on screen at any distance.
class FloatingLabel final : public Component {
public:
    FloatingLabel();
    ~FloatingLabel() override;
    FloatingLabel(const FloatingLabel&) = delete;
    FloatingLabel& operator=(const FloatingLabel&) = delete;

    float value = 1;
    float height = 3.5f;
    float width = 2.4f;
    float thickness = 0.28f;
    float emptiedShowSeconds = 0.5f; // an empty bar stays this long, then hides

    // Makes a label object under owner and returns its component.
    static FloatingLabel& attach(GameObject& owner, float height = 3.5f);
    // Every label of the loaded scenes, inactive ones too.
    static std::vector<FloatingLabel*> findAll();
    // Every label that exists, kept as they come and go: for per-frame use, no search.
    static const std::vector<FloatingLabel*>& living() { return living_; }

    // The fill colour for a value.
    static Color colourFor(float value);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void showBars(bool on);
    void layout();

    Ref<GameObject> bars_;
    Ref<GameObject> fill_;
    Ref<MeshRenderer> fillRenderer_;
    float shownValue_ = -1;
    float emptyFor_ = 0;
    inline static std::vector<FloatingLabel*> living_;
};

} // namespace tf
