#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/entity_routine_map.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/cooldown_components.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"
#include "skills/skill_components.h"
#include "presentation/ui_group_components.h"
#include "tests/skills/skills_recorder.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace SkillsTest {

using OstrumEcs::EntityPtr;

// The game's registry with every system that exists, the recorder, the persistent dispatcher and
// the configuration service over the records of tests/config-fixtures/skills/.
class SkillsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        using OstrumEcs::Ecs;
        Brevane::EcsCodeGeneratedFiller::FillEcsData();
        Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
        Ecs::RegisterSystem<SkillsRecorder>(true);
        auto entries = Brevane::EcsCodeGeneratedFiller::ExistingBindEntries();
        entries.push_back(OstrumEcs::BindEntryOf<SkillsRecorder>());
        AddTestSystems(entries);
        Ecs::FillEventsIds(entries);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        Utils::MainThreadDispatcher::CreatePersistent();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / ConfigFolder());
        rec = Record{};
        SkillsRecorder::record = &rec;
    }
    // Registers systems that listen beside the game's, appending their bindings after the others.
    virtual void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>&) {}
    // The folder of tests/config-fixtures/ whose records the configuration service reads.
    virtual std::string ConfigFolder() const { return "skills"; }
    void TearDown() override {
        SkillsRecorder::Clear();
        TestSupport::ResetGameState();
    }

    // A unit taking part in the battle that owns a skills group.
    static EntityPtr Unit(const char* name = "unit") {
        auto unit = OstrumEcs::Ecs::CreateEntity(std::string(name));
        unit->Add<Brevane::UnitComponent>();
        unit->Add<Brevane::SkillsGroupComponent>();
        unit->Add<Brevane::ActiveComponent>();
        unit->Add<Brevane::UIGroupComponent>();
        return unit;
    }
    // The player's own unit taking part in the battle.
    static EntityPtr PlayerUnit(const char* name = "player") {
        auto unit = Unit(name);
        unit->Add<Brevane::SelfComponent>();
        return unit;
    }
    // A skill, in the owner's skills group when one is given.
    static EntityPtr Skill(const char* name = "skill", const EntityPtr& owner = nullptr) {
        auto skill = OstrumEcs::Ecs::CreateEntity(std::string(name));
        skill->Add<Brevane::SkillComponent>();
        skill->Add<Brevane::SourceComponent>();
        if (owner) skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
    // A buff of the owner's buff group, cloned from the given path.
    static EntityPtr BuffOn(const EntityPtr& owner, const std::string& path, int32_t priority = 0) {
        if (!owner->Has<Brevane::BuffGroupComponent>()) owner->Add<Brevane::BuffGroupComponent>();
        auto buff = OstrumEcs::Ecs::CreateEntity(path);
        buff->ConfigPath = path;
        auto c = OstrumEcs::NewComponent<Brevane::BuffComponent>();
        c->Priority = priority;
        buff->AddComponent(c);
        buff->Add<Brevane::SourceComponent>();
        buff->AddComponent(owner->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }

    // The battle scene's cast and cooldown controllers on a routine host, and the channel controller
    // on the persistent dispatcher.
    void MakeControllers() {
        host = Platform::SceneObject::Create("Controllers")->AddBehaviour<Pellwick::ControllerRoutineHost>();
        auto controllers = OstrumEcs::Ecs::CreateEntity(std::string("controllers"));
        auto cast = OstrumEcs::NewComponent<Brevane::CastingControllerComponent>();
        cast->Host = Pellwick::EntityRoutineMap::Host(host);
        controllers->AddComponent(cast);
        auto cooldown = OstrumEcs::NewComponent<Brevane::CooldownControllerComponent>();
        cooldown->Host = Pellwick::EntityRoutineMap::Host(host);
        controllers->AddComponent(cooldown);
        auto channel = OstrumEcs::NewComponent<Brevane::ChannelingControllerComponent>();
        channel->Host = Pellwick::EntityRoutineMap::Host(Utils::MainThreadDispatcher::Instance());
        controllers->AddComponent(channel);
    }
    // Frames of 1/64 s.
    static constexpr float kDt = 1.0f / 64.0f;
    static void Frames(int frames) { Platform::Engine::StepFrames(frames, kDt); }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 64.0f + 0.5f)); }
    static float Now() { return Platform::Time::GameTime(); }
    static void Use(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        skill->SendEvent(Brevane::UseSkillEvent(caster, target));
    }

    Pellwick::ControllerRoutineHost* host = nullptr;
    Record rec;
    OstrumEcs::EcsConfigService* configs = nullptr;
};

// The fixture with the battle scene's controllers and a caster and a target taking part.
class SkillsBattleFixture : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        MakeControllers();
        caster = Unit("caster");
        target = Unit("target");
    }
    EntityPtr caster, target;
};

} // namespace SkillsTest
