#pragma once

#include "app/AudioFormat.h"
#include "app/PeakLimiter.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace orchard {

// A sound the mixer can play. Its samples belong to the caller and must outlive the mixer.
struct MixerClip {
    std::span<const float> samples;
    // At least 1.
    int maxVoices = 1;
};

// Sums the sounds that are ringing into one mono stream and keeps it under full scale. It has no
// device and no clock: its time is the samples it has been asked for. Nothing allocates once it is
// built, so it can run inside the audio callback.
class SoundMixer {
public:
    // Onsets closer than about 20 ms are heard as one hit, so a second copy of a clip that soon adds
    // only level: a row of pieces landing in one frame sounds once.
    static constexpr std::size_t sameHitSamples = audioSampleRate * 20 / 1000;
    // A voice that gives way fades out over this long rather than stopping with a click.
    static constexpr int giveWaySamples = audioSampleRate * 5 / 1000;
    static constexpr int voiceCount = 24;
    // How many samples late the mix comes out, for the limiter to see peaks coming.
    static constexpr int latency = PeakLimiter::latency;

    explicit SoundMixer(std::vector<MixerClip> clips);

    void start(int clip);
    // The one looping sound, the music; a clip of -1 stops it. Pausing keeps its place.
    void loop(int clip);
    void pauseLoop(bool paused);
    void mix(std::span<float> out);

private:
    struct Voice {
        int clip = -1;
        std::size_t position = 0;
        // Above 0 while the voice gives way.
        int fadeLeft = 0;
    };

    bool justStarted(int clip) const;
    void makeRoom(int clip);
    Voice& freeVoice();
    void addVoice(Voice& voice, std::span<float> out, bool looping) const;

    std::vector<MixerClip> clips;
    std::array<Voice, voiceCount> voices;
    Voice music;
    bool musicPaused = false;
    PeakLimiter limiter;
};

} // namespace orchard
