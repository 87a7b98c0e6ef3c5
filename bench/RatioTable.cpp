/*
 * Registers each row and size as a benchmark of its own, runs its rounds and prints its verdict.
 * The addRow calls come before runRows, which has the library call runRow. That hands a fresh Row
 * to the row's body and puts the medians of what was measured into the benchmark's counters.
 * RowReporter reads the counters back, finds the row's definition through registered() and judges
 * the result. Sizes share oursSoFar(): runRow fills it, and both runRow and the reporter look up
 * the smaller size there, so the smaller size has to run first.
 */
#include "RatioTable.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds a size takes at most (after its warm-up). Large sizes take as many as small ones where
// the budget allows: a median of few rounds of a save moves with the disk's flushes.
constexpr int kMaxRounds = 15;
// A row stops taking rounds once its timed work reaches this, after at least one round.
constexpr double kRowBudgetMs = 30'000;
// A warm-up round this long counts as the only round.
constexpr double kLongRoundMs = 5'000;
// A size is not run when the smaller size's time, grown in proportion, would pass this.
constexpr double kLongestRunMs = 300'000;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, because it sorts. With an even count it gives the mean of the two middle values:
// {3, 1, 2, 10} gives 2.5.
double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Rounds forced by MORVANE_BENCH_ROUNDS (a quick look while working), or 0.
int forcedRounds() {
    // Text that is not a number gives 0, the same as an unset variable. timePair also ignores
    // negative values.
    const char* value = std::getenv("MORVANE_BENCH_ROUNDS");
    return value ? std::atoi(value) : 0;
}

struct Registered {
    RowDefinition definition;
    std::size_t size;
    std::size_t previousSize; // 0 for the smallest
};

// By benchmark name (`<id>/<size>`).
std::map<std::string, Registered>& registered() {
    // A map, because addRow's callbacks keep references to its elements, which later insertions
    // don't move.
    static std::map<std::string, Registered> rows;
    return rows;
}

// Ours (median) of each row and size run so far, by `<id>/<size>`.
std::map<std::string, double>& oursSoFar() {
    // For a size that was not run it holds the estimate instead.
    static std::map<std::string, double> ours;
    return ours;
}

std::string name(const std::string& id, std::size_t size) {
    return id + "/" + std::to_string(size);
}

// Shortens only where no digit is lost: 1,000,000 gives 1M, 16,000 gives 16k, 1,600 gives 1.6k,
// while 1,234 stays 1234.
std::string sizeLabel(std::size_t size, bool keys) {
    std::string text;
    if (size >= 1'000'000 && size % 1'000'000 == 0)
        text = std::to_string(size / 1'000'000) + "M";
    else if (size >= 1000 && size % 1000 == 0)
        text = std::to_string(size / 1000) + "k";
    else if (size >= 1000 && size % 100 == 0)
        text = std::to_string(size / 1000) + "." + std::to_string(size / 100 % 10) + "k";
    else
        text = std::to_string(size);
    return keys ? text + " keys" : text;
}

// The pattern must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The unit is chosen by the value before rounding: 12,345 gives "12.3 s", 250 gives "250 ms" and
// 12.34 gives "12.3 ms".
std::string timeLabel(double ms) {
    if (ms >= 10'000)
        return format("%.1f s", ms / 1000);
    if (ms >= 100)
        return format("%.0f ms", ms);
    if (ms >= 10)
        return format("%.1f ms", ms);
    return format("%.2f ms", ms);
}

// Memory values are in MiB and times in ms. 100 MiB over 1,000,000 entries gives 104.9 B; 250 ms
// over 10,000 entries is 25,000 ns, shown as 25 us.
std::string perEntryLabel(const RowDefinition& definition, double ours, std::size_t size) {
    if (definition.measure == Measure::Memory)
        return format("%.1f B", ours * 1048576.0 / double(size));
    const double ns = ours * 1e6 / double(size);
    if (ns >= 1e6)
        return format("%.1f ms", ns / 1e6);
    if (ns >= 10'000)
        return format("%.0f us", ns / 1000);
    if (ns >= 1000)
        return format("%.1f us", ns / 1000);
    return format("%.0f ns", ns);
}

std::string valueLabel(const RowDefinition& definition, double value) {
    return definition.measure == Measure::Memory ? format("%.1f MiB", value) : timeLabel(value);
}

// Prints each row as it is run and keeps whether the run as a whole passed.
class RowReporter : public benchmark::BenchmarkReporter {
public:
    // Returning true lets the run go on. Nothing is printed, so the output holds only the records.
    bool ReportContext(const Context&) override { return true; }

    // With repetitions the library also reports aggregates such as the mean; these are left out.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                report(run);
    }

    bool passed() const { return m_passed; }

private:
    void report(const Run& run) {
        // function_name is the name as registered. The full benchmark name also carries suffixes
        // for the iterations and manual time and would not be found.
        const auto found = registered().find(run.run_name.function_name);
        if (found == registered().end())
            return;
        const Registered& row = found->second;
        const RowDefinition& definition = row.definition;
        // A counter that was not set reads as 0, as after an error or for a size that was not run.
        const auto counter = [&](const char* key) {
            const auto c = run.counters.find(key);
            return c == run.counters.end() ? 0.0 : c->second.value;
        };
        // insert reports true only for an operation not seen before, so its limit line is printed
        // once, ahead of its first row.
        if (m_limitsShown.insert(definition.operation).second)
            std::cout << "limit\t" << definition.operation << '\t' << definition.limit << '\n';

        const bool gated = definition.goal > 0 && row.size >= definition.gatedFrom;
        const double ours = counter("ours"), limit = counter("limit"), ratio = counter("ratio");
        std::string status, growth = "-";
        bool failed = false;
        if (run.error_occurred) {
            status = "ERROR: " + run.error_message;
            failed = true;
        } else if (counter("skipped") > 0) {
            status = "not run";
            failed = gated;
        } else {
            // Only a gated row can fail here; others show "report" even when over.
            const bool over = ratio > definition.goal || counter("missed") > 0;
            status = !gated ? "report" : over ? "OVER" : "ok";
            failed = gated && over;
            // There is no entry when the smaller size was filtered out or failed, and the growth
            // then stays "-".
            const auto before = oursSoFar().find(name(definition.id, row.previousSize));
            if (row.previousSize && before != oursSoFar().end() && before->second > 0) {
                const double g = ours / before->second;
                growth = format("%.1fx", g);
                // The growth goal is checked whether or not the row is gated. 20 ms at 10,000 and
                // 230 ms at 100,000 is 11.5x, over a goal of 11.
                if (definition.growthGoal > 0 && row.previousSize >= definition.growthFrom &&
                    g > definition.growthGoal) {
                    status = "OVER (growth)";
                    failed = true;
                }
            }
            // Comes last so that a wrong result replaces any verdict on speed.
            if (counter("wrong") > 0) {
                status = "WRONG";
                failed = true;
            }
        }
        m_passed = m_passed && !failed;

        const bool ran = !run.error_occurred && counter("skipped") == 0;
        const std::string footnote = status == "report" ? definition.whyShownOnly : "";
        // Values that don't exist print as "-" and empty texts keep their tabs, so every record
        // has the same columns.
        std::cout << "row\t" << definition.operation << '\t' << sizeLabel(row.size, definition.keys)
                  << '\t' << (ran ? valueLabel(definition, ours) : "-") << '\t'
                  << (ran ? valueLabel(definition, limit) : "-") << '\t'
                  << (ran ? format("%.2fx", ratio) : "-") << '\t'
                  << (definition.goal > 0 ? format("<= %g", definition.goal) : "-") << '\t'
                  << (ran ? perEntryLabel(definition, ours, row.size) : "-") << '\t' << growth
                  << '\t' << status << '\t' << footnote << '\t' << run.report_label << '\n'
                  << std::flush;
    }

    std::set<std::string> m_limitsShown;
    bool m_passed = true;
};

void runRow(benchmark::State& state, const Registered& row, const std::function<void(Row&)>& body) {
    const RowDefinition& definition = row.definition;
    for (auto _ : state) {
        // The smallest size has previousSize 0 and finds no entry, so the division by it is not
        // reached.
        const auto before = oursSoFar().find(name(definition.id, row.previousSize));
        const double grown = before == oursSoFar().end()
                                 ? 0
                                 : before->second * double(row.size) / double(row.previousSize);
        // 40,000 ms at 100,000 entries grows to 400,000 ms at 1,000,000, above the 300,000
        // allowed, so that size is skipped.
        if (row.previousSize && grown > kLongestRunMs) {
            oursSoFar()[name(definition.id, row.size)] = grown; // so that a larger size is not run
            state.counters["skipped"] = 1;
            state.SetLabel(sizeLabel(row.previousSize, definition.keys) + " took " +
                           timeLabel(before->second) + "; this size would take longer than " +
                           timeLabel(kLongestRunMs));
            // A benchmark with manual time has to report a time in each iteration, even when
            // nothing ran.
            state.SetIterationTime(0);
            continue;
        }
        Row context(row.size);
        body(context);
        if (context.ours().empty()) {
            // The reporter prints this as an error and fails the run. SkipWithError doesn't leave
            // the loop by itself, hence the break.
            state.SkipWithError("the row measured nothing");
            break;
        }
        const double ours = median(context.ours());
        oursSoFar()[name(definition.id, row.size)] = ours;
        state.counters["ours"] = ours;
        state.counters["limit"] = median(context.limits());
        // The median of the ratios can differ from the ratio of the medians. Ours 10, 20, 30
        // against limits 10, 10, 30 has ratios 1, 2, 1 and so gives 1, not 20 / 10.
        state.counters["ratio"] = median(context.ratios());
        state.counters["rounds"] = double(context.ours().size());
        state.counters["wrong"] = context.isWrong() ? 1 : 0;
        state.counters["missed"] = context.missedGoal() ? 1 : 0;
        state.SetLabel(context.remarks());
        // The library expects seconds, while ours is in milliseconds. A memory row has no time to
        // give.
        state.SetIterationTime(definition.measure == Measure::Time ? ours / 1000 : 0);
    }
}

} // namespace

void Row::timePair(const PairSteps& steps) {
    const int forced = forcedRounds();
    const int maxRounds = forced > 0 ? forced : kMaxRounds;
    // The time is taken before `after` runs, so neither set-up nor check counts.
    const auto run = [](const std::function<void()>& setUp, const std::function<void()>& work,
                        const std::function<void()>& after = {}) {
        if (setUp)
            setUp();
        const auto start = Clock::now();
        work();
        const double ms = msSince(start);
        if (after)
            after();
        return ms;
    };
    // Counts only the timed work of kept rounds. At 4,000 ms a round the total is 28,000 after
    // seven and 32,000 after eight, so the eighth is the last. Forced rounds obey the budget too.
    double spent = 0;
    // Round -1 is the warm-up; forced rounds go without one.
    for (int round = forced > 0 ? 0 : -1; round < maxRounds && spent < kRowBudgetMs; ++round) {
        double ours = 0, limit = 0;
        // In C++ -1 % 2 is -1, so the warm-up takes the limit first and round 0 takes ours first.
        if (round % 2 == 0) {
            ours = run(steps.setUpOurs, steps.ours, steps.checkOurs);
            limit = run(steps.setUpLimit, steps.limit);
        } else {
            limit = run(steps.setUpLimit, steps.limit);
            ours = run(steps.setUpOurs, steps.ours, steps.checkOurs);
        }
        // A warm-up of 2,000 + 1,000 ms is dropped; one of 4,000 + 2,000 ms is kept.
        if (round < 0 && ours + limit < kLongRoundMs)
            continue;
        m_ours.push_back(ours);
        m_limits.push_back(limit);
        m_ratios.push_back(limit > 0 ? ours / limit : 0);
        spent += ours + limit;
        if (round < 0)
            break; // a long warm-up is the only round
    }
}

// The three lists grow together, so the same index means the same round in each. A limit of 0
// gives the ratio 0 instead of a division by zero.
void Row::addValues(double ours, double limit) {
    m_ours.push_back(ours);
    m_limits.push_back(limit);
    m_ratios.push_back(limit > 0 ? ours / limit : 0);
}

// Remarks are joined by "; " and end up in the last field of the printed record, so the text must
// hold no tab or line break.
void Row::remark(std::string text) {
    if (!m_remarks.empty())
        m_remarks += "; ";
    m_remarks += text;
}

// The flag is not cleared again. runRow reads it once the body has returned.
void Row::wrong(std::string text) {
    m_wrong = true;
    remark(std::move(text));
}

void Row::missGoal(std::string text) {
    m_missedGoal = true;
    remark(std::move(text));
}

void addRow(RowDefinition definition, const std::vector<std::size_t>& sizes,
            std::function<void(Row&)> body) {
    // The callbacks run after addRow has returned, so they own the body together. Any state it
    // captures is shared by all sizes.
    auto shared = std::make_shared<std::function<void(Row&)>>(std::move(body));
    std::size_t previous = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string rowName = name(definition.id, sizes[i]);
        // insert leaves an entry that already has this name as it is.
        const Registered& row = registered()
                                    .insert({rowName, Registered{definition, sizes[i], previous}})
                                    .first->second;
        // One iteration, because the rounds are run inside it, and manual time, because set-up and
        // checks must not count.
        benchmark::RegisterBenchmark(
            rowName.c_str(),
            [&row, shared](benchmark::State& state) { runRow(state, row, *shared); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        previous = sizes[i];
    }
}

// Returns 2 for arguments that are not understood, before any row runs, 1 when a row failed and 0
// otherwise.
int runRows(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RowReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.passed() ? 0 : 1;
}

} // namespace bench
