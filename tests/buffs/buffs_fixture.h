#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/battle/battle_essentials.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buff_timers_controller.h"
#include "config/entity_cache/entity_cache_system.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "registry/filler.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace BuffsTest {

using OstrumEcs::EntityPtr;

inline constexpr float FRAME = 1.0f / 64.0f;

// A short name for an entity in the recorded lines: its record's last path part, or its name.
inline std::string NameOf(const EntityPtr& e) {
    if (!e) return "none";
    if (e->ConfigPath) {
        const std::string& path = *e->ConfigPath;
        return path.substr(path.find_last_of('/') + 1);
    }
    return e->Name.value_or("entity");
}

// What the buff events did, in the order it happened.
struct Record {
    std::vector<std::string> Log;
    std::vector<EntityPtr> Queries; // the casters of the target queries
    std::vector<EntityPtr> Used;    // buffs that were sent UseBuffEvent
    std::vector<EntityPtr> Filters; // the entities the target queries went to
    int DurationEnds = 0;
};

// Listens beside the game's systems, bound after them: at equal priority it runs after the
// engine's handlers, as a buff kind does.
class BuffsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BuffsRecorder";
    static inline Record* record = nullptr;
    // Answers every target query with this unit, when set.
    static inline EntityPtr jumpTarget;
    // Arriving buffs of this path are cancelled by the first member told of them.
    static inline std::string cancelPath;

    using BuffNode = Brevane::Nodes::BuffsSystem_BuffNode;
    using ActiveBuffNode = Brevane::Nodes::BuffsSystem_ActiveBuffNode;

    void Used(Brevane::UseBuffEvent&, BuffNode& n) { record->Used.push_back(n.EntityPtr()); }
    void Affected(Brevane::AffectUseBuffEvent& e, Brevane::Nodes::BuffsSystem_BuffNode& n) {
        Log("affect " + NameOf(n.EntityPtr()));
        if (!cancelPath.empty() && e.Buff->ConfigPath == cancelPath) e.Buff->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::CancelledComponent>());
    }
    // The target unit is told too, as a member of its own group.
    void UnitAffected(Brevane::AffectUseBuffEvent&, Brevane::Nodes::HealthSystem_HealthNode& n) {
        Log("affect " + NameOf(n.EntityPtr()));
    }
    void Applied(Brevane::AddBuffEvent&, BuffNode& n) {
        Log(std::string("apply ") + NameOf(n.EntityPtr()) + (n.EntityPtr()->Has<Brevane::BuffGroupComponent>() ? " in group" : " outside"));
    }
    void Stacked(Brevane::ChangeStackEvent& e, Brevane::Nodes::StackSystem_StackNode& n) {
        Log("stack " + NameOf(n.EntityPtr()) + " " + std::to_string(e.Delta) + " to " +
            std::to_string(n.Get<Brevane::StackComponent>().Count));
    }
    void TimeUp(Brevane::DurationEndedEvent&, ActiveBuffNode& n) {
        ++record->DurationEnds;
        Log("time up " + NameOf(n.EntityPtr()));
    }
    void ChildCheck(Brevane::EndBuffEvent& e, ActiveBuffNode& n) { Log("end -100 " + NameOf(n.EntityPtr()) + Flags(e)); }
    void Reverted(Brevane::EndBuffEvent& e, ActiveBuffNode& n) { Log("revert " + NameOf(n.EntityPtr()) + Flags(e)); }
    void Left(OstrumEcs::NodeRemoveEvent&, ActiveBuffNode& n) { Log("leave " + NameOf(n.EntityPtr())); }
    void Query(Brevane::GetTargetByAIEvent& e, Brevane::Nodes::AITargetSystem_AITargetNode& n) {
        Log("query");
        record->Queries.push_back(e.Caster);
        record->Filters.push_back(n.EntityPtr());
        if (jumpTarget) e.Results = {jumpTarget};
    }

    static void Bind(OstrumEcs::Binder<BuffsRecorder>& b) {
        b.On<&BuffsRecorder::Used>(-1);
        b.On<&BuffsRecorder::Affected>(0);
        b.On<&BuffsRecorder::UnitAffected>(0);
        b.On<&BuffsRecorder::Applied>(0);
        b.On<&BuffsRecorder::Stacked>(0);
        b.On<&BuffsRecorder::TimeUp>(0);
        b.On<&BuffsRecorder::ChildCheck>(-100);
        b.On<&BuffsRecorder::Reverted>(0);
        b.On<&BuffsRecorder::Left>(0);
        b.On<&BuffsRecorder::Query>(0);
    }

private:
    static void Log(std::string line) { record->Log.push_back(std::move(line)); }
    static std::string Flags(const Brevane::EndBuffEvent& e) {
        return std::string(e.IsEndedByDuration ? " by time" : "") + (e.IsRemoving ? " removing" : "");
    }
};

// The game's registry with every system that exists, the recorder, the persistent dispatcher, the
// battle scene's buff timers controller and the configuration service over the records of
// tests/config-fixtures/buffs/. Extra names further listening systems, bound after the recorder.
template <class... Extra>
class BuffsFixtureOf : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<BuffsRecorder, Extra...>();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "buffs");
        BuffsRecorder::record = &rec;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
        });
        StartTimersController();
    }
    void TearDown() override {
        BuffsRecorder::record = nullptr;
        BuffsRecorder::jumpTarget = nullptr;
        BuffsRecorder::cancelPath.clear();
        TestSupport::ResetGameState();
        Platform::Log::Reset();
    }

    // The battle scene's timer controllers, the buff timers among them.
    void StartTimersController() {
        timersEntity = Brevane::BuildBattleEssentials().controllers;
        timers = timersEntity->GetShared<Brevane::BuffsTimersControllerComponent>();
    }

    // A unit with health and a buff group of its own.
    static EntityPtr Unit(const char* name = "unit") {
        auto unit = OstrumEcs::Ecs::CreateEntity(std::string(name));
        unit->Add<Brevane::UnitComponent>();
        unit->AddComponent(std::make_shared<Brevane::HealthComponent>(std::optional<float>(100.0f), 100.0f, 100.0f));
        unit->Add<Brevane::BuffGroupComponent>();
        return unit;
    }
    // A buff made from its record with a source chain, not yet applied.
    EntityPtr Make(const std::string& path, std::vector<EntityPtr> sources = {}) {
        auto buff = configs->CreateEntity("buffs/" + path);
        buff->Get<Brevane::SourceComponent>()->Sources = std::move(sources);
        return buff;
    }
    // A buff made from its record and sent to the target, as every source of buffs does it.
    EntityPtr Use(const std::string& path, const EntityPtr& target, std::vector<EntityPtr> sources = {}) {
        auto buff = Make(path, std::move(sources));
        buff->SendEvent(Brevane::UseBuffEvent(target, std::nullopt));
        return buff;
    }
    static void Step(int frames = 1) { Platform::Engine::StepFrames(frames, FRAME); }
    static Brevane::DurationComponent& Duration(const EntityPtr& buff) { return *buff->Get<Brevane::DurationComponent>(); }
    static bool InGroupOf(const EntityPtr& buff, const EntityPtr& owner) {
        auto* g = buff->Get<Brevane::BuffGroupComponent>();
        return g && g->GroupId == owner->Get<Brevane::BuffGroupComponent>()->GroupId;
    }

    Record rec;
    std::vector<std::string> errors;
    OstrumEcs::EcsConfigService* configs = nullptr;
    std::shared_ptr<Brevane::BuffsTimersControllerComponent> timers;
    EntityPtr timersEntity;
};
using BuffsFixture = BuffsFixtureOf<>;

} // namespace BuffsTest
