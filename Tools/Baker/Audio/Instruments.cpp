/*
 * Makes the sound of single notes as mono float samples. A note is the sum of its instrument's
 * decaying sine waves and, for some instruments, a band of filtered noise, all written into one
 * buffer that is then shaped by an attack and a release. Instruments live in a constant table, so
 * a pointer from the lookup stays valid for the whole run. The same instrument, pitch and length
 * give the same samples, which lets a caller keep a note and use it again.
 */
#include "Tools/Baker/Audio/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Baker
{
namespace
{

constexpr double TURN = 2 * std::numbers::pi;
constexpr double VIBRATO_HERTZ = 4.8;
constexpr double VIBRATO_ONSET = 0.6; ///< seconds until the vibrato is at its full depth
// Must stay below half the sample rate, 22050 Hz, as a sine above that would fold back to a wrong,
// lower pitch.
constexpr double HIGHEST_HERTZ = 15000;
constexpr size_t TUNING_STEP = 64; ///< samples between two changes of an oscillator's frequency

// clang-format off
constexpr std::array INSTRUMENTS = {
    tagINSTRUMENT{"harp",     0.005F, 1.10F, 0,       0,      {{{1, 1, 1.5F}, {2, 0.42F, 2.6F}, {3, 0.2F, 4}, {4, 0.09F, 6}, {5, 0.05F, 9}, {7, 0.02F, 14}}}},
    tagINSTRUMENT{"celesta",  0.003F, 1.20F, 0,       0,      {{{1, 1, 2}, {1.002F, 0.3F, 1.6F}, {2, 0.12F, 4}, {4, 0.16F, 8}, {6.27F, 0.03F, 18}}}},
    tagINSTRUMENT{"marimba",  0.003F, 0.25F, 0,       0,      {{{1, 1, 8}, {3.98F, 0.22F, 26}, {9.9F, 0.03F, 60}}}},
    tagINSTRUMENT{"bass",     0.010F, 0.35F, 0,       0,      {{{1, 1, 1.3F}, {2, 0.5F, 2.2F}, {3, 0.2F, 4}, {4, 0.06F, 7}}}},
    tagINSTRUMENT{"flute",    0.070F, 0.18F, 0.0045F, 0.035F, {{{1, 1, 0.15F}, {2, 0.24F, 0.3F}, {3, 0.1F, 0.4F}, {4, 0.025F, 0.6F}}}},
    tagINSTRUMENT{"clarinet", 0.050F, 0.15F, 0.0015F, 0.015F, {{{1, 1, 0.2F}, {2, 0.05F, 0.3F}, {3, 0.36F, 0.4F}, {5, 0.12F, 0.6F}, {7, 0.03F, 0.9F}}}},
    tagINSTRUMENT{"strings",  0.700F, 1.00F, 0.002F,  0,      {{{0.998F, 0.6F, 0}, {1.002F, 0.4F, 0}, {2.003F, 0.3F, 0}, {2.994F, 0.16F, 0}, {4.006F, 0.08F, 0}, {4.99F, 0.04F, 0}}}},
    tagINSTRUMENT{"drop",     0.002F, 0.03F, 0,       0.3F,   {{{1, 1, 90}}}},
    tagINSTRUMENT{"hiss",     1.000F, 1.00F, 0,       1,      {}},
};
// clang-format on

void AddPartial(std::vector<float>& samples, const tagPARTIAL& partial, double fHertz, double fVibrato)
{
    // A point that turns about the origin and spirals in: its height is a decaying sine.
    const double fShrink = std::exp(-static_cast<double>(partial.fDecay) / SAMPLE_RATE);
    // Starting on the x axis makes the first height 0, so a partial sets in without a click.
    double x = partial.fGain;
    double y = 0;
    // The radius is the loudness that is left, so a partial with a decay stops costing time once
    // it is too faint. One with a decay of 0, as in the strings, runs to the end.
    for (size_t start = 0; start < samples.size() && std::hypot(x, y) > 1e-5; start += TUNING_STEP)
    {
        const double fTime = static_cast<double>(start) / SAMPLE_RATE;
        // The depth grows from 0 over the onset. At full depth the flute's share of 0.0045 moves a
        // 440 Hz partial by about 2 Hz up and down.
        const double fBend = fVibrato * std::min(1.0, fTime / VIBRATO_ONSET) * std::sin(TURN * VIBRATO_HERTZ * fTime);
        const double fAngle = TURN * fHertz * (1 + fBend) / SAMPLE_RATE;
        // Sine and cosine are worked out once for each tuning step; the samples within it need
        // only multiplications.
        const double fCos = fShrink * std::cos(fAngle);
        const double fSin = fShrink * std::sin(fAngle);
        for (size_t i = start; i < std::min(start + TUNING_STEP, samples.size()); ++i)
        {
            samples[i] += static_cast<float>(y);
            // The new x waits in a variable because the new y still needs the old one.
            const double fNextX = x * fCos - y * fSin;
            y = x * fSin + y * fCos;
            x = fNextX;
        }
    }
}

/// White noise between two gentle filters, an octave above and an octave below the frequency.
void AddNoise(std::vector<float>& samples, float fGain, double fHertz)
{
    // The share of the remaining distance that a one-pole low-pass filter covers in each sample. A
    // corner of 880 Hz gives 1 - exp(-0.125), about 0.118.
    const auto follow = [](double fCorner) { return static_cast<float>(1 - std::exp(-TURN * fCorner / SAMPLE_RATE)); };
    const float fFast = follow(fHertz * 2);
    const float fSlow = follow(fHertz / 2);
    auto dwState = static_cast<uint32_t>(fHertz * 1000); // The same note always sounds the same.
    float fOnce = 0;
    float fTwice = 0;
    float fRumble = 0;
    for (float& fSample : samples)
    {
        dwState = dwState * 1664525U + 1013904223U;
        // Read as signed and scaled by 2^-31, the state becomes a sample from -1 to 1.
        fOnce += fFast * (static_cast<float>(static_cast<int32_t>(dwState)) * 0x1p-31F - fOnce);
        fTwice += fFast * (fOnce - fTwice);
        fRumble += fSlow * (fTwice - fRumble);
        // Taking the slow filter's output from the fast one's removes the lows and leaves the band
        // between the corners.
        fSample += 4 * fGain * (fTwice - fRumble);
    }
}

/// A quarter of a sine from 0 to 1. Two unrelated sounds that cross over on it keep their joint loudness.
float Swell(double fShare)
{
    // Half way through, both sounds stand at 0.707, and their squares still add up to 1.
    return fShare >= 1 ? 1.0F : static_cast<float>(std::sin(TURN / 4 * fShare));
}

} // namespace

const tagINSTRUMENT* FindInstrument(std::string_view name)
{
    const auto* found = std::ranges::find(INSTRUMENTS, name, &tagINSTRUMENT::name);
    return found == INSTRUMENTS.end() ? nullptr : found;
}

// The release is added to the length: half a second of marimba takes (0.5 + 0.25) * 44100 = 33075
// samples.
std::vector<float> PlayNote(const tagINSTRUMENT& instrument, int iPitch, double fSeconds)
{
    const double fHertz = 440 * std::exp2((iPitch - 69) / 12.0);
    std::vector<float> samples(static_cast<size_t>((fSeconds + instrument.fRelease) * SAMPLE_RATE));
    for (const tagPARTIAL& partial : instrument.partials)
    {
        // Unused places in the table have a gain of 0 and are skipped.
        if (partial.fGain > 0 && fHertz * partial.fRatio < HIGHEST_HERTZ)
            AddPartial(samples, partial, fHertz * partial.fRatio, instrument.fVibrato);
    }
    if (instrument.fNoise > 0)
        AddNoise(samples, instrument.fNoise, fHertz);

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double fSinceStart = static_cast<double>(i) / SAMPLE_RATE;
        const double fUntilEnd = static_cast<double>(samples.size() - 1 - i) / SAMPLE_RATE;
        // The two curves multiply, so in a short note they may overlap. Both times are divisors
        // and must be above 0, or the 0 / 0 at an end would put a NaN into the mix.
        samples[i] *= Swell(fSinceStart / instrument.fAttack) * Swell(fUntilEnd / instrument.fRelease);
    }
    return samples;
}

} // namespace Baker
