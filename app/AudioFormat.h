#pragma once

namespace orchard {

// The rate the sounds are made at, mixed at and sent to the audio device at.
constexpr int audioSampleRate = 44100;

} // namespace orchard
