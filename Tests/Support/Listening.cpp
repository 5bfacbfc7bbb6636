/*
 * Makes sine files with ffmpeg and measures tones in a raw capture that may still be growing.
 * Listen waits for fresh sound by reading the whole file again through ReadCapture, and Loudness
 * measures samples such as those it returns.
 */
#include "Tests/Support/Listening.h"

#include "Common/Core/Files/MemReader.h"
#include "Tests/Support/SandboxTest.h"

#include <complex>
#include <numbers>

namespace
{
constexpr size_t RATE = 44100;
constexpr size_t FRAME_SIZE = 4;
} // namespace

void MakeTone(const std::string& path, int iHertz, double dSeconds)
{
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    RunTool("ffmpeg -v error -f lavfi -i sine=" + std::to_string(iHertz) + ":d=" + std::to_string(dSeconds) + ' ' +
            path);
}

std::vector<int16_t> ReadCapture(const std::string& path, size_t first)
{
    const std::string content = ReadTestFile(path);
    CMemReader reader(AsBytes(content));
    std::vector<int16_t> samples;
    // Each turn needs a whole frame, so a half-written one at the end is left out. The body takes
    // the left sample, and the step skips the right.
    for (reader.Seek(first * FRAME_SIZE); reader.Require(1, FRAME_SIZE); reader.I16())
        samples.push_back(reader.I16());
    return samples;
}

double Loudness(std::span<const int16_t> samples, int iHertz)
{
    // In short pieces, so that a tone that starts over does not cancel itself.
    constexpr size_t PIECE = RATE / 50;
    double dSum = 0;
    for (size_t start = 0; start + PIECE <= samples.size(); start += PIECE)
    {
        std::complex<double> sum;
        for (size_t i = 0; i < PIECE; ++i)
            sum += std::polar(1.0, 2 * std::numbers::pi * iHertz * i / RATE) * (samples[start + i] / 32768.0);
        // A full-scale sine sums to about 441 over the 882 samples of a piece; doubled and divided
        // by the sample count, that gives 1.
        dSum += 2 * std::abs(sum);
    }
    return dSum / samples.size();
}

std::vector<int16_t> Listen(const std::string& path, const std::function<void()>& meanwhile)
{
    const size_t first = ReadCapture(path).size() + RATE / 4;
    EXPECT_TRUE(WaitUntil([&] {
        meanwhile();
        return ReadCapture(path, first).size() >= RATE / 4;
    }));
    return ReadCapture(path, first);
}
