/*
 * Provides the clocks, ratios and memory readings behind the figures. Results go to stdout, where
 * a parent process can find them by label, while the amounts behind a ratio go to the log.
 */
#include "Bench/Support/Measure.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <vector>

#include <malloc.h>

namespace
{
constexpr double KIB = 1024;
constexpr size_t MIN_TURNS = 5;

double SecondsOn(clockid_t clock, const std::function<void()>& job)
{
    timespec start{};
    timespec end{};
    clock_gettime(clock, &start);
    job();
    clock_gettime(clock, &end);
    // The nanoseconds may come out negative: from 1.9 s to 2.1 s is 1 - 0.8 = 0.2.
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    // An even count gives the upper of the middle two. The list must not be empty.
    return values[values.size() / 2];
}
} // namespace

void Require(bool bCondition, std::string_view complaint)
{
    if (bCondition)
        return;
    std::cout << "Cannot measure: " << complaint << std::endl;
    // Ends at once, without destructors or exit handlers, so the message is flushed first.
    std::_Exit(EXIT_FAILURE);
}

double WallSeconds(const std::function<void()>& job)
{
    return SecondsOn(CLOCK_MONOTONIC, job);
}

double CpuSeconds(const std::function<void()>& job)
{
    // Counts the calling thread only; work that the job hands to other threads is missed.
    return SecondsOn(CLOCK_THREAD_CPUTIME_ID, job);
}

double ProcessCpuSeconds(const std::function<void()>& job)
{
    return SecondsOn(CLOCK_PROCESS_CPUTIME_ID, job);
}

double RatioInTurns(std::chrono::seconds budget, const std::function<double()>& numerator,
                    const std::function<double()>& denominator)
{
    const auto end = std::chrono::steady_clock::now() + budget;
    // An unrecorded turn of each, so that first-time costs stay out. It does use up some of the
    // budget.
    numerator();
    denominator();

    std::vector<double> above;
    std::vector<double> below;
    std::vector<double> ratios;
    while (ratios.size() < MIN_TURNS || std::chrono::steady_clock::now() < end)
    {
        above.push_back(numerator());
        below.push_back(denominator());
        // Each ratio pairs neighbouring runs, so a slow drift of the machine touches both sides,
        // and the median drops the odd disturbed turn.
        ratios.push_back(above.back() / below.back());
    }
    std::clog << "Amounts: " << Median(above) * 1000 << " ms over " << Median(below) * 1000 << " ms, in "
              << ratios.size() << " turns\n";
    return Median(ratios);
}

double Ratio(double dNumerator, double dDenominator, const char* szUnit)
{
    std::clog << "Amounts: " << dNumerator << ' ' << szUnit << " over " << dDenominator << ' ' << szUnit << '\n';
    return dNumerator / dDenominator;
}

double GetHeapMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps on their own are missing from `uordblks`, so they are added.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / KIB / KIB;
}

/// Not from `getrusage`, whose peak a process inherits from the one that started it.
void PrintPeakMiB()
{
    std::ifstream status("/proc/self/status");
    double dKiB = 0;
    for (std::string word; status >> word;)
        if (word == "VmHWM:")
            status >> dKiB;
    std::cout << PEAK_LABEL << ' ' << dKiB / KIB << std::endl;
}
