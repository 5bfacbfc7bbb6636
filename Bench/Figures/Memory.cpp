/*
 * Measures memory in two ways: the peak of the whole game against that of the bare loop, and the
 * growth of the heap over repeated level loads. A peak never falls again, so each is taken in a
 * fresh child process that prints it.
 */
#include "Bench/Figures/Figures.h"
#include "Bench/Support/Measure.h"
#include "Platform/System/ChildProcess.h"
#include "Platform/System/Process.h"

namespace
{
/// The loads go round this many levels, so both readings are taken in the same one.
constexpr uint32_t LEVELS = 5;
constexpr uint32_t LOADS = 50;

double RunForPeakMiB(const std::string& program, std::string_view argument)
{
    std::string output;
    const auto exitCode = RunProcess(std::array{program, std::string(argument)}, GetWorkingFolder(),
                                     [&](std::string_view text) { output += text; });
    const size_t label = output.find(PEAK_LABEL);
    Require(exitCode == 0 && label != std::string::npos, program + " failed:\n" + output);
    // The number follows the label after a space, which stod skips.
    return std::stod(output.substr(label + PEAK_LABEL.size()));
}
} // namespace

double MeasureMemory(const tagBENCH& bench)
{
    return Ratio(RunForPeakMiB(GetExecutablePath(), PEAK_OPTION),
                 RunForPeakMiB(GetExecutableFolder() + "qova-bench-bare", bench.recordingPath), "MiB");
}

double MeasureMemoryGrowth(const tagBENCH& bench)
{
    double dEarlyMiB = 0;
    for (uint32_t dwLoad = 1; dwLoad <= LOADS; ++dwLoad)
    {
        bench.game.LeaveLevel();
        bench.game.LoadLevel(dwLoad % LEVELS);
        bench.game.DrawFrame();
        // By load 5 every level has been in once, so first-time allocations do not count as
        // growth. Loads 5 and 50 are both of level 0.
        if (dwLoad == LEVELS)
            dEarlyMiB = GetHeapMiB();
    }
    const double dRatio = Ratio(GetHeapMiB(), dEarlyMiB, "MiB");
    bench.game.Settle();
    return dRatio;
}
