#pragma once
// Staged AI units on the battle scene's controllers: the game's registry with every system that
// exists, the skills recorder, the battle essentials (AI, buff, cooldown and cast timer hosts), the
// configuration service over tests/config-fixtures/ai/ and the engine's error lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/ai_components.h"
#include "ai/ai_config.h"
#include "ui/battle/battle_essentials.h"
#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"
#include "registry/nodes/ai.h"
#include "skills/skill_events.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/skills/skills_recorder.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "presentation/ui_group_components.h"
#include "tests/support/fixture_configs.h"

namespace AITest {

using OstrumEcs::EntityPtr;

class AIFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 64;

    // The game's systems and the test's recorders.
    virtual void StartRegistry() { TestSupport::StartGameRegistry<SkillsTest::SkillsRecorder>(); }

    void SetUp() override {
        TestSupport::ResetGameState();
        StartRegistry();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "ai");
        SkillsTest::SkillsRecorder::record = &rec;
        scene = Brevane::BuildBattleEssentials();
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Platform::Log::Reset();
        SkillsTest::SkillsRecorder::Clear();
        TestSupport::ResetGameState();
    }

    // A unit from its record, taking part in the battle.
    EntityPtr ActiveUnit(const std::string& path) {
        EntityPtr unit = configs->CreateEntity(path);
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }
    // An active party member with the auto-attack "skills/strike". The auto-attack is added once
    // the unit is made: the skill loading answers it at once and needs the skills group first.
    EntityPtr Fighter() {
        EntityPtr unit = ActiveUnit("units/fighter");
        auto autoAttack = OstrumEcs::NewComponent<Brevane::AutoAttackComponent>();
        autoAttack->SkillPath = "skills/strike";
        autoAttack->BaseDamageFactor = 1.0f;
        autoAttack->DamageFactor = 1.0f;
        unit->AddComponent(autoAttack);
        return unit;
    }
    // A target for the rotation skills: a living unit on the field.
    static EntityPtr Enemy() {
        EntityPtr enemy = OstrumEcs::Ecs::CreateEntity(std::string("enemy"));
        enemy->Add<Brevane::UnitComponent>();
        enemy->Add<Brevane::UIGroupComponent>();
        enemy->Add<Brevane::ActiveComponent>();
        return enemy;
    }
    // The "ai-config" with other numbers.
    void SetConfig(float rotationLength, float defaultDelay) {
        auto config = std::make_shared<Brevane::AIConfig>(*Brevane::AIConfig::INSTANCE());
        config->RotationLength = rotationLength;
        config->DefaultSkillsDelay = defaultDelay;
        Brevane::AIConfig::SetSingleton(config);
    }
    static void SetStages(const EntityPtr& unit, std::vector<Brevane::UnitStageData> stages) {
        unit->Get<Brevane::UnitStagesComponent>()->Stages = std::move(stages);
    }
    static Brevane::UnitStageData Stage(float delay, std::vector<std::string> skills) {
        Brevane::UnitStageData stage;
        stage.Delay = delay;
        stage.RotationSkills = std::move(skills);
        return stage;
    }
    static void Activate(const EntityPtr& unit, int32_t stage) { unit->SendEvent(Brevane::ActivateUnitStageEvent(stage)); }
    static std::vector<Brevane::SkillQueueData>& Queue(const EntityPtr& unit) {
        return unit->Get<Brevane::UnitStagesComponent>()->SkillsQueue;
    }
    static std::vector<std::string> QueuePaths(const EntityPtr& unit) {
        std::vector<std::string> paths;
        for (const auto& entry : Queue(unit)) paths.push_back(entry.Skill ? entry.Skill->ConfigPath.value_or("?") : "-");
        return paths;
    }
    static Brevane::AITimerControllerComponent& Timers() {
        return OstrumEcs::Ecs::FirstNode<Brevane::Nodes::AISystem_AITimerNode>()
            ->Get<Brevane::AITimerControllerComponent>();
    }
    static bool IsRunning(const EntityPtr& unit) { return Timers().UpdateRoutines.IsRunning(unit); }
    static void Step(int frames = 1) { Platform::Engine::StepFrames(frames, FRAME); }
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 64.0f + 0.5f)); }
    static void Kill(const EntityPtr& unit) {
        auto data = std::make_shared<Brevane::DamageData>(
            std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
        unit->SendEvent(Brevane::DealDamageEvent({}, data));
    }
    // Game times at which the skill of that record path was asked to be used.
    std::vector<float> UsesOf(const std::string& path, const EntityPtr& caster = nullptr) const {
        std::vector<float> times;
        for (const auto& use : rec.Requests) {
            const EntityPtr skill = OstrumEcs::Ecs::FindEntity(use.Skill);
            if (skill && skill->ConfigPath == path && (!caster || use.Caster == caster)) times.push_back(use.GameTime);
        }
        return times;
    }
    bool Logged(const std::string& part) const {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    SkillsTest::Record rec;
    OstrumEcs::EcsConfigService* configs = nullptr;
    Brevane::BattleEssentials scene;
    std::vector<std::string> errors;
};

} // namespace AITest
