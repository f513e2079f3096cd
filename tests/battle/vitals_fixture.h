/*
 * Gives battle tests the game's real systems with a recorder bound beside them. A test starts from
 * a reset state, sends events to units made here, and can read back from the record what reached
 * them. The registry is given only the recorder's type, so the two meet through static pointers,
 * which the fixture sets up before a test and clears after it. The recorder mostly listens, but on
 * request it also ends broken shields and answers target queries.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/health_components.h"
#include "battle/shield_data.h"
#include "buffs/buff_events.h"
#include "skills/skill_events.h"
#include "platform/time.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "config/records/game_record_table.h"
#include "config/records/single_config.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "registry/filler.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/priest.h"
#include "registry/nodes/skills.h"
#include "platform/log.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "platform/random.h"
#include "platform/scene_object.h"
#include "tests/support/fixture_configs.h"

namespace BattleTest {

using OstrumEcs::EntityPtr;

// A component filled before it is added, so node-added handlers see its values.
template <class C, class F>
std::shared_ptr<C> With(F fill) {
    auto c = std::make_shared<C>();
    fill(*c);
    return c;
}

// What reached the units, recorded after (or, for requested values, before) the game's handlers.
struct Record {
    // The unit is noted by id, a plain number that can still be compared after the unit is gone.
    struct HealthChange {
        uint64_t Unit;
        float HPDelta, MaxHPDelta, RealHPDelta;
        bool IsCrit, IsVisual;
        size_t SourcesCount;
    };
    struct Overheal {
        uint64_t Unit;
        float Overheal, Heal;
    };
    struct Hit {
        uint64_t Unit;
        std::vector<Brevane::DamageTypeFloatTuple> Damages;
    };
    std::vector<HealthChange> HealthChanges;
    std::vector<Overheal> Overheals;
    std::vector<Hit> Hits; // as the damage system got them, after armor
    std::vector<float> ShieldDecreases;
    std::vector<float> ShieldChanges;
    std::vector<uint64_t> BrokenSources;
    std::vector<std::pair<float, float>> HealthBonusChanges; // fixed, factor
    struct SkillUse {
        uint64_t Skill;
        EntityPtr Caster, Target;
        float GameTime;
        std::string Path; // the skill's configuration path (a used skill may be gone since)
    };
    std::vector<SkillUse> SkillUses;
    struct TargetQuery {
        uint64_t Skill;
        bool IsCasterRaidMember;
        EntityPtr Caster;
    };
    std::vector<TargetQuery> TargetQueries;
    struct BuffUse {
        EntityPtr Buff, Target;
        float ShieldSize;
        bool HasSlot;
    };
    std::vector<BuffUse> BuffUses;
};

// Listens beside the game's systems; bound after them, at priorities that see what the tests need.
class VitalsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "VitalsRecorder";
    // Each handler writes through this pointer unchecked, so it must be set before the first event
    // that the recorder hears.
    static inline Record* record = nullptr;
    // When set, a broken shield ends itself on that unit, as the Priest's shield does.
    static inline EntityPtr endBrokenShieldsOn;
    // When set, it replaces whatever results a target query holds; when empty, the query is
    // recorded and its results are left as they are.
    static inline EntityPtr scriptedTarget;

    void HealthChanged(Brevane::HealthChangeEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        record->HealthChanges.push_back(
            {n.GetEntity().Id(), e.HPDelta, e.MaxHPDelta, e.RealHPDelta, e.IsCrit, e.IsVisual, e.Sources.size()});
    }
    void Overhealed(Brevane::OverhealEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        record->Overheals.push_back({n.GetEntity().Id(), e.Overheal, e.Heal});
    }
    void Hit(Brevane::DealDamageEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        // An event without damage data still gets an entry, with an empty list, so the number of
        // hits stays right.
        record->Hits.push_back({n.GetEntity().Id(), e.DamageData ? e.DamageData->Damages
                                                                 : std::vector<Brevane::DamageTypeFloatTuple>{}});
    }
    void ShieldDecrease(Brevane::DecreaseShieldEvent& e, Brevane::Nodes::ShieldSystem_ShieldNode&) {
        record->ShieldDecreases.push_back(e.Delta);
    }
    void ShieldChanged(Brevane::ShieldChangedEvent& e, Brevane::Nodes::ShieldSystem_ShieldNode&) {
        record->ShieldChanges.push_back(e.Delta);
    }
    void ShieldBroken(Brevane::ShieldBreakedEvent&, Brevane::Nodes::BattleStatisticsSystem_ShieldSourceNode& n) {
        record->BrokenSources.push_back(n.GetEntity().Id());
        // The break is recorded first; then the entity of this shield source is itself named as
        // the shield to remove.
        if (endBrokenShieldsOn) endBrokenShieldsOn->SendEvent(Brevane::RemoveShieldEvent(n.EntityPtr()));
    }
    void HealthBonus(Brevane::ChangeHealthBonusEvent& e, Brevane::Nodes::HealthBonusSystem_HealthNode&) {
        record->HealthBonusChanges.emplace_back(e.HealthBonusDelta, e.HealthBonusFactorDelta);
    }

    // Answers a skill's target query with the scripted target, as the target selection would.
    void AnswerTarget(Brevane::GetTargetByAIEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        record->TargetQueries.push_back({n.GetEntity().Id(), e.IsCasterRaidMember, e.Caster});
        if (scriptedTarget) e.Results = {scriptedTarget};
    }
    void SkillUsed(Brevane::UseSkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        // Time and path are taken at the moment of use, as neither can be asked for later; "?"
        // marks a skill entity without a path.
        record->SkillUses.push_back({n.GetEntity().Id(), e.Caster, e.Target, Platform::Time::GameTime(),
                                     n.GetEntity().ConfigPath.value_or("?")});
    }
    void BuffUsed(Brevane::UseBuffEvent& e, Brevane::Nodes::PriestMassShieldSkillSystem_BuffNode& n) {
        // Only buffs that fit this node are heard, so the use of a buff without shield data leaves
        // no entry.
        record->BuffUses.push_back(
            {n.EntityPtr(), e.Target, n.Get<Brevane::ShieldDataComponent>().ShieldSize, e.Slot.has_value()});
    }

    // Lower priorities run earlier. Requested values are read at -1, before the game's handlers
    // act on them, and outcomes at 100, after those handlers. A hit is read at 1, once armor has
    // changed the damages. Moving a number still compiles but changes which stage of an event the
    // tests see.
    static void Bind(OstrumEcs::Binder<VitalsRecorder>& b) {
        b.On<&VitalsRecorder::AnswerTarget>(0);
        b.On<&VitalsRecorder::SkillUsed>(0);
        b.On<&VitalsRecorder::BuffUsed>(0);
        b.On<&VitalsRecorder::HealthChanged>(100);
        b.On<&VitalsRecorder::Overhealed>(100);
        b.On<&VitalsRecorder::Hit>(1);
        b.On<&VitalsRecorder::ShieldDecrease>(-1);
        b.On<&VitalsRecorder::ShieldChanged>(100);
        b.On<&VitalsRecorder::ShieldBroken>(100);
        b.On<&VitalsRecorder::HealthBonus>(-1);
    }
};

// The game's registry with every system that exists, plus the recorder, a main-thread dispatcher
// for delayed actions, and the configuration service over the records of
// tests/config-fixtures/battle/.
class VitalsFixture : public ::testing::Test {
protected:
    // The order matters: the reset clears what an earlier test left, then the systems start, then
    // the configurations they read, and the record is connected last.
    void SetUp() override {
        ResetAll();
        TestSupport::StartGameRegistry<VitalsRecorder>();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "battle");
        VitalsRecorder::record = &rec;
    }
    void TearDown() override {
        // Statics outlive the fixture object. Without these lines the record pointer would point
        // at a destroyed member, and the two unit pointers would carry over into the next test.
        VitalsRecorder::record = nullptr;
        VitalsRecorder::endBrokenShieldsOn = nullptr;
        VitalsRecorder::scriptedTarget = nullptr;
        ResetAll();
    }
    // Runs at both ends of a test, so a test neither inherits state nor leaves any to tests with
    // other fixtures.
    static void ResetAll() { TestSupport::ResetGameState(); }

    // A living unit at current of max health.
    static EntityPtr Unit(float current, float max, const char* name = "unit") {
        auto unit = OstrumEcs::Ecs::CreateEntity(std::string(name));
        unit->Add<Brevane::UnitComponent>();
        unit->Add<Brevane::LivingComponent>();
        // Current becomes the optional start health, and max is given twice: as the max that may
        // change and as the one a clone starts from. The component is added filled and last, so
        // handlers woken by it find the markers and the numbers in place.
        auto health = std::make_shared<Brevane::HealthComponent>(std::optional<float>(current), max, max);
        unit->AddComponent(health);
        return unit;
    }
    // The entity must hold a health component, since the pointer is followed without a test. The
    // reference lets a test change the values in place, with no event sent.
    static Brevane::HealthComponent& Health(const EntityPtr& e) { return *e->Get<Brevane::HealthComponent>(); }

    // Sends the damage as an event, so it takes the same way through the handlers as a hit in
    // battle; without sources the event carries an empty list.
    static void Hit(const EntityPtr& target, std::vector<Brevane::DamageTypeFloatTuple> damages,
                    Brevane::EntityList sources = {}) {
        auto data = std::make_shared<Brevane::DamageData>(std::move(damages), false);
        target->SendEvent(Brevane::DealDamageEvent(std::move(sources), data));
    }

    // GoogleTest builds a new fixture object for each test, so this starts empty each time.
    Record rec;
    OstrumEcs::EcsConfigService* configs = nullptr;
};

} // namespace BattleTest
