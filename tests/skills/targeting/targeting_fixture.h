#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/battlefield_components.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "classes/shaman/totem_component.h"
#include "config/entity_cache/entity_cache_system.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "platform/random.h"
#include "registry/filler.h"
#include "skills/targeting/filter_targets_event.h"
#include "skills/targeting/target_filters.h"
#include "skills/unit_skill_components.h"
#include "tests/support/game_state.h"
#include "presentation/ui_group_components.h"
#include "tests/support/fixture_configs.h"

namespace TargetingTest {

using OstrumEcs::EntityPtr;
using TargetList = std::vector<EntityPtr>;
using Names = std::vector<std::string>;

// The game's registry with every system that exists and the configuration service over the
// records of tests/config-fixtures/targeting/. Units are made in code, each with what the rule
// under test reads.
class TargetingFixture : public ::testing::Test {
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
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "targeting");
    }
    void TearDown() override { TestSupport::ResetGameState(); }
    // Registers systems that listen beside the game's, appending their bindings after the game's.
    virtual void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>&) {}

    // A unit at current of max health; not taking part in the battle until Activate.
    static EntityPtr Unit(const std::string& name, std::optional<float> current = std::nullopt, float max = 0.0f) {
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
        unit->Add<Brevane::UnitComponent>();
        if (current) unit->AddComponent(std::make_shared<Brevane::HealthComponent>(current, max, max));
        return unit;
    }
    // Makes the unit one of those taking part in the battle.
    static const EntityPtr& Activate(const EntityPtr& unit) {
        unit->Add<Brevane::UIGroupComponent>();
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }
    static void SetAggro(const EntityPtr& unit, int32_t aggro) {
        auto c = OstrumEcs::NewComponent<Brevane::AggroComponent>();
        c->Aggro = aggro;
        unit->AddComponent(c);
    }
    static void SetClass(const EntityPtr& unit, Brevane::UnitClass unitClass) {
        auto c = OstrumEcs::NewComponent<Brevane::UnitClassComponent>();
        c->UnitClass = unitClass;
        unit->AddComponent(c);
    }
    // A buff of the unit's buff group, named by its record path, with the given markers.
    template <class... Markers>
    static EntityPtr GiveBuff(const EntityPtr& unit, const std::string& path) {
        if (!unit->Has<Brevane::BuffGroupComponent>()) unit->Add<Brevane::BuffGroupComponent>();
        EntityPtr buff = OstrumEcs::Ecs::CreateEntity(path);
        buff->ConfigPath = path;
        buff->Add<Brevane::BuffComponent>();
        (buff->Add<Markers>(), ...);
        buff->AddComponent(unit->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }

    // Lays out a battlefield of columns by rows (odd columns shifted) holding the units at their
    // (column, row).
    struct Placed {
        EntityPtr Unit;
        int32_t Column, Row;
    };
    static void Field(int32_t columns, int32_t rows, const std::vector<Placed>& units) {
        auto field = OstrumEcs::NewComponent<Brevane::BattleFieldComponent>();
        field->Units = Brevane::HexGrid<EntityPtr>::Empty(columns, rows, true, false);
        for (const Placed& p : units) field->Units->SetItem(p.Column, p.Row, p.Unit);
        OstrumEcs::Ecs::CreateEntity(std::string("BattleField"))->AddComponent(field);
    }

    static std::vector<std::string> NamesOf(const TargetList& list) {
        std::vector<std::string> names;
        for (const EntityPtr& e : list) names.push_back(e ? e->Name.value_or("?") : "none");
        return names;
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
};

} // namespace TargetingTest
