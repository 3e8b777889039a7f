/*
 * Measures two costs of the UI on the same tree of 80 labelled buttons: gathering its draw list,
 * and carrying a touch through whole engine steps. Each benchmark makes its own engine and then
 * builds the tree under a new Canvas object, both outside the timed loop.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// A HUD-sized tree: 8 panels of 10 buttons, each an image with a text label.
void buildHud(tf::GameObject& root)
{
    root.addComponent<tf::Canvas>();
    for (int p = 0; p < 8; ++p) {
        tf::GameObject& panel = root.addChild("panel" + std::to_string(p));
        panel.addComponent<tf::RectTransform>().stretch(tf::Vec2(10.0f * p), tf::Vec2(10));
        for (int b = 0; b < 10; ++b) {
            tf::GameObject& button = panel.addChild("button" + std::to_string(b));
            // Cells are 70 apart and buttons 64 wide, which leaves a gap of 6; button 3 of panel 2
            // gets the offset (210, 140).
            button.addComponent<tf::RectTransform>().place(
                tf::Vec2(0), tf::Vec2(64, 64), tf::Vec2(70.0f * b, 70.0f * p), tf::Vec2(0));
            button.addComponent<tf::Image>().cornerRadius = 12;
            button.addComponent<tf::Button>();
            tf::GameObject& label = button.addChild("label");
            label.addComponent<tf::RectTransform>().stretch();
            label.addComponent<tf::Text>("B").alignment = tf::TextAlign::Center;
        }
    }
}

void BM_Ui_CollectHud(benchmark::State& state)
{
    tf::Engine engine;
    buildHud(tf::createObject("Canvas"));
    tf::DrawList2D list;
    for (auto _ : state) {
        // Without the clear the list would grow with each iteration, and the items counter below
        // would no longer be the size of one HUD.
        list.clear();
        tf::UiSystem::get().collect(list, 1920, 1080);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_Ui_CollectHud)->Unit(benchmark::kMicrosecond);

// A frame with a finger going down and one lifting: two raycasts over the HUD plus dispatch.
void BM_Ui_PointerFrame(benchmark::State& state)
{
    tf::Engine engine;
    buildHud(tf::createObject("Canvas"));
    for (auto _ : state) {
        // Press and release each get their own step, so one iteration's time covers two engine
        // steps.
        tf::Input::injectTouchDown(0, tf::Vec2(300, 300));
        engine.step(0.016f);
        tf::Input::injectTouchUp(0);
        engine.step(0.016f);
    }
}
BENCHMARK(BM_Ui_PointerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
