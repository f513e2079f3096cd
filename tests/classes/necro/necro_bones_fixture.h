#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/shield_components.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buffs_utils.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "meta/progression_stat_components.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "ui/battle/battle_essentials.h"

namespace NecroBonesTest {

using OstrumEcs::EntityPtr;
using KindsTest::NameOf;

// Mana changes, health changes and buff ends in the order they happen.
class NecroRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "NecroBonesRecorder";
    static inline std::vector<std::string>* log = nullptr;

    static std::string Number(float value) {
        const float whole = std::round(value);
        return std::fabs(value - whole) < 1e-4f ? std::to_string(static_cast<int>(whole)) : std::to_string(value);
    }
    void Mana(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ManaNode& n) {
        log->push_back("mana " + NameOf(n.EntityPtr()) + " " + Number(e.Delta));
    }
    void Health(Brevane::HealthChangeEvent& e, Brevane::Nodes::EndBattleSystem_ActiveUnitNode& n) {
        log->push_back("health " + NameOf(n.EntityPtr()) + " " + Number(e.HPDelta));
    }
    void Ended(Brevane::EndBuffEvent&, Brevane::Nodes::BuffsSystem_ActiveBuffNode& n) {
        log->push_back("end " + NameOf(n.EntityPtr()));
    }
    static void Bind(OstrumEcs::Binder<NecroRecorder>& b) {
        b.On<&NecroRecorder::Mana>(-1000);
        b.On<&NecroRecorder::Health>(-1000);
        b.On<&NecroRecorder::Ended>(-1000);
    }
};

// Every system that exists with the kinds' recorders and the order log, the battle scene's timer
// controllers and the records of tests/config-fixtures/necro-bones/. Units and skills are made in
// code, the Necro from its small record.
class NecroBonesFixture : public KindsTest::KindsFixture {
protected:
    static constexpr float FRAME = 1.0f / 64.0f;

    std::string ConfigFolder() const override { return "necro-bones"; }
    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        KindsFixture::AddTestSystems(entries);
        OstrumEcs::Ecs::RegisterSystem<NecroRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<NecroRecorder>());
    }
    void SetUp() override {
        KindsFixture::SetUp();
        NecroRecorder::log = &log;
        controllers = Brevane::BuildBattleEssentials().controllers;
    }
    void TearDown() override {
        NecroRecorder::log = nullptr;
        KindsFixture::TearDown();
    }

    // An active party unit at current of max health with buff, skills and user-interface groups and
    // a shield record.
    static EntityPtr Member(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = Unit(name, current, max);
        unit->Add<Brevane::PartyMemberComponent>();
        unit->Add<Brevane::LivingComponent>();
        unit->Add<Brevane::ShieldComponent>();
        return unit;
    }
    // The Necro of the fixture record, at the power and mana given (maximum 100, no regeneration).
    EntityPtr Necro(int32_t power = 100, float mana = 50.0f) {
        EntityPtr necro = configs->CreateEntity("necro");
        necro->Name = "necro";
        necro->Get<Brevane::HeroPowerStatComponent>()->HeroPowerStat = power;
        necro->Get<Brevane::ManaComponent>()->CurrentMana = mana;
        necro->Add<Brevane::ShieldComponent>();
        necro->Add<Brevane::ActiveComponent>();
        return necro;
    }
    // A perk held by the Necro: its component, as `set` fills it.
    template <class C, class F>
    static void GivePerk(const EntityPtr& hero, F set) {
        auto perk = std::make_shared<C>();
        set(*perk);
        hero->AddComponent(perk);
    }
    // The bone skill owned by the hero and equipped in the slot, its chain the hero.
    static EntityPtr BoneSkill(const EntityPtr& owner, float factor = -0.5f, int32_t cost = 20,
                               const std::string& buff = "bones/bone-buff") {
        EntityPtr skill = Skill<Brevane::SkillComponent>("bone", owner);
        auto power = OstrumEcs::NewComponent<Brevane::SpellPowerFactorComponent>();
        power->SpellPowerFactor = factor;
        skill->AddComponent(power);
        auto mana = OstrumEcs::NewComponent<Brevane::ManaCostComponent>();
        mana->ManaCost = cost;
        skill->AddComponent(mana);
        skill->AddComponent(
            std::make_shared<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, 2, nullptr));
        auto kind = OstrumEcs::NewComponent<Brevane::BoneSkillComponent>();
        kind->BoneBuffConfig = buff;
        skill->AddComponent(kind);
        return skill;
    }
    // The skill used by the caster as the use gate does it: the caster lent to the skill's chain for
    // the one use (the skill system empties the chain after every use).
    static void Cast(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        skill->Get<Brevane::SourceComponent>()->Sources = {caster};
        Apply(skill, caster, target);
    }
    // A buff from the record with the chain, sent to the owner.
    EntityPtr Give(const EntityPtr& owner, const std::string& record, std::vector<EntityPtr> chain) {
        EntityPtr buff = configs->CreateEntity(record);
        buff->Name = record.substr(record.find_last_of('/') + 1);
        buff->Get<Brevane::SourceComponent>()->Sources = std::move(chain);
        buff->SendEvent(Brevane::UseBuffEvent(owner, std::nullopt));
        return buff;
    }
    static void Step(float seconds) { Platform::Engine::StepFrames(static_cast<int>(std::lround(seconds / FRAME)), FRAME); }
    static float Mana(const EntityPtr& unit) { return unit->Get<Brevane::ManaComponent>()->CurrentMana; }
    static float Shield(const EntityPtr& unit) { return unit->Get<Brevane::ShieldComponent>()->TotalShield; }
    static float Health(const EntityPtr& unit) { return unit->Get<Brevane::HealthComponent>()->CurrentHealth; }
    // The unit's buffs made from the record, in group order.
    static std::vector<EntityPtr> BuffsOf(const EntityPtr& unit, const std::string& path) {
        std::vector<EntityPtr> out;
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
            if (buff->ConfigPath && *buff->ConfigPath == path) out.push_back(buff);
        return out;
    }
    static int32_t Bones(const EntityPtr& buff) { return buff->Get<Brevane::BoneBuffComponent>()->BonesCount; }

    std::vector<std::string> log;
    EntityPtr controllers;
};

} // namespace NecroBonesTest
