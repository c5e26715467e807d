#include "platform/Engine.h"

#include <benchmark/benchmark.h>

using namespace orchard;

namespace {

class Ticker : public Component {
public:
    Routine everyFrame() {
        while (true) {
            co_await nextFrame();
        }
    }
    Routine every(double seconds) {
        while (true) {
            co_await wait(seconds);
        }
    }
};

// Every routine resumes once a frame, so the time per item is the cost of one resume.
void routineResume(benchmark::State& state) {
    Engine engine;
    auto& ticker = engine.activeScene().createObject("ticker").addComponent<Ticker>();
    const int routines = static_cast<int>(state.range(0));
    for (int i = 0; i < routines; ++i) {
        ticker.startRoutine(ticker.everyFrame());
    }
    for (auto _ : state) {
        engine.scheduler().resumeDue();
        engine.clock().advance();
    }
    state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(routineResume)->Arg(1)->Arg(2000);

} // namespace

namespace {

// A level-sized frame: 2,000 routines waiting on staggered timers (a few resume each frame)
// and 500 pieces tweening back and forth.
void busyFrame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.activeScene();
    auto& ticker = scene.createObject("ticker").addComponent<Ticker>();
    for (int i = 0; i < 2000; ++i) {
        ticker.startRoutine(ticker.every(0.1 + 0.001 * (i % 400)));
    }
    for (int i = 0; i < 500; ++i) {
        GameObject& piece = scene.createObject("piece");
        engine.tweens()
            .moveLocal(piece, {static_cast<float>(i % 7), static_cast<float>(i % 9), 0.f}, 0.5f)
            .pingPong();
    }
    for (auto _ : state) {
        engine.step();
    }
}
BENCHMARK(busyFrame);

} // namespace
