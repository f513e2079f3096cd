// One area hit over seven units taking part in a battle (six hit, the boss left out), each target
// with its own copy of the record, through armor, the damage and the health systems; and one
// recount of the party's auto-attack cache over six attackers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/boss_components.h"
#include "battle/damage_data_component.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "registry/filler.h"
#include "skills/kinds/auto_attack_skill_system.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/unit_skill_components.h"
#include "presentation/ui_group_components.h"
#include "presentation/description_components.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

EntityPtr Battle() {
    using namespace Brevane;
    Ecs::Reset();
    EcsCodeGeneratedFiller::FillEcsData();
    EcsCodeGeneratedFiller::RegisterExistingSystems();
    EcsCodeGeneratedFiller::FillEventsIds();
    Ecs::SortEventHandlers();
    Ecs::InitStubEntity();
    // The attackers carry no skill record here; the skill loading's notes about it are not measured.
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    EntityPtr caster;
    for (int i = 0; i < 7; ++i) {
        EntityPtr unit = Ecs::CreateEntity("unit " + std::to_string(i));
        unit->Add<UnitComponent>();
        // Health enough for every iteration: a hit of 0.001 never kills.
        unit->AddComponent(std::make_shared<HealthComponent>(1.0e9f, 1.0e9f, 1.0e9f));
        unit->Add<BuffGroupComponent>();
        if (i == 0)
            unit->Add<BossComponent>();
        else
            unit->Add<PartyMemberComponent>();
        unit->Add<SkillsGroupComponent>();
        auto attack = std::make_shared<AutoAttackComponent>();
        attack->BaseDamageFactor = 1.0f;
        if (i != 0) unit->AddComponent(attack);
        unit->Add<UIGroupComponent>();
        unit->Add<ActiveComponent>();
        if (i == 1) caster = unit;
    }
    Platform::Log::Reset();
    EntityPtr skill = Ecs::CreateEntity(std::string("nova"));
    skill->Add<SkillComponent>();
    skill->Add<SimpleAoeDamageSkillComponent>();
    auto data = std::make_shared<DamageDataComponent>();
    data->DamageData = DamageData(DamageType::PURE, 0.001f);
    skill->AddComponent(data);
    skill->AddComponent(std::make_shared<SourceComponent>(std::vector<EntityPtr>{caster}));
    skill->Add<DescriptionComponent>();
    return skill;
}

void BM_AreaHit(benchmark::State& state) {
    EntityPtr skill = Battle();
    EntityPtr caster = skill->Get<Brevane::SourceComponent>()->Sources.front();
    for (auto _ : state) skill->SendEvent(Brevane::ApplySkillEvent(caster, nullptr));
    Ecs::Reset();
}
BENCHMARK(BM_AreaHit)->Unit(benchmark::kMicrosecond);

void BM_PartyCacheRecount(benchmark::State& state) {
    Battle();
    for (auto _ : state) {
        Brevane::AutoAttackSkillSystem::UpdatePartyDamageCache();
        benchmark::DoNotOptimize(Brevane::AutoAttackSkillSystem::GetPartyDamageCache().DamageBonusFactor);
    }
    Ecs::Reset();
}
BENCHMARK(BM_PartyCacheRecount)->Unit(benchmark::kMicrosecond);

} // namespace
