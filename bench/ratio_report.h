#pragma once

// A benchmark main that, after the usual console report, prints each goal as the
// ratio of one benchmark's time to a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace glimmor::bench {

struct RatioGoal {
    std::string measured;
    std::string baseline;
    double limit;  // the goal: measured / baseline at most this; 0 reports the ratio only
};

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

inline int runWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int missed = 0;
    for (const RatioGoal& goal : goals) {
        const auto m = reporter.nanoseconds.find(goal.measured);
        const auto b = reporter.nanoseconds.find(goal.baseline);
        if (m == reporter.nanoseconds.end() || b == reporter.nanoseconds.end() || b->second <= 0) continue;
        const double ratio = m->second / b->second;
        if (goal.limit <= 0) {
            std::printf("ratio %-28s / %-22s = %7.2f\n", goal.measured.c_str(), goal.baseline.c_str(), ratio);
            continue;
        }
        const bool met = ratio <= goal.limit;
        missed += met ? 0 : 1;
        std::printf("ratio %-28s / %-22s = %7.2f  (goal <= %.1f: %s)\n", goal.measured.c_str(),
                    goal.baseline.c_str(), ratio, goal.limit, met ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return missed == 0 ? 0 : 1;
}

}  // namespace glimmor::bench
