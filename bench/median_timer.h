#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace glimmor::bench {

// Times each iteration of `work` and reports the median in milliseconds and as a
// share of the budget (at most 1.0 meets it). Answers the median.
template <class Work>
double runTimed(benchmark::State& state, double budgetMs, Work work) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["of_budget"] = median / budgetMs;
    return median;
}

}  // namespace glimmor::bench
