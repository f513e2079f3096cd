// The shipped battle played whole at 60 frames per second of game time, headless, by the Priest's
// healer script and by the bought Shaman's script, the Shaman's shore battle by her totem player at
// level 3, and the Necro's crypt by his skeleton and blood player; start-up (until its pass over
// the configuration records has ended, as it has after a few seconds at the menu), loading and the
// countdown are not timed. BM_StartUpRecordCaching times that pass on its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "meta/level_events.h"
#include "tests/support/battle_harness.h"

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void PlayTimed(benchmark::State& state, const char* hero, void (*script)(TestSupport::BattleHarness&),
               const char* battlePath = TestSupport::BattleHarness::SHIPPED_BATTLE, int32_t experience = 0) {
    double totalMs = 0.0, totalMinutes = 0.0;
    for (auto _ : state) {
        auto battle = std::make_unique<TestSupport::BattleHarness>(7);
        if (hero)
            if (const auto chosen = battle->ChooseHero(hero); chosen && experience > 0)
                chosen->SendEvent(Brevane::ChangeExperienceEvent(experience));
        battle->StepUntilRecordsCached();
        battle->LoadBattle(battlePath);
        for (int i = 0; i < 60 * 60 && !battle->IsFighting(); ++i) battle->Step();
        const auto start = std::chrono::steady_clock::now();
        battle->Play(script);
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

// A fresh game's start-up pass over every configuration record, frame after frame from the main
// menu, headless (frames back to back, so the pass waits on its parsing workers as a paced game
// never does).
void BM_StartUpRecordCaching(benchmark::State& state) {
    for (auto _ : state) {
        auto battle = std::make_unique<TestSupport::BattleHarness>(7);
        const auto start = std::chrono::steady_clock::now();
        if (!battle->StepUntilRecordsCached()) state.SkipWithError("the records were not all cached");
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        battle.reset();
    }
}
BENCHMARK(BM_StartUpRecordCaching)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HealedShippedBattle(benchmark::State& state) { PlayTimed(state, nullptr, &TestSupport::HealerScript); }
BENCHMARK(BM_HealedShippedBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ShamanShippedBattle(benchmark::State& state) {
    PlayTimed(state, "heroes/shaman/hero", &TestSupport::ShamanScript);
}
BENCHMARK(BM_ShamanShippedBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Level 3 (100 + 350 experience) brings her wave totem beside the shield totem.
void BM_ShamanShoreBattle(benchmark::State& state) {
    PlayTimed(state, "heroes/shaman/hero", &TestSupport::ShamanTotemsScript, "battles/training/shaman-battle", 350);
}
BENCHMARK(BM_ShamanShoreBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NecroCryptBattle(benchmark::State& state) {
    PlayTimed(state, "heroes/necro/hero", &TestSupport::NecroCryptScript, "battles/training/crypt");
}
BENCHMARK(BM_NecroCryptBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
