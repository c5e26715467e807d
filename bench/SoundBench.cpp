#include "app/SoundMixer.h"
#include "app/SynthClips.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

using namespace orchard;

namespace {

// One audio callback's worth of the busiest mix: every clip of the game started again each callback,
// so all voices ring and the limiter works, with the music under them. The callback has about 23 ms
// for this on the audio thread.
void busyMixCallback(benchmark::State& state) {
    const std::vector<SynthClip> synth = makeSynthClips();
    std::vector<MixerClip> clips;
    for (const SynthClip& clip : synth) {
        clips.push_back({clip.samples, clip.maxVoices});
    }
    const int music = static_cast<int>(std::ranges::find(synth, "music", &SynthClip::name) - synth.begin());
    SoundMixer mixer(clips);
    mixer.loop(music);
    std::array<float, 1024> block{};
    for (auto _ : state) {
        for (int clip = 0; clip < static_cast<int>(clips.size()); ++clip) {
            if (clip != music) {
                mixer.start(clip);
            }
        }
        mixer.mix(block);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(busyMixCallback)->Unit(benchmark::kMicrosecond);

} // namespace
