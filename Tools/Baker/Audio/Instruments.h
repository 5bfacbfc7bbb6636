/// The instruments that a score may name, each a handful of sine waves or a band of noise.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Baker
{

constexpr int SAMPLE_RATE = 44100;

struct tagPARTIAL
{
    float fRatio = 0; ///< to the note's frequency
    float fGain = 0;
    float fDecay = 0; ///< e-foldings a second
};

struct tagINSTRUMENT
{
    std::string_view name;
    float fAttack;  ///< seconds
    float fRelease; ///< seconds that a note takes to die away after its end
    float fVibrato; ///< as a share of the frequency
    float fNoise;   ///< gain of the noise band around the note's frequency
    std::array<tagPARTIAL, 6> partials;
};

/// Null when there is none of this name.
const tagINSTRUMENT* FindInstrument(std::string_view name);

/// One note with its release, from silence to silence. The pitch counts semitones, with the A of 440 Hz at 69.
std::vector<float> PlayNote(const tagINSTRUMENT& instrument, int iPitch, double fSeconds);

} // namespace Baker
