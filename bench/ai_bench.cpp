// One frame of AI rotation steps: 8 AI units, each rotating through a group of 12 skills, with the
// refills that keep their queues 6 s ahead and the skill uses that come due.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/ai_components.h"
#include "ai/ai_config.h"
#include "ai/ai_system.h"
#include "ai/unit_ai_components.h"
#include "ui/battle/battle_essentials.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "bench/game_registry.h"
#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "registry/filler.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/targeting/ai_target_component.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "presentation/ui_group_components.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using namespace Brevane;

constexpr int UNITS = 8;
constexpr int SKILLS = 12;

// Builds the world for one benchmark run and stops the registry when it goes out of scope. The
// config is installed before the first unit is made, so each unit's AI starts with it in place.
struct Rotations {
    Rotations() {
        BenchSupport::StartGameRegistry(512);
        BuildBattleEssentials();
        auto config = std::make_shared<AIConfig>();
        config->RotationLength = 6.0f;
        config->DefaultSkillsDelay = 0.5f;
        AIConfig::SetSingleton(config);
        for (int i = 0; i < UNITS; ++i) Unit(i);
    }
    ~Rotations() {
        BenchSupport::StopGameRegistry();
    }

    // An AI unit in stage 0 with its 12 rotation skills: cooldowns of 1 to 12 s, half of them
    // prioritised, each followed by any rotation skill after 0.5 s.
    static void Unit(int index) {
        auto unit = Ecs::CreateEntity("ai-unit-" + std::to_string(index));
        unit->Add<UnitComponent>();
        unit->Add<AIComponent>();
        unit->Add<StunComponent>();
        unit->Add<UIGroupComponent>();
        auto group = unit->Add<SkillsGroupComponent>();
        auto stages = std::make_shared<UnitStagesComponent>();
        UnitStageData stage;
        for (int s = 0; s < SKILLS; ++s) {
            // The same string goes into the stage's rotation list and the skill's ConfigPath, so
            // both name one skill. It leaves out the unit's index: 8 units make 96 skill entities
            // over 12 paths.
            const std::string path = "bench/skill-" + std::to_string(s);
            stage.RotationSkills.push_back(path);
            auto skill = Ecs::CreateEntity(path);
            skill->ConfigPath = path;
            skill->Add<SkillComponent>();
            skill->Add<SourceComponent>();
            skill->Add<AITargetComponent>();
            skill->Add<CooldownComponent>()->Time = static_cast<float>(s + 1);
            // Even skills take their own index as priority, 0 to 10; skill 0 has the component
            // with the value 0, odd skills have no component.
            if (s % 2 == 0) skill->Add<AISkillPriorityComponent>()->Priority = s;
            auto next = std::make_shared<AINextPossibleSkillsComponent>();
            next->AnyRotationSkillDelay = 0.5f;
            skill->AddComponent(next);
            skill->AddComponent(group->CloneAsChildOf());
        }
        // This copies the stage, so its skill list has to be complete by now.
        stages->Stages.push_back(stage);
        stages->CurrentStage = 0;
        unit->AddComponent(stages);
        unit->Add<ActiveComponent>();
        // Comes last, when the skills, the stages and the active marker are all in place.
        AISystem::StartUnitAIIfNeed(unit, stages, false);
    }
};

void BM_RotationFrame(benchmark::State& state) {
    // Built before the loop, so set-up is not timed and the world's state carries over from frame
    // to frame.
    Rotations rotations;
    // A float holds 1/64 exactly; the 6 s rotation length spans 384 such frames.
    for (auto _ : state) Platform::Engine::Step(1.0f / 64);
    // The rate divides the value by the measured time and the inversion turns it into time per
    // unit frame. With 1000 frames in 0.008 s, the value is 0.000008, the rate 0.001 and the
    // result 1000 ns.
    state.counters["ns_per_unit_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * UNITS * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RotationFrame);

} // namespace
