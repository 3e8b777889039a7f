/*
 * Times the engine's per-frame overhead for two kinds of script work: virtual update calls and
 * coroutine resumes. Each benchmark fills a fresh engine with tiny components, steps one frame
 * untimed so first-frame work stays out, then times whole frames. The engine is constructed first
 * because the objects are created without naming it.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineLog.h"

namespace {

struct Spinner : tf::Component {
    float angle = 0;
    void update() override { angle += 0.5f; }
};

struct Waiter : tf::Component {
    int steps = 0;
    tf::Sequence loop()
    {
        while (true) {
            // The wait hands control back once a frame. The loop never ends, so the number of
            // running sequences stays constant.
            co_await tf::nextFrame();
            ++steps;
        }
    }
};

// One frame's update dispatch; reported per component.
void BM_Core_UpdateDispatch(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    tf::Engine engine;
    for (int i = 0; i < count; ++i) {
        tf::createObject("o").addComponent<Spinner>();
    }
    engine.step(0.016f);
    for (auto _ : state) {
        engine.step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Yields time divided by (components x iterations), in seconds: 10000 components in a 50 us
    // frame give 5e-9.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Core_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame resuming every running sequence; reported per sequence.
void BM_Core_SequenceResume(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    tf::Engine engine;
    tf::GameObject& holder = tf::createObject("holder");
    for (int i = 0; i < count; ++i) {
        auto& w = holder.addChild("w").addComponent<Waiter>();
        w.setEnabled(false); // only the sequences cost something
        w.startSequence(w.loop());
    }
    engine.step(0.016f);
    for (auto _ : state) {
        engine.step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_sequence"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Core_SequenceResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
