// Costs of the buff kinds on top of the buff engine: a stat buff joining and ending on a unit
// (armor, through its change event), a berserker stack change moving its unit between pairs, a
// roster-wide stat buff reaching every hero, a frame of the burn routine between its ticks, and a
// LEVEL_UP text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "bench/game_registry.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_stack_components.h"
#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/vitals_events.h"
#include "buffs/catalogue/berserker_buff.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "buffs/catalogue/stat_buffs.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/progression_stat_components.h"
#include "platform/engine.h"
#include "registry/filler.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using namespace Brevane;

struct Registry {
    Registry() {
        BenchSupport::StartGameRegistry(256);
    }
    ~Registry() {
        BenchSupport::StopGameRegistry();
    }
    static EntityPtr Unit() {
        auto unit = Ecs::CreateEntity(std::string("unit"));
        unit->Add<UnitComponent>();
        unit->Add<BuffGroupComponent>();
        unit->Add<ArmorComponent>();
        unit->Add<DamageBonusComponent>();
        return unit;
    }
    static EntityPtr Buff() {
        auto buff = Ecs::CreateEntity(std::string("buff"));
        buff->Add<BuffComponent>();
        buff->Add<SourceComponent>();
        buff->Add<DurationComponent>();
        return buff;
    }
};

constexpr int BATCH = 64;

// Times batches of buffs made by `make` joining the holder and ending at once; making and removing
// them is left out.
template <class Make>
void TimeJoinAndEnd(benchmark::State& state, const EntityPtr& holder, Make make) {
    std::vector<EntityPtr> buffs;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < BATCH; ++i) buffs.push_back(make());
        state.ResumeTiming();
        for (const EntityPtr& buff : buffs) {
            buff->SendEvent(UseBuffEvent(holder, std::nullopt));
            buff->SendEvent(EndBuffEvent(false, false));
        }
        state.PauseTiming();
        for (const EntityPtr& buff : buffs) Ecs::RemoveEntity(buff);
        buffs.clear();
        OstrumEcs::EcsScheduler::Reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_buff"] = benchmark::Counter(static_cast<double>(state.iterations()) * BATCH * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One armor buff joins a unit and ends; with arg 0 a buff of no kind, for the engine's own share.
void BM_StatBuffJoinAndEnd(benchmark::State& state) {
    Registry registry;
    const bool withKind = state.range(0) != 0;
    TimeJoinAndEnd(state, Registry::Unit(), [withKind] {
        auto buff = Registry::Buff();
        if (withKind) buff->Add<ArmorBuffComponent>()->ArmorBonusPercent = 15;
        return buff;
    });
}
BENCHMARK(BM_StatBuffJoinAndEnd)->Arg(0)->Arg(1);

// A berserker buff on a unit goes up one stack and down one, each moving the unit's two stats.
void BM_BerserkerStackChange(benchmark::State& state) {
    Registry registry;
    auto unit = Registry::Unit();
    auto buff = Registry::Buff();
    buff->AddComponent(std::make_shared<BerserkerBuffComponent>(std::vector<float>{0, 0.1f, 0.2f},
                                                                std::vector<float>{0, 5, 10}));
    auto stack = buff->Add<StackComponent>();
    stack->Count = 1;
    stack->MaxCount = 2;
    buff->SendEvent(UseBuffEvent(unit, std::nullopt));
    for (auto _ : state) {
        buff->SendEvent(ChangeStackEvent(1, false));
        buff->SendEvent(ChangeStackEvent(-1, false));
    }
    state.counters["ns_per_change"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2 * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BerserkerStackChange);

// A hero with its power stat, of the player's roster once he holds a user group.
EntityPtr RosterHero(bool joined = true) {
    auto hero = Registry::Unit();
    hero->Add<HeroPowerStatComponent>();
    hero->Add<SpellDamageBonusComponent>();
    hero->Add<HeroComponent>();
    hero->Add<SelfComponent>();
    hero->Add<ExperienceComponent>();
    hero->Add<LevelComponent>();
    if (joined) hero->Add<UserGroupComponent>();
    return hero;
}

EntityPtr RosterPowerBuff() {
    auto buff = Registry::Buff();
    buff->Add<LevelComponent>();
    buff->Add<UserHeroesPowerBuffComponent>()->StatDelta = {5, 8};
    return buff;
}

// A roster-wide power buff joins a holder and ends, reaching each of arg heroes both ways.
void BM_RosterBuffJoinAndEnd(benchmark::State& state) {
    Registry registry;
    std::vector<EntityPtr> heroes;
    for (int64_t i = 0; i < state.range(0); ++i) heroes.push_back(RosterHero());
    TimeJoinAndEnd(state, Registry::Unit(), RosterPowerBuff);
}
BENCHMARK(BM_RosterBuffJoinAndEnd)->Arg(1)->Arg(6);

// A hero joining a roster over which arg roster-wide buffs are applied: his share of each.
void BM_HeroJoiningTheRoster(benchmark::State& state) {
    Registry registry;
    auto holder = Registry::Unit();
    std::vector<EntityPtr> applied;
    for (int64_t i = 0; i < state.range(0); ++i) {
        applied.push_back(RosterPowerBuff());
        applied.back()->SendEvent(UseBuffEvent(holder, std::nullopt));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto hero = RosterHero(false);
        state.ResumeTiming();
        hero->Add<UserGroupComponent>(); // the last component: he joins the roster
        state.PauseTiming();
        Ecs::RemoveEntity(hero);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeroJoiningTheRoster)->Arg(0)->Arg(10);

// One frame of the game while arg units each have a burn pending, between two of its ticks: the
// burn routine only reads the clock. Arg 0 is the frame without any burn.
void BM_BurnFrameBetweenTicks(benchmark::State& state) {
    Registry registry;
    std::vector<EntityPtr> units;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto unit = Registry::Unit();
        unit->AddComponent(std::make_shared<HealthComponent>(std::optional<float>(1e9f), 1e9f, 1e9f));
        auto buff = Registry::Buff();
        auto burn = buff->Add<DamageToDotBuffComponent>();
        burn->ConversionFactor = 0.5f;
        burn->Duration = 1000000;
        buff->SendEvent(UseBuffEvent(unit, std::nullopt));
        auto hit = std::make_shared<DamageData>(std::vector<DamageTypeFloatTuple>{{DamageType::FIRE, 100.0f}}, false);
        buff->SendEvent(DamageDataAffectEvent(hit, {}));
        units.push_back(unit);
    }
    constexpr float FRAME = 1.0f / 64.0f;
    int64_t frame = 0;
    for (auto _ : state) {
        // A whole second every 64 frames deals the ticks; time only the 63 frames between.
        if (++frame % 64 == 0) {
            state.PauseTiming();
            Platform::Engine::Step(FRAME);
            state.ResumeTiming();
            continue;
        }
        Platform::Engine::Step(FRAME);
    }
}
BENCHMARK(BM_BurnFrameBetweenTicks)->Arg(0)->Arg(20);

// The LEVEL_UP text of a roster-wide party damage buff: two values through the fraction format.
void BM_LevelUpDescription(benchmark::State& state) {
    Registry registry;
    auto buff = Registry::Buff();
    buff->Add<LevelComponent>();
    buff->Add<UserHeroesPartyDamageBuffComponent>()->StatDelta = {0.5f, 0.75f};
    auto descriptions = std::make_shared<DescriptionComponent>();
    descriptions->Descriptions[DescriptionTypes::LEVEL_UP].TranslationKey = "level-up";
    buff->AddComponent(descriptions);
    for (auto _ : state) {
        GetDescriptionEvent e = buff->SendEvent(GetDescriptionEvent(DescriptionTypes::LEVEL_UP));
        benchmark::DoNotOptimize(e.Result);
    }
}
BENCHMARK(BM_LevelUpDescription);

} // namespace
