#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"
#include "skills/skill_components.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace CatalogueTest {

using OstrumEcs::EntityPtr;

// The game's registry with every system that exists and the configuration service over the
// records of tests/config-fixtures/buffs/catalogue/; buffs join, stack and end through the buff
// engine.
class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        using OstrumEcs::Ecs;
        Brevane::EcsCodeGeneratedFiller::FillEcsData();
        Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
        auto entries = Brevane::EcsCodeGeneratedFiller::ExistingBindEntries();
        AddTestSystems(entries);
        Ecs::FillEventsIds(entries);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        Utils::MainThreadDispatcher::CreatePersistent();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "buffs" / "catalogue");
    }
    void TearDown() override { TestSupport::ResetGameState(); }
    // Registers systems that listen beside the game's, appending their bindings after the game's.
    virtual void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>&) {}

    // A battle unit that owns a buff group.
    static EntityPtr Unit(const char* name = "unit") {
        auto unit = OstrumEcs::Ecs::CreateEntity(std::string(name));
        unit->Add<Brevane::UnitComponent>();
        unit->Add<Brevane::BuffGroupComponent>();
        return unit;
    }
    // A skill that can carry buffs.
    static EntityPtr Skill(const char* name = "skill") {
        auto skill = OstrumEcs::Ecs::CreateEntity(std::string(name));
        skill->Add<Brevane::SkillComponent>();
        skill->Add<Brevane::BuffGroupComponent>();
        return skill;
    }

    EntityPtr Buff(const std::string& record) { return configs->CreateEntity(record); }

    // The buff engine's application: the same-buff test against the owner's group, then the join.
    static void Join(const EntityPtr& buff, const EntityPtr& owner) {
        buff->SendEvent(Brevane::UseBuffEvent(owner, std::nullopt));
    }
    static void End(const EntityPtr& buff) { buff->SendEvent(Brevane::EndBuffEvent(false, false)); }
    // A new buff whose unique twin sits in the owner's group and neither stacks nor lengthens: the
    // engine ends the twin before the new buff joins.
    static void Replace(const EntityPtr& twin, const EntityPtr& buff, const EntityPtr& owner) {
        Join(buff, owner);
        EXPECT_FALSE(twin->Has<Brevane::BuffGroupComponent>()) << "the twin has ended";
    }
    static void ChangeStack(const EntityPtr& buff, int32_t delta, bool isDispel) {
        buff->SendEvent(Brevane::ChangeStackEvent(delta, isDispel));
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
};

} // namespace CatalogueTest
