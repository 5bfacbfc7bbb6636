/// Measures the figures that the arguments name, or all of them, and fails when one misses its goal.
#include "Bench/Figures/Figures.h"
#include "Bench/Support/Measure.h"
#include "Bench/Support/Recorder.h"
#include "Platform/System/Process.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

namespace
{
enum class EBound
{
    AtMost,
    AtLeast
};

// One row of the table: what to call, and the bound that its result has to keep. The goal itself
// still passes.
struct tagFIGURE
{
    const char* szName;
    double (*pfnMeasure)(const tagBENCH&);
    EBound bound;
    double dGoal;
};

constexpr tagFIGURE FIGURES[] = {
    {"frame", MeasureFrame, EBound::AtMost, 1.15},      {"frame_allocs", MeasureFrameAllocs, EBound::AtMost, 0},
    {"jpeg", MeasureJpeg, EBound::AtMost, 3},           {"level_load", MeasureLevelLoad, EBound::AtMost, 2.5},
    {"memory", MeasureMemory, EBound::AtMost, 1.6},     {"memory_growth", MeasureMemoryGrowth, EBound::AtMost, 1.01},
    {"ray_cast", MeasureRayCast, EBound::AtLeast, 200}, {"ccd_cache", MeasureCcdCache, EBound::AtLeast, 5},
    {"minimised", MeasureMinimised, EBound::AtMost, 2},
};

/// In the table's order: `frame` must come before any load, which would choose other items than the recorded ones.
std::vector<tagFIGURE> ChooseFigures(const std::set<std::string_view>& names)
{
    std::vector<tagFIGURE> chosen;
    // Filters the table rather than walking the names, which keeps its order whatever the order of
    // the arguments.
    std::ranges::copy_if(FIGURES, std::back_inserter(chosen),
                         [&](const tagFIGURE& figure) { return names.empty() || names.contains(figure.szName); });
    // The set drops repeated names and each known one matches a single row, so fewer rows than
    // names means an unknown name. With "frame" and "frmae", 1 is less than 2. No names choose the
    // whole table.
    Require(chosen.size() >= names.size(), "an argument names no figure");
    return chosen;
}

/// No display, no sound card, and an empty folder in place of the player's. The engine's talk goes to "Bench.log".
void Isolate(const std::string& folder)
{
    SetWorkingFolder(GetExecutableFolder());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // The variables must be set before the game starts, because the libraries read them as they
    // initialise.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    Require(std::freopen("Bench.log", "w", stderr), "the log cannot be written");
    // Unbuffered, since `Require` ends the process without flushing stdio.
    std::setbuf(stderr, nullptr);
}

bool Report(const tagFIGURE& figure, const tagBENCH& bench)
{
    std::clog << "Figure: " << figure.szName << '\n';
    const double dMeasured = figure.pfnMeasure(bench);
    const bool bAtMost = figure.bound == EBound::AtMost;
    // The rounding is for display only: 1.15004 prints as 1.15 and still misses a goal of 1.15.
    std::printf("%s %.4g %s %g\n", figure.szName, dMeasured, bAtMost ? "<=" : ">=", figure.dGoal);
    // Keeps this result even if a later figure ends the process.
    std::fflush(stdout);
    return bAtMost ? dMeasured <= figure.dGoal : dMeasured >= figure.dGoal;
}
} // namespace

int main(int argc, char** argv)
{
    // The child modes come before `Isolate`, which would delete the folder that the parent is
    // using.
    if (argc == 2 && argv[1] == PEAK_OPTION)
    {
        const CRunningGame game;
        PrintPeakMiB();
        return EXIT_SUCCESS;
    }
    if (argc == 2 && argv[1] == MINIMISED_OPTION)
    {
        PrintMinimisedShare();
        return EXIT_SUCCESS;
    }

    const std::vector<tagFIGURE> figures = ChooseFigures({argv + 1, argv + argc});
    const std::string folder = GetExecutableFolder() + "BenchFiles/";
    Isolate(folder);

    // Made before the game and gone before the first figure, so that recording has no part in what
    // is measured.
    std::optional<CRecorder> recorder(std::in_place);
    CRunningGame game;
    const tagBENCH bench = {game, folder, folder + "Frame.bin"};
    recorder->Record([&] { game.DrawFrame(); }, bench.recordingPath);
    recorder.reset();

    bool bAllMet = true;
    // `&=` does not short-circuit, so the remaining figures are still reported after a miss.
    for (const tagFIGURE& figure : figures)
        bAllMet &= Report(figure, bench);
    return bAllMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
