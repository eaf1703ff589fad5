#pragma once

// The summaries' timing, shared by the benchmarks that print one: CPU time
// of this process (the machine's other work does not count), the ways
// compared timed in turn round after round, so that a change in the
// machine's load falls on all of them alike, and the median of each.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace corvane::bench {

inline double CpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <typename F>
double CpuMillisecondsOf(F&& f)
{
    const double start = CpuMilliseconds();
    f();
    return CpuMilliseconds() - start;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// measure(way) runs way 0 .. ways-1 once and gives the milliseconds it
// took (what it prepares off the clock is its own affair); every round runs
// all ways in that order. The median of each way.
template <typename Measure>
std::vector<double> MedianMilliseconds(int rounds, std::size_t ways, Measure&& measure)
{
    std::vector<std::vector<double>> times(ways);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t way = 0; way < ways; ++way)
            times[way].push_back(measure(way));
    std::vector<double> medians;
    for (std::vector<double>& t : times)
        medians.push_back(Median(std::move(t)));
    return medians;
}

// A positive count from the environment variable, or fallback.
inline int CountFromEnvironment(const char* variable, int fallback)
{
    const char* text = std::getenv(variable);
    const int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : fallback;
}

}  // namespace corvane::bench
