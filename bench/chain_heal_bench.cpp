// The Shaman's chain heal over a party: one cast of the shipped record from the first heal to its
// end, the candidates sorted once and each jump waiting one frame (no effect views: no beam).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "bench/game_registry.h"
#include "buffs/buff_components.h"
#include "classes/shaman/shaman_skills.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "presentation/ui_group_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace {

using OstrumEcs::EntityPtr;

EntityPtr Member(const std::string& name, float current) {
    EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
    unit->Add<Brevane::UnitComponent>();
    unit->AddComponent(std::make_shared<Brevane::HealthComponent>(std::optional<float>(current), 1e9f, 1e9f));
    unit->Add<Brevane::BuffGroupComponent>();
    unit->Add<Brevane::SkillsGroupComponent>();
    unit->Add<Brevane::UIGroupComponent>();
    unit->Add<Brevane::AggroComponent>();
    unit->Add<Brevane::PartyMemberComponent>();
    unit->Add<Brevane::ActiveComponent>();
    return unit;
}

// state.range(0): party members besides the first target; every one of them is jumped to.
void BM_ChainHealToItsEnd(benchmark::State& state) {
    BenchSupport::StartGameRegistry(1024);
    auto* configs = BenchSupport::StartShippedConfigs();
    // Without the battle scene's effects and audio every cast would log their absence.
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    const int members = static_cast<int>(state.range(0));
    EntityPtr shaman = Member("shaman", 1e9f);
    auto power = OstrumEcs::NewComponent<Brevane::HeroPowerStatComponent>();
    power->HeroPowerStat = 100;
    shaman->AddComponent(power);
    EntityPtr target = Member("target", 1.0f);
    for (int i = 0; i < members; ++i) Member("member-" + std::to_string(i), 1000.0f + static_cast<float>(i % 7));
    EntityPtr skill = configs->CreateEntity("heroes/shaman/skills/chain-heal/skill");
    skill->Get<Brevane::SourceComponent>()->Sources = {shaman};
    auto* chain = skill->Get<Brevane::ChainHealSkillComponent>();
    chain->JumpsCount = members + 1;
    chain->JumpDelay = 0.0f;
    for (auto _ : state) {
        skill->SendEvent(Brevane::ApplySkillEvent(shaman, target));
        Platform::Engine::StepFrames(members + 1, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * (members + 1));
    BenchSupport::StopGameRegistry();
    Platform::Log::Reset();
}
BENCHMARK(BM_ChainHealToItsEnd)->Arg(4)->Arg(16)->Arg(64);

} // namespace
