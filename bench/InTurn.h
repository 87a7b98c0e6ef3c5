// Ours and its limit timed in turn on the same data, the one that runs first changing every
// iteration, so that neither gains from the other's warm caches. Counters: `ours` and `limit`
// in milliseconds an iteration, `ratio` of their sums; the benchmark's own time is ours.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// `prepare` runs untimed before each iteration.
template <typename Prepare, typename Ours, typename Limit>
void timeInTurn(benchmark::State& state, Prepare&& prepare, Ours&& ours, Limit&& limit) {
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0, limitTotal = 0;
    bool oursFirst = false;
    for (auto _ : state) {
        prepare();
        oursFirst = !oursFirst;
        double seconds[2];
        for (int k = 0; k < 2; ++k) {
            const bool runOurs = (k == 0) == oursFirst;
            const auto start = Clock::now();
            if (runOurs)
                ours();
            else
                limit();
            seconds[runOurs ? 0 : 1] = std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(seconds[0]);
        oursTotal += seconds[0];
        limitTotal += seconds[1];
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours"] = 1e3 * oursTotal / iterations;
    state.counters["limit"] = 1e3 * limitTotal / iterations;
    state.counters["ratio"] = oursTotal / limitTotal;
}

} // namespace bench
