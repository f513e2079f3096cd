// A thousand shipped battles played one after another in one game, as a long session at the
// table plays them: what every battle leaves behind shows as resident memory that keeps growing.
// Reports the resident set after the 10th and the 1,000th battle, and the live entities and
// scene objects at both points.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "ecs/ecs.h"
#include "platform/scene_object.h"
#include "tests/support/battle_harness.h"

namespace {

// The resident set from /proc (VmRSS), in megabytes; 0 where there is no /proc.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0; // kilobytes
    return 0.0;
}

void BM_ThousandBattlesSoak(benchmark::State& state) {
    for (auto _ : state) {
        auto battle = std::make_unique<TestSupport::BattleHarness>(7);
        for (int played = 1; played <= 1000; ++played) {
            battle->LoadBattle();
            if (!battle->Play(&TestSupport::HealerScript)) {
                state.SkipWithError("a battle did not end");
                return;
            }
            if (played == 10 || played == 1000) {
                const std::string at = played == 10 ? "_after_10" : "_after_1000";
                state.counters["rss_mb" + at] = ResidentMegabytes();
                state.counters["entities" + at] = static_cast<double>(OstrumEcs::Ecs::EntitiesCount());
                state.counters["scene_objects" + at] =
                    static_cast<double>(Platform::SceneObject::AllObjectsSnapshot().size());
            }
        }
        battle.reset();
    }
}
BENCHMARK(BM_ThousandBattlesSoak)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
