// A skill use through the gate, accepted (applied at once) and refused (cooling down); a 0 s cast
// with the cooldown start, stepped to its end frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/entity_routine_map.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "registry/filler.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "skills/targeting/target_rules.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using namespace Brevane;

// Times one skill use, sent as an event, in three cases: applied at once, refused, and cast with a
// cooldown that the engine is stepped through. The fixture rebuilds the global registry and makes
// a caster and a target; Skill() gives a bare skill, and the components a benchmark adds to it
// choose the case. As the registry and engine holders are global and are reset at both ends, only
// one Battle may live at a time.
struct Battle {
    EntityPtr caster, target;
    Battle() {
        OstrumEcs::EngineHolders::Reset();
        Ecs::Reset();
        // The tables, systems and event ids are filled in before the handlers are sorted, and the
        // entities come after all of it.
        EcsCodeGeneratedFiller::FillEcsData();
        EcsCodeGeneratedFiller::RegisterExistingSystems();
        EcsCodeGeneratedFiller::FillEventsIds();
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        Utils::MainThreadDispatcher::CreatePersistent();
        // One scene object hosts the routines of both controllers, so casts and cooldowns advance
        // only when the engine is stepped.
        auto* host = Platform::SceneObject::Create("Controllers")->AddBehaviour<Pellwick::ControllerRoutineHost>();
        auto controllers = Ecs::CreateEntity(std::string("controllers"));
        auto cast = std::make_shared<CastingControllerComponent>();
        cast->Host = Pellwick::EntityRoutineMap::Host(host);
        controllers->AddComponent(cast);
        auto cooldown = std::make_shared<CooldownControllerComponent>();
        cooldown->Host = Pellwick::EntityRoutineMap::Host(host);
        controllers->AddComponent(cooldown);
        caster = Unit("caster");
        target = Unit("target");
    }
    ~Battle() {
        OstrumEcs::EngineHolders::Reset();
        Ecs::Reset();
    }
    static EntityPtr Unit(const char* name) {
        auto unit = Ecs::CreateEntity(std::string(name));
        unit->Add<UnitComponent>();
        unit->Add<ActiveComponent>();
        unit->Add<SkillsGroupComponent>();
        return unit;
    }
    // Joins the skill to the caster's group but leaves out cast and cooldown, which a benchmark
    // adds if its case needs them.
    EntityPtr Skill() const {
        auto skill = Ecs::CreateEntity(std::string("skill"));
        skill->Add<SkillComponent>();
        skill->Add<SourceComponent>();
        skill->Add<CanTargetUnitComponent>();
        skill->AddComponent(caster->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
};

void BM_UseAccepted(benchmark::State& state) {
    Battle battle;
    EntityPtr skill = battle.Skill(); // no cooldown, no cast: applied at once
    for (auto _ : state) skill->SendEvent(UseSkillEvent(battle.caster, battle.target));
}
BENCHMARK(BM_UseAccepted);

void BM_UseRefused(benchmark::State& state) {
    Battle battle;
    EntityPtr skill = battle.Skill();
    // Put on by hand with no cooldown started, and no frame is stepped here, so the mark stays and
    // every use meets it.
    skill->Add<CooldowningComponent>();
    for (auto _ : state) skill->SendEvent(UseSkillEvent(battle.caster, battle.target));
}
BENCHMARK(BM_UseRefused);

// A use of a 0 s cast with a 1-frame cooldown: paid, cast, cooldown started; two frames later both
// have ended and the skill is applied.
void BM_ZeroCastWithCooldownToItsEnd(benchmark::State& state) {
    Battle battle;
    EntityPtr skill = battle.Skill();
    skill->Add<CastComponent>()->CastDuration = 0.0f;
    // Exactly one step of the loop below; 1/64 has an exact float value, so no rounding remainder
    // carries the cooldown into another frame.
    skill->Add<CooldownComponent>()->Time = 1.0f / 64.0f;
    for (auto _ : state) {
        skill->SendEvent(UseSkillEvent(battle.caster, battle.target));
        // Inside the timing, so the result includes two engine frames. Both are needed before the
        // next use, which a running cooldown would refuse.
        Platform::Engine::StepFrames(2, 1.0f / 64.0f);
    }
    // Checks the state after the last use, so a run whose cast or cooldown outlasts its two frames
    // is reported as an error instead of a time.
    if (skill->Has<CooldowningComponent>() || skill->Has<CastingComponent>()) state.SkipWithError("not ended");
}
BENCHMARK(BM_ZeroCastWithCooldownToItsEnd);

} // namespace
