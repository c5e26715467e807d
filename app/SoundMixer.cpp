/*
 * Plays clips through a fixed set of voices plus one looping voice. Starting a clip turns away bad
 * indexes and near-simultaneous repeats, may set an older copy fading, then claims a voice. Mixing
 * sums the voices and the loop, then limits the result; time moves only as mixing advances the
 * positions.
 */
#include "app/SoundMixer.h"

#include <algorithm>

namespace orchard {

SoundMixer::SoundMixer(std::vector<MixerClip> clips) : clips(std::move(clips)) {}

void SoundMixer::start(int clip) {
    if (clip < 0 || clip >= static_cast<int>(clips.size()) || justStarted(clip)) {
        return;
    }
    // Done before the new voice exists, so it is not counted among the ringing copies.
    makeRoom(clip);
    freeVoice() = Voice{clip};
}

void SoundMixer::loop(int clip) {
    // Asking again for the clip already looping must not restart it.
    if (clip != music.clip) {
        music = Voice{clip};
    }
}

void SoundMixer::pauseLoop(bool paused) {
    musicPaused = paused;
}

void SoundMixer::mix(std::span<float> out) {
    std::ranges::fill(out, 0.f);
    for (Voice& voice : voices) {
        addVoice(voice, out, false);
    }
    if (!musicPaused) {
        addVoice(music, out, true);
    }
    for (float& sample : out) {
        sample = limiter.process(sample);
    }
}

bool SoundMixer::justStarted(int clip) const {
    return std::ranges::any_of(voices, [clip](const Voice& voice) {
        return voice.clip == clip && voice.fadeLeft == 0 && voice.position < sameHitSamples;
    });
}

// Every clip fades as it plays, so the oldest voice of a kind is also its quietest: it gives way.
void SoundMixer::makeRoom(int clip) {
    Voice* oldest = nullptr;
    int ringing = 0;
    for (Voice& voice : voices) {
        if (voice.clip != clip || voice.fadeLeft > 0) {
            continue;
        }
        ++ringing;
        if (!oldest || voice.position > oldest->position) {
            oldest = &voice;
        }
    }
    // With maxVoices 2 and two copies ringing, the older starts fading as the third joins, so
    // three overlap briefly.
    if (oldest && ringing >= clips[clip].maxVoices) {
        oldest->fadeLeft = giveWaySamples;
    }
}

// A silent voice, else the one fading out that is nearly gone, else the oldest.
SoundMixer::Voice& SoundMixer::freeVoice() {
    // Pairs compare by group first; negating the position puts the furthest-played voice first, as
    // -9000 sorts before -500.
    const auto rank = [](const Voice& voice) {
        if (voice.clip < 0) {
            return std::pair{0, 0L};
        }
        if (voice.fadeLeft > 0) {
            return std::pair{1, static_cast<long>(voice.fadeLeft)};
        }
        return std::pair{2, -static_cast<long>(voice.position)};
    };
    return *std::ranges::min_element(voices, {}, rank);
}

void SoundMixer::addVoice(Voice& voice, std::span<float> out, bool looping) const {
    if (voice.clip < 0) {
        return;
    }
    const std::span<const float> samples = clips[voice.clip].samples;
    for (float& sample : out) {
        if (voice.position >= samples.size()) {
            if (!looping || samples.empty()) {
                voice = Voice{};
                return;
            }
            voice.position = 0;
        }
        float gain = 1.f;
        // If giveWaySamples were 4, the gains would be 1, 0.75 and 0.5; the fourth step frees the
        // voice without adding a sample.
        if (voice.fadeLeft > 0) {
            gain = static_cast<float>(voice.fadeLeft) / giveWaySamples;
            if (--voice.fadeLeft == 0) {
                voice = Voice{};
                return;
            }
        }
        sample += samples[voice.position++] * gain;
    }
}

} // namespace orchard
