#pragma once

#include "platform/Services.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orchard {

class Log;

// Every sound of the game, made in code at start-up and played through SDL_mixer.
class SynthSound final : public SoundOutput {
public:
    // Null when there is no audio device; the reason is logged once.
    static std::unique_ptr<SynthSound> open(Log& log);
    ~SynthSound() override;

    void playOnce(std::string_view clip) override;
    void playMusic(std::string_view clip) override;
    void pauseMusic() override;

private:
    SynthSound() = default;
    void addClip(const std::string& name, std::vector<int16_t> samples);

    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Clip, std::less<>> clips;
    bool musicStarted = false;
};

} // namespace orchard
