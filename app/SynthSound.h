#pragma once

#include "app/SoundMixer.h"
#include "app/SoundRequests.h"
#include "app/SynthClips.h"
#include "platform/Services.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orchard {

class Log;

// Every sound of the game, made in code at start-up and mixed by the game itself into an SDL audio
// device, so the mix is limited before it is rounded to 16 bits.
class SynthSound final : public SoundOutput {
public:
    // Null when there is no audio device; the reason is logged once.
    static std::unique_ptr<SynthSound> open(Log& log);
    ~SynthSound() override;

    void playOnce(std::string_view clip) override;
    void playMusic(std::string_view clip) override;
    void pauseMusic() override;

private:
    explicit SynthSound(std::vector<SynthClip> clips);
    static std::vector<MixerClip> mixerClips(const std::vector<SynthClip>& clips);
    static void fillDevice(void* self, Uint8* stream, int length);
    void fill(int16_t* stereo, int frames);
    int find(std::string_view name) const;

    std::vector<SynthClip> clips;
    std::map<std::string, int, std::less<>> clipByName;
    SoundMixer mixer;
    SoundRequests requests;
    std::atomic<int> musicClip{-1};
    std::atomic<bool> musicPaused{false};
    std::array<float, 1024> block{};
    SDL_AudioDeviceID device = 0;
};

} // namespace orchard
