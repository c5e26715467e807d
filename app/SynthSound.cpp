/*
 * Carries sound requests from the game's thread to SDL's audio callback. Playing a clip turns its
 * name into an index and queues it, while the music's choice and pause sit in atomics. The
 * callback reads all three, drives the mixer and writes stereo 16-bit samples; once the device
 * runs, only the callback touches the mixer.
 */
#include "app/SynthSound.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace orchard {

namespace {

constexpr int channels = 2;

} // namespace

std::unique_ptr<SynthSound> SynthSound::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.write(std::string("No audio device, playing without sound: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SynthSound> sound(new SynthSound(makeSynthClips()));
    SDL_AudioSpec wanted{};
    wanted.freq = audioSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = channels;
    wanted.samples = 1024;
    wanted.callback = &SynthSound::fillDevice;
    wanted.userdata = sound.get();
    // The last 0 allows no change of format, so SDL converts where the hardware differs and the
    // callback can count on 16-bit stereo.
    sound->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (sound->device == 0) {
        log.write(std::string("No audio device, playing without sound: ") + SDL_GetError());
        // The destructor skips its cleanup while device is 0, so the subsystem is shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(sound->device, 0);
    return sound;
}

// The mixer keeps spans into the member's samples, so clips must be initialised first and stay
// unchanged afterwards.
SynthSound::SynthSound(std::vector<SynthClip> clips)
    : clips(std::move(clips)), mixer(mixerClips(this->clips)) {
    for (int i = 0; i < static_cast<int>(this->clips.size()); ++i) {
        clipByName.emplace(this->clips[i].name, i);
    }
}

SynthSound::~SynthSound() {
    if (device != 0) {
        // Closing the device ends the callbacks before the members they use are destroyed.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::vector<MixerClip> SynthSound::mixerClips(const std::vector<SynthClip>& clips) {
    std::vector<MixerClip> out;
    for (const SynthClip& clip : clips) {
        out.push_back({clip.samples, clip.maxVoices});
    }
    return out;
}

void SynthSound::playOnce(std::string_view clip) {
    if (const int found = find(clip); found >= 0) {
        requests.push(found);
    }
}

void SynthSound::playMusic(std::string_view clip) {
    // Once a name is found it stays chosen and later calls only lift the pause; an unknown name
    // leaves -1, so the next call looks again.
    if (musicClip.load() < 0) {
        musicClip = find(clip);
    }
    musicPaused = false;
}

void SynthSound::pauseMusic() {
    musicPaused = true;
}

int SynthSound::find(std::string_view name) const {
    const auto found = clipByName.find(name);
    return found == clipByName.end() ? -1 : found->second;
}

void SynthSound::fillDevice(void* self, Uint8* stream, int length) {
    static_cast<SynthSound*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                         length / static_cast<int>(channels * sizeof(int16_t)));
}

// Runs on SDL's audio thread: no allocation and no lock.
void SynthSound::fill(int16_t* stereo, int frames) {
    while (const auto clip = requests.pop()) {
        mixer.start(*clip);
    }
    mixer.loop(musicClip.load());
    mixer.pauseLoop(musicPaused.load());
    while (frames > 0) {
        // A request for 2500 frames is mixed as 1024, 1024 and 452.
        const int count = std::min(frames, static_cast<int>(block.size()));
        const std::span<float> mono(block.data(), count);
        mixer.mix(mono);
        // The limiter keeps the mix under the ceiling; the clamp only keeps the rounding in range.
        for (float sample : mono) {
            const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
            *stereo++ = value;
            *stereo++ = value;
        }
        frames -= count;
    }
}

} // namespace orchard
