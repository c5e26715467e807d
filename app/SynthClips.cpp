#include "app/SynthClips.h"

#include <array>

#include "app/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orchard {

namespace {

constexpr int sampleRate = audioSampleRate;
constexpr double tau = 2.0 * std::numbers::pi;

// A mono sound being written, as floats in -1..1.
struct Wave {
    std::vector<float> data;

    explicit Wave(double seconds) : data(static_cast<size_t>(seconds * sampleRate), 0.f) {}

    // A tone gliding from f0 to f1 with a quick attack and an exponential fade.
    Wave& tone(double start, double length, double f0, double f1, double volume, double decay,
               int shape = 0) {
        double phase = 0.0;
        const size_t first = static_cast<size_t>(start * sampleRate);
        const size_t count = static_cast<size_t>(length * sampleRate);
        for (size_t i = 0; i < count && first + i < data.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double f = f0 + (f1 - f0) * (t / length);
            phase += tau * f / sampleRate;
            double s = std::sin(phase);
            if (shape == 1) {
                s = s > 0 ? 0.6 : -0.6;
            } else if (shape == 2) {
                s = 2.0 / std::numbers::pi * std::asin(std::sin(phase));
            }
            const double attack = std::min(1.0, t / 0.005);
            data[first + i] += static_cast<float>(s * volume * attack * std::exp(-decay * t));
        }
        return *this;
    }

    // Filtered noise, for whooshes and booms; the filter opens or closes over the sound.
    Wave& noise(double start, double length, double volume, double decay, double brightFrom,
                double brightTo) {
        uint32_t state = 0x9e3779b9u;
        double low = 0.0;
        const size_t first = static_cast<size_t>(start * sampleRate);
        const size_t count = static_cast<size_t>(length * sampleRate);
        for (size_t i = 0; i < count && first + i < data.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            const double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
            const double t = static_cast<double>(i) / sampleRate;
            const double bright = brightFrom + (brightTo - brightFrom) * (t / length);
            low += bright * (white - low);
            const double attack = std::min(1.0, t / 0.01);
            data[first + i] += static_cast<float>(low * volume * attack * std::exp(-decay * t));
        }
        return *this;
    }

    // The clips were tuned as 16-bit samples peaking at 30000, and keep that level.
    std::vector<float> samples() const {
        constexpr float level = 30000.f / 32768.f;
        std::vector<float> out(data.size());
        std::ranges::transform(data, out.begin(), [](float v) { return v * level; });
        return out;
    }
};

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Wave arpeggio(std::initializer_list<int> notes, double spacing, double length, double volume) {
    Wave wave(spacing * static_cast<double>(notes.size()) + length);
    double at = 0.0;
    for (int n : notes) {
        wave.tone(at, length, note(n), note(n), volume, 6.0)
            .tone(at, length, note(n + 12), note(n + 12), volume * 0.3, 8.0);
        at += spacing;
    }
    return wave;
}

// A gentle eight-bar loop: a soft pad of broken chords, quiet enough to play under everything.
Wave backgroundMusic() {
    const int chords[4][3] = {{-9, -5, -2}, {-7, -4, 0}, {-12, -8, -5}, {-10, -7, -3}};
    const double beat = 0.3;
    Wave wave(beat * 32);
    for (int bar = 0; bar < 8; ++bar) {
        const int* chord = chords[bar % 4];
        for (int step = 0; step < 4; ++step) {
            const double at = (bar * 4 + step) * beat;
            wave.tone(at, beat * 1.8, note(chord[step % 3]), note(chord[step % 3]), 0.06, 2.5, 2);
        }
        wave.tone(bar * 4 * beat, beat * 4, note(chord[0] - 12), note(chord[0] - 12), 0.05, 0.8);
    }
    return wave;
}

} // namespace

// How many copies of a clip may ring at once, by how loud the clip is on its own: the bomb peaks near
// full scale, the five-in-a-row and combined-specials bursts near half; the line's whoosh and the
// worm's chime near a third but long; the short blips of moves and landings near a fifth. The tune of
// a result plays once a game.
constexpr int loud = 2;
constexpr int middle = 3;
constexpr int light = 4;
constexpr int once = 1;

std::vector<SynthClip> makeSynthClips() {
    std::vector<SynthClip> clips;
    const auto add = [&clips](std::string name, const Wave& wave, int maxVoices) {
        clips.push_back({std::move(name), wave.samples(), maxVoices});
    };
    add("switch", Wave(0.12).tone(0, 0.12, 520, 880, 0.35, 18), light);
    add("badMove", Wave(0.25).tone(0, 0.12, 240, 200, 0.3, 10, 2).tone(0.1, 0.15, 200, 150, 0.3, 10, 2),
        light);
    add("drop", Wave(0.12).tone(0, 0.12, 660, 440, 0.25, 30, 2), light);
    add("match", Wave(0.15).tone(0, 0.15, 880, 1320, 0.25, 20), light);
    add("horizontal", Wave(0.4).noise(0, 0.4, 0.8, 5, 0.05, 0.6).tone(0, 0.3, 300, 1200, 0.15, 6), middle);
    add("bomb", Wave(0.7).noise(0, 0.7, 1.0, 5, 0.3, 0.02).tone(0, 0.5, 110, 40, 0.5, 5), loud);
    add("matchFive", arpeggio({3, 7, 10, 15, 19, 22}, 0.05, 0.3, 0.2), loud);
    add("specialMatch",
        Wave(0.6)
            .tone(0, 0.6, note(3), note(3), 0.15, 3)
            .tone(0, 0.6, note(7), note(7), 0.15, 3)
            .tone(0, 0.6, note(10), note(15), 0.15, 3),
        loud);
    add("convertingSpecial", Wave(0.5).tone(0, 0.5, 800, 1800, 0.15, 4).tone(0.05, 0.45, 1200, 2400, 0.08, 5),
        light);
    add("treasureCollected", arpeggio({7, 12, 16}, 0.08, 0.25, 0.25), middle);
    add("AddBasket",
        Wave(0.4).tone(0, 0.4, note(19), note(19), 0.25, 7).tone(0.08, 0.32, note(26), note(26), 0.2, 7),
        light);
    // Two soft falling notes: a nudge that the baskets are running out, quieter than a refused move.
    add("basketsLow",
        Wave(0.5).tone(0, 0.22, note(7), note(7), 0.2, 7, 2).tone(0.2, 0.3, note(2), note(2), 0.2, 7, 2),
        light);
    // A chain's pop climbs a step and rings a little longer and louder with every match in it.
    for (int chain = 2; chain <= 6; ++chain) {
        const int root = 2 * chain;
        const double lift = 0.02 * chain;
        Wave pop(0.18 + 0.03 * chain + 0.05 * 3);
        for (int i = 0; i < 3; ++i) {
            const int pitch = root + std::array{0, 4, 7}[static_cast<size_t>(i)];
            pop.tone(0.05 * i, 0.18 + 0.03 * chain, note(pitch), note(pitch), 0.12 + lift, 7);
        }
        add("combo" + std::to_string(chain), pop, light);
    }
    add("ButtonClick", Wave(0.05).tone(0, 0.05, 1500, 1000, 0.3, 60), light);
    add("winner", arpeggio({3, 7, 10, 15, 10, 15, 19}, 0.12, 0.5, 0.25), once);
    add("gameover", arpeggio({3, 2, 1, -2}, 0.25, 0.5, 0.22), once);
    add("music", backgroundMusic(), once);
    return clips;
}

} // namespace orchard
