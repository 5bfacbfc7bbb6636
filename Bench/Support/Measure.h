/// Clocks, sizes and estimators that hold up on a busy machine.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

/// Ends the program when something is not as a measurement needs it.
void Require(bool bCondition, std::string_view complaint);

/// The seconds that a job takes on the wall clock, which is fair to work that the graphics driver spreads over threads.
double WallSeconds(const std::function<void()>& job);
/// The seconds that this thread computes for it, which leaves out the waits for a processor.
double CpuSeconds(const std::function<void()>& job);
/// The seconds that all the threads of the process compute meanwhile.
double ProcessCpuSeconds(const std::function<void()>& job);

/// Runs two trials, which return their seconds, in turns until the time is spent; the first turn only warms up. The
/// result is the median of the turns' ratios, since what disturbs a turn mostly hits both its halves, and is else
/// outvoted.
double RatioInTurns(std::chrono::seconds budget, const std::function<double()>& numerator,
                    const std::function<double()>& denominator);

/// Logs the two amounts and divides them.
double Ratio(double dNumerator, double dDenominator, const char* szUnit);

/// Of the whole C heap, the graphics driver's share included.
double GetHeapMiB();

/// The word after which `PrintPeakMiB` puts its number.
constexpr std::string_view PEAK_LABEL = "peak_resident_MiB";
/// The most that this process has ever had resident.
void PrintPeakMiB();
