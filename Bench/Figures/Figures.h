/// The figures, which Docs/Benchmark.md describes. Each finds the game at rest in its first level.
#pragma once

#include "Bench/Support/RunningGame.h"

#include <string>

struct tagBENCH
{
    CRunningGame& game;
    std::string folder;        ///< For files that last as long as the run; it ends in '/'.
    std::string recordingPath; ///< Of a frame of the first level.
};

/// Makes the program play the first level for a moment, and print its peak size.
constexpr std::string_view PEAK_OPTION = "--peak";
/// Makes the program minimise the game at its main menu, on the real clock, and print the share of a core it takes.
constexpr std::string_view MINIMISED_OPTION = "--minimised";
void PrintMinimisedShare();

double MeasureFrame(const tagBENCH& bench);
double MeasureFrameAllocs(const tagBENCH& bench);
double MeasureJpeg(const tagBENCH& bench);
double MeasureLevelLoad(const tagBENCH& bench);
double MeasureMemory(const tagBENCH& bench);
double MeasureMemoryGrowth(const tagBENCH& bench);
double MeasureRayCast(const tagBENCH& bench);
double MeasureCcdCache(const tagBENCH& bench);
double MeasureMinimised(const tagBENCH& bench);
