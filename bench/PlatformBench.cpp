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
