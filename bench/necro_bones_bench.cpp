// Costs of the Necro's bones with the shipped records: one bone skill cast (the heal, the bone buff
// made from its record and joined) with its bones given back, and one bone shield joined and broken
// by a hit with both break perks (heal, bone, end).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/shield_components.h"
#include "battle/shield_data.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "bench/game_registry.h"
#include "buffs/buff_components.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_events.h"
#include "buffs/buffs_utils.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_perk_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/equipment_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "presentation/ui_group_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "ui/battle/battle_essentials.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using namespace Brevane;

// Times two paths over a battle that Bones sets up once per benchmark run: a skill cast whose buff
// is ended straight away, and a shield buff joined and then hit for its full size. Both do BATCH
// operations per timed iteration, keep the entities they made in a vector, and pause the clock
// while Discard removes them, so clean-up stays out of the result. The registry is global state,
// so only one Bones may live at a time.
constexpr int BATCH = 64;

// The registry, the battle scene's timers, the shipped records, a Necro of power 100 with both
// bone shield perks and an ally of plenty of health.
struct Bones {
    Bones() {
        BenchSupport::StartGameRegistry(256);
        BuildBattleEssentials();
        configs = BenchSupport::StartShippedConfigs();
        necro = Unit("necro");
        auto power = OstrumEcs::NewComponent<HeroPowerStatComponent>();
        power->HeroPowerStat = 100;
        necro->AddComponent(power);
        necro->AddComponent(std::make_shared<ManaComponent>());
        auto heal = OstrumEcs::NewComponent<ShieldHealPerkComponent>();
        heal->HealSpellFactor = 0.3f;
        necro->AddComponent(heal);
        necro->Add<ShieldBoneReturnPerkComponent>();
        ally = Unit("ally");
    }
    // The benchmarks declare their skill, bone and vector after the Bones, so those are released
    // before this runs; necro and ally are members and go after it, with the registry already
    // stopped.
    ~Bones() { BenchSupport::StopGameRegistry(); }

    static EntityPtr Unit(const char* name) {
        auto unit = Ecs::CreateEntity(std::string(name));
        unit->Add<UnitComponent>();
        // Health far beyond what the hits of 40 could wear down in a run, so the same unit serves
        // all iterations.
        unit->AddComponent(std::make_shared<HealthComponent>(1.0e9f, 1.0e9f, 1.0e9f));
        unit->Add<ShieldComponent>();
        unit->Add<BuffGroupComponent>();
        unit->Add<SkillsGroupComponent>();
        unit->Add<UIGroupComponent>();
        unit->Add<LivingComponent>();
        unit->Add<ActiveComponent>();
        return unit;
    }
    // Takes away what a batch left behind, outside the timing: buffs, their timers, the queue.
    static void Discard(std::vector<EntityPtr>& buffs) {
        for (const EntityPtr& buff : buffs) {
            // Stopped while the buff still exists, since the timer is looked up by its entity.
            BuffDurationTimer::StopDurationTimer(buff);
            Ecs::RemoveEntity(buff);
        }
        // Keeps the vector's capacity, so the reserve made before the loop serves the later
        // batches too.
        buffs.clear();
        // Comes last, so that work queued up to and including the removals is dropped before the
        // clock resumes.
        OstrumEcs::EcsScheduler::Reset();
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr necro, ally;
};

void BM_BoneCastAndReturn(benchmark::State& state) {
    Bones bones;
    EntityPtr skill = bones.configs->CreateEntity("heroes/necro/skills/bone/skill");
    skill->AddComponent(bones.necro->Get<SkillsGroupComponent>()->CloneAsChildOf());
    skill->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::SKILL, 1, nullptr));
    std::vector<EntityPtr> made;
    // Room for a whole batch, so no reallocation falls inside the timing.
    made.reserve(BATCH);
    for (auto _ : state) {
        for (int i = 0; i < BATCH; ++i) {
            // Set again for every cast, so that each starts with the necro as its only source,
            // whatever the last one left there.
            skill->Get<SourceComponent>()->Sources = {bones.necro};
            skill->SendEvent(ApplySkillEvent(bones.necro, bones.ally));
            // Relies on the cast having joined its buff by the time SendEvent returns: back()
            // takes the last in the list and needs a list that is not empty.
            EntityPtr bone = BuffsUtils::GetBuffs(bones.ally).back();
            bone->SendEvent(EndBuffEvent(false, false));
            made.push_back(std::move(bone));
        }
        state.PauseTiming();
        Bones::Discard(made);
        state.ResumeTiming();
    }
    // Inverting a rate of billionths gives nanoseconds per cast: 1000 iterations are 64000 casts,
    // counted as 0.000064; over 0.064 s that is a rate of 0.001, inverted 1000 ns.
    state.counters["ns_per_cast"] = benchmark::Counter(static_cast<double>(state.iterations()) * BATCH * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoneCastAndReturn);

void BM_BoneShieldBreak(benchmark::State& state) {
    Bones bones;
    // Joined once before the timing and kept out of `made`, so Discard does not remove it between
    // batches.
    EntityPtr bone = bones.configs->CreateEntity("heroes/necro/skills/bone/bone-buff");
    bone->Get<SourceComponent>()->Sources = {bones.necro};
    bone->SendEvent(UseBuffEvent(bones.ally, std::nullopt));
    std::vector<EntityPtr> made;
    made.reserve(BATCH);
    for (auto _ : state) {
        for (int i = 0; i < BATCH; ++i) {
            EntityPtr shield = bones.configs->CreateEntity("heroes/necro/skills/skulls/shield-buff");
            // Equal to the damage of the hit below, 40 against 40, so that a single hit uses up
            // the shield. Change the two together.
            shield->Get<ShieldDataComponent>()->ShieldSize = 40.0f;
            shield->Get<SourceComponent>()->Sources = {bones.necro};
            shield->SendEvent(UseBuffEvent(bones.ally, std::nullopt));
            bones.ally->SendEvent(DealDamageEvent({}, std::make_shared<DamageData>(DamageType::FIRE, 40.0f)));
            made.push_back(std::move(shield));
        }
        state.PauseTiming();
        Bones::Discard(made);
        state.ResumeTiming();
    }
    state.counters["ns_per_break"] = benchmark::Counter(static_cast<double>(state.iterations()) * BATCH * 1e-9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoneShieldBreak);

} // namespace
