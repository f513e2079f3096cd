// The shipped battle played whole by the bought Necro at 60 frames per second of game time,
// headless: its blood heal walks the whole field on every cast. Start-up, the purchase, loading and
// the countdown are not timed, nor the start-up pass over the configuration records before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/group.h"
#include "items/equipment_screen_system.h"
#include "items/item_events.h"
#include "items/item_utils.h"
#include "items/user_components.h"
#include "tests/support/battle_harness.h"

namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

// Crystals for the price, then bought and selected as the hero screen does it.
void ChooseNecro() {
    const EntityPtr user = Brevane::ItemUtils::GetUser();
    if (!user) return;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*user->Get<Brevane::UserGroupComponent>()))
        if (member && member->ConfigPath == std::optional<std::string>("items/hard-currency"))
            member->SendEvent(Brevane::ChangeCountEvent(1000));
    Brevane::EquipmentScreenSystem::UnlockHero("heroes/necro/hero");
    Brevane::EquipmentScreenSystem::SelectHero("heroes/necro/hero");
}

// Cleanses the poisoned, else blood-heals the most wounded below 80 %.
void NecroScript(BattleHarness& battle) {
    TestSupport::FieldSight& sight = battle.Sight();
    const TestSupport::FieldSight::Look look(sight);
    const std::vector<TestSupport::UnitView>& party = look.Units();
    static constexpr std::string_view DISPEL = "heroes/necro/skills/dispel/skill";
    static constexpr std::string_view HEAL = "heroes/necro/skills/simple-heal/skill";
    const int32_t dispel = sight.SegmentOf(DISPEL);
    const int32_t heal = sight.SegmentOf(HEAL);
    if (dispel < 0 || heal < 0) return;
    if (sight.IsReady(dispel))
        for (const auto& view : party)
            if (!view.Dead && TestSupport::ShowsDispelableDebuff(view.Unit)) {
                battle.Swipe(dispel, view.Unit);
                return;
            }
    const TestSupport::UnitView* weakest = nullptr;
    for (const auto& view : party)
        if (!view.Dead && view.HealthShare < 0.8f && (!weakest || view.HealthShare < weakest->HealthShare))
            weakest = &view;
    if (weakest && sight.IsReady(heal)) battle.Swipe(heal, weakest->Unit);
}

void BM_NecroShippedBattle(benchmark::State& state) {
    double totalMs = 0.0, totalMinutes = 0.0;
    for (auto _ : state) {
        auto battle = std::make_unique<BattleHarness>(7);
        ChooseNecro();
        battle->StepUntilRecordsCached();
        battle->LoadBattle();
        for (int i = 0; i < 60 * 60 && !battle->IsFighting(); ++i) battle->Step();
        const auto start = std::chrono::steady_clock::now();
        battle->Play(&NecroScript);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        const auto& stats = battle->Record().Stats;
        totalMs += elapsed.count() * 1000.0;
        totalMinutes += static_cast<double>(stats.EndTime - stats.StartTime) / 60.0;
        battle.reset();
    }
    state.counters["ms_per_battle_minute"] = totalMinutes > 0.0 ? totalMs / totalMinutes : 0.0;
    state.counters["battle_minutes"] = state.iterations() > 0 ? totalMinutes / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_NecroShippedBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
