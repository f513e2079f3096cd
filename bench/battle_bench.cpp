// The shipped Priest battle played whole by the healer script at 60 frames per second of game
// time, headless; start-up, loading and the countdown are not timed.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "tests/support/battle_harness.h"

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_HealedShippedBattle(benchmark::State& state) {
    double totalMs = 0.0, totalMinutes = 0.0;
    for (auto _ : state) {
        auto battle = std::make_unique<TestSupport::BattleHarness>(7);
        battle->LoadBattle();
        for (int i = 0; i < 60 * 60 && !battle->IsFighting(); ++i) battle->Step();
        const auto start = std::chrono::steady_clock::now();
        battle->Play(&TestSupport::HealerScript);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        const auto& stats = battle->Record().Stats;
        totalMs += elapsed.count() * 1000.0;
        totalMinutes += static_cast<double>(stats.EndTime - stats.StartTime) / 60.0;
        battle.reset();
    }
    state.counters["ms_per_battle_minute"] = totalMinutes > 0.0 ? totalMs / totalMinutes : 0.0;
    state.counters["battle_minutes"] = state.iterations() > 0 ? totalMinutes / static_cast<double>(state.iterations()) : 0.0;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_HealedShippedBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
