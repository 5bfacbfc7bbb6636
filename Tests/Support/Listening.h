/// Making tones, and hearing them in captured output.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

/// Has `ffmpeg` write a sine tone in the format that the file's name asks for.
void MakeTone(const std::string& path, int iHertz, double dSeconds);

/// The left channel of a capture of 16-bit stereo at 44100 Hz, from a sample on.
std::vector<int16_t> ReadCapture(const std::string& path, size_t first = 0);

/// The amplitude of one frequency, where 1 is full scale.
double Loudness(std::span<const int16_t> samples, int iHertz);

/// What the capture gains next, after the sound that is already on its way.
std::vector<int16_t> Listen(
    const std::string& path, const std::function<void()>& meanwhile = [] {});
