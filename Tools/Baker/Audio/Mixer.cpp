/*
 * Renders a score in stages that depend on their order. All voices are first added into one stereo
 * pair, then each side gets its hall, and only then is a looping piece folded to its length, so
 * that the echoes are folded as well. The level is set after that, because folding can make
 * samples louder. Trimming comes last, as it measures silence against the final level.
 */
#include "Tools/Baker/Audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Baker
{
namespace
{

// Longer than the time for 60 dB: after 4 seconds the echoes have fallen by about 109 dB, so the
// cut at the end of the tail is not heard.
constexpr size_t HALL_TAIL = size_t{4} * SAMPLE_RATE;
constexpr double HALL_SECONDS = 2.2; ///< until the hall's answer has fallen by 60 dB
constexpr float HALL_DULLNESS = 0.35F;
constexpr float INAUDIBLE = 0.001F;
constexpr size_t FADE_SAMPLES = SAMPLE_RATE / 50;
constexpr double OFFBEAT_GAIN = 0.8;

/// Delays in samples, all prime, so that the echoes do not pile up on one another.
constexpr std::array<std::array<size_t, 6>, 2> WALL_DELAYS = {
    {{1327, 1523, 1747, 1949, 2141, 2377}, {1381, 1571, 1699, 1997, 2203, 2341}}};
constexpr std::array<size_t, 3> SCATTER_DELAYS = {593, 311, 127};

void MixVoice(Stereo& mix, const tagVOICE& voice, const tagSCORE& score)
{
    const double fBeatSeconds = 60 / score.fTempo;
    // Maps the pan to a quarter circle, so that the squares of the two gains add up to 1. Left,
    // -1, gives 1 and 0; the middle gives 0.707 on both sides.
    const double fAngle = (voice.fPan + 1) * std::numbers::pi / 4;
    const std::array sides = {std::cos(fAngle), std::sin(fAngle)};

    // Notes of equal pitch and length are played once and mixed in many times. Instrument and
    // tempo are fixed within a voice, so they need no part in the key.
    std::map<std::pair<int, double>, std::vector<float>> played;
    for (const tagNOTE& note : voice.notes)
    {
        std::vector<float>& sound = played[{note.iPitch, note.fBeats}];
        if (sound.empty())
            sound = PlayNote(*voice.pInstrument, note.iPitch, note.fBeats * fBeatSeconds);

        // Counted from the beginning of the piece, so rounding errors do not add up. Beat 3 at
        // tempo 120 is 1.5 seconds, or sample 66150.
        const auto start = static_cast<size_t>(std::lround(note.fStart * fBeatSeconds * SAMPLE_RATE));
        // A note on the first beat of a bar has full gain. With 4 beats to a bar these are beats
        // 0, 4, 8 and so on.
        const double fAccent = std::fmod(note.fStart, score.fBar) == 0 ? 1 : OFFBEAT_GAIN;
        for (size_t side = 0; side < mix.size(); ++side)
        {
            const auto fGain = static_cast<float>(voice.fGain * fAccent * sides[side]);
            mix[side].resize(std::max(mix[side].size(), start + sound.size()));
            for (size_t i = 0; i < sound.size(); ++i)
                mix[side][start + i] += fGain * sound[i];
        }
    }
}

/// Adds to `wet` the sound that runs to and fro between two walls, duller with every turn.
void AddWallEchoes(std::vector<float>& wet, const std::vector<float>& dry, size_t delay)
{
    // What one turn leaves of the sound, so that all delays die away at the same rate. For 1327
    // samples, 0.03 seconds, it is about 0.91.
    const auto fKept = static_cast<float>(std::pow(0.001, static_cast<double>(delay) / SAMPLE_RATE / HALL_SECONDS));
    std::vector<float> line(delay);
    float fDulled = 0;
    for (size_t i = 0, at = 0; i < dry.size(); ++i, at = at + 1 == delay ? 0 : at + 1)
    {
        // The line is read before it is written, so this is what went in exactly `delay` samples
        // ago.
        wet[i] += line[at];
        // Takes 65% of the new sample and 35% of the previous result, which dampens high tones
        // more than low ones.
        fDulled = std::lerp(line[at], fDulled, HALL_DULLNESS);
        line[at] = dry[i] + fKept * fDulled;
    }
}

/// Smears each echo into many, and leaves the tone as it is.
void Scatter(std::vector<float>& samples, size_t delay)
{
    constexpr float SHARE = 0.6F;
    std::vector<float> line(delay);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const float fLate = line[i % delay];
        line[i % delay] = samples[i] + SHARE * fLate;
        // Uses the value just stored, so the order of these lines matters. A single 1 comes out as
        // -0.6 at once and as 1 - 0.6 * 0.6 = 0.64 one delay later.
        samples[i] = fLate - SHARE * line[i % delay];
    }
}

void AddHall(std::vector<float>& samples, const std::array<size_t, 6>& wallDelays, double fAmount)
{
    // Room for the echoes has to be there first, since the loops below run only to the end of the
    // samples.
    samples.resize(samples.size() + HALL_TAIL);
    std::vector<float> wet(samples.size());
    for (const size_t delay : wallDelays)
        AddWallEchoes(wet, samples, delay);
    for (const size_t delay : SCATTER_DELAYS)
        Scatter(wet, delay);

    const auto fGain = static_cast<float>(fAmount / static_cast<double>(wallDelays.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += fGain * wet[i];
}

void WrapAround(std::vector<float>& samples, size_t length)
{
    // Needs a length above 0. With a length of 100, sample 230 is added to sample 30. A piece
    // shorter than its loop is filled up with silence by the resize.
    for (size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
}

void Normalize(Stereo& mix, double fPeak)
{
    // Starting above 0 avoids a division by zero for a silent mix. Both channels share one factor,
    // which preserves the panning.
    float fLoudest = INAUDIBLE;
    for (const std::vector<float>& channel : mix)
    {
        for (const float fSample : channel)
            fLoudest = std::max(fLoudest, std::abs(fSample));
    }
    for (std::vector<float>& channel : mix)
    {
        for (float& fSample : channel)
            fSample *= static_cast<float>(fPeak) / fLoudest;
    }
}

/// Drops the end that can no longer be heard, and fades into the cut.
void TrimSilence(Stereo& mix)
{
    // One length serves both channels, because the mixing and the hall extend them equally.
    size_t length = mix[0].size();
    while (length > FADE_SAMPLES && std::abs(mix[0][length - 1]) + std::abs(mix[1][length - 1]) < INAUDIBLE)
        --length;
    for (std::vector<float>& channel : mix)
    {
        channel.resize(length);
        for (size_t i = 0; i < std::min(FADE_SAMPLES, length); ++i)
            channel[length - 1 - i] *= static_cast<float>(i) / FADE_SAMPLES;
    }
}

} // namespace

Stereo PlayScore(const tagSCORE& score)
{
    Stereo mix;
    for (const tagVOICE& voice : score.voices)
        MixVoice(mix, voice, score);

    const auto loop = static_cast<size_t>(std::lround(score.fLoop * score.fBar * 60 / score.fTempo * SAMPLE_RATE));
    for (size_t side = 0; side < mix.size(); ++side)
    {
        // Each side has its own set of delays, so the echoes differ between left and right.
        if (score.fHall > 0)
            AddHall(mix[side], WALL_DELAYS[side], score.fHall);
        if (loop > 0)
            WrapAround(mix[side], loop);
    }
    Normalize(mix, score.fPeak);
    if (loop == 0)
        TrimSilence(mix);
    return mix;
}

} // namespace Baker
