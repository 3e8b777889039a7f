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
// shrinks towards the left and turns from green through amber to red.
class FloatingLabel final : public Component {
public:
    FloatingLabel() = default;

    float value = 1;
    float height = 3.5f;
    float width = 2.4f;
    float thickness = 0.28f;

    // Makes a label object under owner and returns its component.
    static FloatingLabel& attach(GameObject& owner, float height = 3.5f);
    // Every label of the loaded scenes, inactive ones too.
    static std::vector<FloatingLabel*> findAll();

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
};

} // namespace tf
