#pragma once

#include <string>
#include <vector>

namespace orchard {

// One sound of the game as mono samples in -1..1 at the mixer's rate, with how many copies of it may
// ring at once.
struct SynthClip {
    std::string name;
    std::vector<float> samples;
    int maxVoices = 0;
};

// Every sound of the game and the background music, made in code.
std::vector<SynthClip> makeSynthClips();

} // namespace orchard
