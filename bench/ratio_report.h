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

// Keeps each benchmark's median over its repetitions (or its one run).
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                singles[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds() const {
        std::map<std::string, double> all = singles;
        for (const auto& [name, value] : medians) all[name] = value;
        return all;
    }

private:
    std::map<std::string, double> singles;
    std::map<std::string, double> medians;
};

inline int runWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals) {
    // Ratios of single runs swing with the machine's load: by default each benchmark
    // runs five times and the medians are compared.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) repetitionsGiven = true;
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<std::string, double> nanoseconds = reporter.nanoseconds();
    int missed = 0;
    for (const RatioGoal& goal : goals) {
        const auto m = nanoseconds.find(goal.measured);
        const auto b = nanoseconds.find(goal.baseline);
        if (m == nanoseconds.end() || b == nanoseconds.end() || b->second <= 0) continue;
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
