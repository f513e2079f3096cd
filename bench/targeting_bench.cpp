// One target query over seven units taking part in a battle, with the chain [Ally, MinHP] and with
// no chain. The AI asks every frame while it finds no target.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/boss_components.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/ecs.h"
#include "registry/filler.h"
#include "registry/nodes/battle.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/targeting/ai_target_component.h"
#include "skills/targeting/target_filters.h"
#include "skills/targeting/target_rules.h"
#include "presentation/ui_group_components.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// A filter entity filed in the entity cache under its path, as a cachable record's would be.
template <class Filter>
void CacheFilter(const std::string& path) {
    EntityPtr filter = Ecs::CreateEntity(path);
    filter->ConfigPath = path;
    filter->Add<Filter>();
    auto storage = OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    storage->Cache->insert_or_assign(path, filter);
}

EntityPtr Battle(bool withChain) {
    using namespace Brevane;
    Ecs::Reset();
    EcsCodeGeneratedFiller::FillEcsData();
    EcsCodeGeneratedFiller::RegisterExistingSystems();
    EcsCodeGeneratedFiller::FillEventsIds();
    Ecs::SortEventHandlers();
    Ecs::InitStubEntity();
    for (int i = 0; i < 7; ++i) {
        EntityPtr unit = Ecs::CreateEntity("unit " + std::to_string(i));
        unit->Add<UnitComponent>();
        const float health = 100.0f + 37.0f * static_cast<float>((i * 3) % 7);
        unit->AddComponent(std::make_shared<HealthComponent>(health, 400.0f, 400.0f));
        if (i == 0)
            unit->Add<BossComponent>();
        else
            unit->Add<PartyMemberComponent>();
        unit->Add<UIGroupComponent>();
        unit->Add<ActiveComponent>();
    }
    CacheFilter<AllyFilterComponent>("filters/ally");
    CacheFilter<MinHPFilterComponent>("filters/min-hp");
    EntityPtr skill = Ecs::CreateEntity(std::string("skill"));
    skill->ConfigPath = "skills/bench";
    skill->Add<SkillComponent>();
    skill->Add<SourceComponent>();
    skill->Add<CanTargetUnitComponent>();
    auto target = std::make_shared<AITargetComponent>();
    if (withChain) target->Filters = {{"filters/ally", "filters/min-hp"}};
    skill->AddComponent(target);
    return skill;
}

void BM_TargetQuery(benchmark::State& state) {
    EntityPtr skill = Battle(state.range(0) != 0);
    // A party member asks: its side is six of the seven.
    auto caster = Ecs::NodesOf<Brevane::Nodes::EndBattleSystem_ActiveUnitNode>().at(1)->EntityPtr();
    std::size_t answered = 0;
    for (auto _ : state) {
        Brevane::GetTargetByAIEvent query(true, caster);
        skill->SendEvent(query);
        answered = query.Results.size();
        benchmark::DoNotOptimize(query.Results.data());
    }
    state.counters["targets"] = static_cast<double>(answered);
    Ecs::Reset();
}
BENCHMARK(BM_TargetQuery)->Arg(0)->Arg(1)->ArgName("ally_min_hp")->Unit(benchmark::kMicrosecond);

} // namespace
