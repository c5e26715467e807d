#include "app/SoundMixer.h"
#include "app/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

using namespace orchard;

namespace {

constexpr std::size_t latency = SoundMixer::latency;

std::size_t ms(double milliseconds) {
    return static_cast<std::size_t>(milliseconds * audioSampleRate / 1000.0);
}

// A struck tone: starts at its loudest and fades, as the game's clips do.
std::vector<float> tone(double seconds, double frequency, float level) {
    std::vector<float> samples(ms(seconds * 1000.0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / audioSampleRate;
        samples[i] =
            static_cast<float>(level * std::sin(2.0 * std::numbers::pi * frequency * t) * std::exp(-3.0 * t));
    }
    return samples;
}

std::vector<float> mixFor(SoundMixer& mixer, std::size_t count) {
    std::vector<float> out(count);
    mixer.mix(out);
    return out;
}

void mixOnto(SoundMixer& mixer, std::vector<float>& recording, std::size_t count) {
    const std::vector<float> more = mixFor(mixer, count);
    recording.insert(recording.end(), more.begin(), more.end());
}

// The ceiling, give or take the rounding of the gain to float.
constexpr float ceiling = PeakLimiter::ceiling * 1.00001f;

float peakOf(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST(SoundMixerTest, AQuietClipPassesUnchangedOnlyLate) {
    const std::vector<float> clip = tone(0.2, 440.0, 0.3f);
    SoundMixer mixer({{clip, 4}});
    mixer.start(0);
    const std::vector<float> out = mixFor(mixer, latency + clip.size() + ms(10));

    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + latency, [](float s) { return s == 0.f; }));
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), out.begin() + latency));
    EXPECT_TRUE(
        std::all_of(out.begin() + latency + clip.size(), out.end(), [](float s) { return s == 0.f; }));
}

struct BurstCase {
    std::string name;
    int copies;
    double msApart;
    bool heardOnce;
};

void PrintTo(const BurstCase& burst, std::ostream* out) {
    *out << burst.name;
}

class SoundMixerBurstTest : public testing::TestWithParam<BurstCase> {};

// Copies of one clip started closer than the ear can tell apart are the same sound as one copy.
TEST_P(SoundMixerBurstTest, CopiesStartedTogetherSoundOnce) {
    const BurstCase& burst = GetParam();
    const std::vector<float> clip = tone(0.3, 330.0, 0.8f);
    const std::size_t length = ms(400);
    SoundMixer single({{clip, 3}});
    single.start(0);
    const std::vector<float> once = mixFor(single, length);

    SoundMixer mixer({{clip, 3}});
    std::vector<float> heard;
    for (int copy = 0; copy < burst.copies; ++copy) {
        mixer.start(0);
        mixOnto(mixer, heard, ms(burst.msApart));
    }
    mixOnto(mixer, heard, length - heard.size());

    EXPECT_EQ(heard == once, burst.heardOnce);
    EXPECT_LE(peakOf(heard), ceiling);
}

INSTANTIATE_TEST_SUITE_P(Bursts, SoundMixerBurstTest,
                         testing::Values(BurstCase{"fortyInOneFrame", 40, 0.0, true},
                                         BurstCase{"aFewMillisecondsApart", 4, 5.0, true},
                                         BurstCase{"framesApart", 2, 25.0, false}),
                         [](const auto& info) { return info.param.name; });

// A rising ramp tells the voices apart by their age: what rings at the end says which survived.
TEST(SoundMixerTest, TheOldestVoiceOfAKindGivesWay) {
    std::vector<float> ramp(ms(1000));
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = 0.1f * static_cast<float>(i) / static_cast<float>(ramp.size());
    }
    const std::size_t apart = ms(30);
    constexpr int starts = 5;
    for (int maxVoices : {1, 2, 3}) {
        SoundMixer mixer({{ramp, maxVoices}});
        std::vector<float> heard;
        for (int k = 0; k < starts; ++k) {
            mixer.start(0);
            mixOnto(mixer, heard, apart);
        }
        mixOnto(mixer, heard, ms(20));

        const std::size_t mixedAt = heard.size() - 1 - latency;
        float expected = 0.f;
        for (int k = starts - maxVoices; k < starts; ++k) {
            expected += ramp[mixedAt - static_cast<std::size_t>(k) * apart];
        }
        EXPECT_NEAR(heard.back(), expected, 1e-6f) << maxVoices << " voices";
    }
}

// Loud clips of many kinds piling up, as a cascade of specials does: the sum stays under the ceiling
// and is still loud, so the limiter turns it down rather than silencing it.
TEST(SoundMixerTest, MixedLoudClipsNeverReachFullScale) {
    std::vector<std::vector<float>> kinds;
    std::vector<MixerClip> clips;
    for (int kind = 0; kind < 6; ++kind) {
        kinds.push_back(tone(0.5, 110.0 * (kind + 1), 0.9f));
    }
    for (const auto& samples : kinds) {
        clips.push_back({samples, 3});
    }
    SoundMixer mixer(clips);
    std::vector<float> heard;
    for (int step = 0; step < 60; ++step) {
        mixer.start(step % 6);
        mixOnto(mixer, heard, ms(7));
    }
    mixOnto(mixer, heard, ms(600));

    EXPECT_LE(peakOf(heard), ceiling);
    EXPECT_GT(peakOf(heard), 0.85f);
}

// A burst ten times over full scale between quiet passages: the gain glides down and back, never
// steps as a clipper's would, and the quiet passage after it comes out untouched once recovered.
TEST(PeakLimiterTest, GainGlidesDownAndRecovers) {
    std::vector<float> in;
    for (const auto& [seconds, level] : {std::pair{0.1, 0.3f}, {0.1, 3.f}, {1.5, 0.3f}}) {
        for (std::size_t i = 0; i < ms(seconds * 1000.0); ++i) {
            in.push_back(level *
                         static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 *
                                                     static_cast<double>(in.size()) / audioSampleRate)));
        }
    }
    PeakLimiter limiter;
    std::vector<float> out;
    for (float sample : in) {
        out.push_back(limiter.process(sample));
    }

    EXPECT_LE(peakOf(out), ceiling);
    float largestStep = 0.f;
    float lastGain = 1.f;
    for (std::size_t i = latency + 1; i < out.size(); ++i) {
        const float source = in[i - latency];
        const float previous = in[i - latency - 1];
        if (std::abs(source) > 0.05f && std::abs(previous) > 0.05f) {
            const float gain = out[i] / source;
            largestStep = std::max(largestStep, std::abs(gain - out[i - 1] / previous));
            lastGain = gain;
        }
    }
    EXPECT_LT(largestStep, 2.f / PeakLimiter::lookAhead);
    EXPECT_EQ(lastGain, 1.f);
    EXPECT_TRUE(std::equal(in.end() - ms(100) - latency, in.end() - latency, out.end() - ms(100)));
}

} // namespace
