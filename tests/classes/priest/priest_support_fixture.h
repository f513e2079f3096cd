/*
 * Provides the battle in which the Priest's heal, shield and perk text tests run: units and skills
 * built in code, buffs read from records. A test makes its units, gives a skill an owner, applies
 * it, and then reads the lists of hits, errors and effects that the systems filled. The unit
 * builders are layered, each adding one trait to the one before. The effect list belongs to the
 * fixture, while the recorder reaches it through a static pointer that is valid only from SetUp to
 * TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/self_component.h"
#include "battle/shield_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buffs_utils.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "items/equipment_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "platform/random.h"
#include "registry/filler.h"
#include "registry/nodes/battle.h"
#include "skills/skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "tests/support/game_state.h"
#include "presentation/vfx_events.h"
#include "presentation/ui_group_components.h"
#include "presentation/description_components.h"

namespace PriestSupportTest {

using OstrumEcs::EntityPtr;
using KindsTest::NameOf;

// Stores names instead of entities, so an entry compares as plain text and keeps no entity alive.
struct Vfx {
    std::string Unit;
    std::string Name;
    std::string Source;
    bool IsScalable;
    bool IsContinious;
};

// Records the effects units are asked to play.
class VfxRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "PriestVfxRecorder";
    // The fixture never holds the recorder object itself, so this pointer is its link to the
    // running test's list. Played writes through it unchecked: it must be set before the first
    // effect is played.
    static inline std::vector<Vfx>* effects = nullptr;

    // The node parameter narrows what is recorded: an effect sent to an entity that does not match
    // it leaves no entry.
    void Played(Brevane::AddVfxEvent& e, Brevane::Nodes::EndBattleSystem_ActiveUnitNode& n) {
        effects->push_back({NameOf(n.EntityPtr()), e.VfxName, NameOf(e.Source), e.IsScalable, e.IsContinious});
    }
    static void Bind(OstrumEcs::Binder<VfxRecorder>& b) { b.On<&VfxRecorder::Played>(0); }
};

// The kinds' fixture (every system that exists, the hit recorder, the error lines) with an effect
// recorder, over the records of tests/config-fixtures/priest-support/. Units and skills are made in
// code.
class PriestSupportFixture : public KindsTest::KindsFixture {
protected:
    std::string ConfigFolder() const override { return "priest-support"; }
    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        // The base call comes first and must stay, as it brings the systems and recorders the
        // tests read hits from.
        KindsFixture::AddTestSystems(entries);
        OstrumEcs::Ecs::RegisterSystem<VfxRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<VfxRecorder>());
    }
    void SetUp() override {
        KindsFixture::SetUp();
        VfxRecorder::effects = &effects;
    }
    void TearDown() override {
        // The list dies with this fixture while the static pointer would live on and point at
        // freed memory in the next test.
        VfxRecorder::effects = nullptr;
        KindsFixture::TearDown();
    }

    // An active battle unit at current of max health, with buff, skills and user-interface groups
    // and a shield record.
    static EntityPtr Unit(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
        unit->Add<Brevane::UnitComponent>();
        unit->Add<Brevane::LivingComponent>();
        unit->AddComponent(std::make_shared<Brevane::HealthComponent>(current, max, max));
        unit->Add<Brevane::ShieldComponent>();
        unit->Add<Brevane::BuffGroupComponent>();
        unit->Add<Brevane::SkillsGroupComponent>();
        unit->Add<Brevane::UIGroupComponent>();
        // Added last, so a node that asks for this component first matches when health, shield and
        // groups are already in place.
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }
    static EntityPtr Member(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = Unit(name, current, max);
        // The mark the mass heal counts when it divides its amount; a plain Unit in the set gets a
        // share but is not counted.
        unit->Add<Brevane::PartyMemberComponent>();
        return unit;
    }
    // A member at 1000 of 1000 health whose power scales the skills: power 100 with a factor of -3
    // makes a heal of 300. Member alone gives a unit without power.
    static EntityPtr Hero(const std::string& name, int32_t power) {
        EntityPtr hero = Member(name);
        auto stat = OstrumEcs::NewComponent<Brevane::HeroPowerStatComponent>();
        stat->HeroPowerStat = power;
        hero->AddComponent(stat);
        return hero;
    }
    // A skill of the given kinds with a NARRATIVE key "skills.<name>", owned by the owner when given,
    // whose chain is the owner.
    template <class... Kinds>
    static EntityPtr Skill(const std::string& name, const EntityPtr& owner = nullptr) {
        // Kinds may be empty, as in Skill<>("skill"); a test then adds a filled component itself
        // or uses the skill as a mere link in a chain. Given kinds are added last, after owner,
        // text and chain.
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(name);
        skill->Add<Brevane::SkillComponent>();
        if (owner) skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        auto description = OstrumEcs::NewComponent<Brevane::DescriptionComponent>();
        description->Descriptions[Brevane::DescriptionTypes::NARRATIVE] = {"skills." + name, std::nullopt};
        skill->AddComponent(description);
        // Attached without an owner too, with an empty chain, so the component can be relied on
        // for every skill made here.
        skill->AddComponent(std::make_shared<Brevane::SourceComponent>(
            owner ? std::vector<EntityPtr>{owner} : std::vector<EntityPtr>{}));
        (skill->Add<Kinds>(), ...);
        return skill;
    }
    static void Equip(const EntityPtr& skill, int32_t slot) {
        skill->AddComponent(std::make_shared<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, slot, nullptr));
    }
    // The sum over all shield buffs: a generic 50 and a plain 80 read as 130. The unit must have
    // the component.
    static float Shield(const EntityPtr& unit) { return unit->Get<Brevane::ShieldComponent>()->TotalShield; }
    static float Health(const EntityPtr& unit) { return unit->Get<Brevane::HealthComponent>()->CurrentHealth; }
    // The unit's buffs made from the record path, in group order.
    static std::vector<EntityPtr> BuffsOf(const EntityPtr& unit, const std::string& path) {
        std::vector<EntityPtr> out;
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
            if (buff->ConfigPath && *buff->ConfigPath == path) out.push_back(buff);
        return out;
    }
    // Keeps "no slot" apart from slot 0: nullopt means that the buff has no EquippedComponent at
    // all.
    static std::optional<int32_t> SlotOf(const EntityPtr& buff) {
        const auto* equipped = buff->Get<Brevane::EquippedComponent>();
        return equipped ? std::optional<int32_t>(equipped->Slot.SlotNumber) : std::nullopt;
    }
    static std::vector<std::string> Names(const std::vector<EntityPtr>& list) {
        std::vector<std::string> out;
        for (const EntityPtr& e : list) out.push_back(NameOf(e));
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so the list starts empty every time.
    std::vector<Vfx> effects;
};

} // namespace PriestSupportTest
