#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "platform/log.h"
#include "registry/nodes/meta.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace HeroLevelsTest {

using OstrumEcs::EntityPtr;

struct LevelChange {
    std::string Entity;
    int32_t Delta;
    int32_t LevelAfter; // as the last of the level handlers leaves it
};

// Records every level event that reaches an entity with a level, after the game's handlers.
class LevelRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "HeroLevelsRecorder";
    static inline std::vector<LevelChange>* changes = nullptr;

    void Changed(Brevane::ChangeLevelEvent& e, Brevane::Nodes::LevelSystem_LevelNode& node) {
        if (changes)
            changes->push_back(
                {node.GetEntity().Name.value_or("?"), e.Delta, node.Get<Brevane::LevelComponent>().Level});
    }
    static void Bind(OstrumEcs::Binder<LevelRecorder>& b) { b.On<&LevelRecorder::Changed>(1000); }
};

// The game's registry with every system that exists and the level recorder, over the records of
// tests/config-fixtures/meta/levels/; error lines are collected.
class HeroLevelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<LevelRecorder>();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "levels");
        LevelRecorder::changes = &changes;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Platform::Log::Reset();
        LevelRecorder::changes = nullptr;
        TestSupport::ResetGameState();
    }

    static EntityPtr Entity(const std::string& name) { return OstrumEcs::Ecs::CreateEntity(name); }
    // The hero of the record "heroes/climber": stages 0, 100, 300, 600, level 0, no experience.
    EntityPtr Climber(const std::string& name = "climber") {
        EntityPtr hero = configs->CreateEntity("heroes/climber");
        hero->Name = name;
        return hero;
    }
    static int32_t Level(const EntityPtr& e) { return e->Get<Brevane::LevelComponent>()->Level; }
    static int64_t Experience(const EntityPtr& e) {
        return e->Get<Brevane::ExperienceComponent>()->Experience;
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
    std::vector<LevelChange> changes;
    std::vector<std::string> errors;
};

} // namespace HeroLevelsTest
