#include "app/SynthSound.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orchard {

namespace {

constexpr int sampleRate = 44100;
constexpr int musicChannel = 0;
constexpr double tau = 2.0 * std::numbers::pi;

// A mono sound being written, as floats in -1..1, then turned into stereo 16-bit samples.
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

    std::vector<int16_t> stereo() const {
        std::vector<int16_t> out;
        out.reserve(data.size() * 2);
        for (float v : data) {
            const auto s = static_cast<int16_t>(std::clamp(v, -1.f, 1.f) * 30000.f);
            out.push_back(s);
            out.push_back(s);
        }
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

std::unique_ptr<SynthSound> SynthSound::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        log.write(std::string("No audio device, playing without sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    std::unique_ptr<SynthSound> sound(new SynthSound());
    sound->addClip("switch", Wave(0.12).tone(0, 0.12, 520, 880, 0.35, 18).stereo());
    sound->addClip(
        "badMove",
        Wave(0.25).tone(0, 0.12, 240, 200, 0.3, 10, 2).tone(0.1, 0.15, 200, 150, 0.3, 10, 2).stereo());
    sound->addClip("drop", Wave(0.12).tone(0, 0.12, 660, 440, 0.25, 30, 2).stereo());
    sound->addClip("match", Wave(0.15).tone(0, 0.15, 880, 1320, 0.25, 20).stereo());
    sound->addClip("horizontal",
                   Wave(0.4).noise(0, 0.4, 0.8, 5, 0.05, 0.6).tone(0, 0.3, 300, 1200, 0.15, 6).stereo());
    sound->addClip("bomb", Wave(0.7).noise(0, 0.7, 1.0, 5, 0.3, 0.02).tone(0, 0.5, 110, 40, 0.5, 5).stereo());
    sound->addClip("matchFive", arpeggio({3, 7, 10, 15, 19, 22}, 0.05, 0.3, 0.2).stereo());
    sound->addClip("specialMatch", Wave(0.6)
                                       .tone(0, 0.6, note(3), note(3), 0.15, 3)
                                       .tone(0, 0.6, note(7), note(7), 0.15, 3)
                                       .tone(0, 0.6, note(10), note(15), 0.15, 3)
                                       .stereo());
    sound->addClip("convertingSpecial",
                   Wave(0.5).tone(0, 0.5, 800, 1800, 0.15, 4).tone(0.05, 0.45, 1200, 2400, 0.08, 5).stereo());
    sound->addClip("treasureCollected", arpeggio({7, 12, 16}, 0.08, 0.25, 0.25).stereo());
    sound->addClip("AddBasket", Wave(0.4)
                                    .tone(0, 0.4, note(19), note(19), 0.25, 7)
                                    .tone(0.08, 0.32, note(26), note(26), 0.2, 7)
                                    .stereo());
    sound->addClip("ButtonClick", Wave(0.05).tone(0, 0.05, 1500, 1000, 0.3, 60).stereo());
    sound->addClip("winner", arpeggio({3, 7, 10, 15, 10, 15, 19}, 0.12, 0.5, 0.25).stereo());
    sound->addClip("gameover", arpeggio({3, 2, 1, -2}, 0.25, 0.5, 0.22).stereo());
    sound->addClip("music", backgroundMusic().stereo());
    return sound;
}

SynthSound::~SynthSound() {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips) {
        Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
}

void SynthSound::addClip(const std::string& name, std::vector<int16_t> samples) {
    Clip& clip = clips[name];
    clip.samples = std::move(samples);
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
}

void SynthSound::playOnce(std::string_view clip) {
    auto found = clips.find(clip);
    if (found != clips.end() && found->second.chunk) {
        Mix_PlayChannel(-1, found->second.chunk, 0);
    }
}

void SynthSound::playMusic(std::string_view clip) {
    if (musicStarted) {
        Mix_Resume(musicChannel);
        return;
    }
    auto found = clips.find(clip);
    if (found != clips.end() && found->second.chunk) {
        Mix_PlayChannel(musicChannel, found->second.chunk, -1);
        musicStarted = true;
    }
}

void SynthSound::pauseMusic() {
    Mix_Pause(musicChannel);
}

} // namespace orchard
