#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battlefield_components.h"
#include "battle/bonus_components.h"
#include "battle/damage_data_component.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "tests/skills/skills_fixture.h"
#include "presentation/ui_group_components.h"
#include "presentation/description_components.h"

namespace KindsTest {

using OstrumEcs::EntityPtr;

inline std::string NameOf(const EntityPtr& e) { return e ? e->Name.value_or("?") : "none"; }

// What reached units and affection buffs while the kinds ran.
struct Hit {
    std::string Target;
    std::vector<Brevane::DamageTypeFloatTuple> Damages; // as the deal event carried them
    std::vector<std::string> Sources;
    // The record object itself, kept alive while recorded: a released one's address may be
    // handed out again to the next copy.
    std::shared_ptr<const Brevane::DamageData> Record;
};
struct Affect {
    std::string Buff;
    std::vector<Brevane::DamageTypeFloatTuple> Damages; // before the buff changed them
    std::vector<std::string> Sources;
    std::shared_ptr<const Brevane::DamageData> Record;
};
struct HealthChange {
    std::string Unit;
    float HPDelta;
    bool IsVisual;
    std::vector<std::string> Sources;
};

// Listens beside the game's systems. A buff named "double…" doubles the record it is shown.
class KindsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "KindsRecorder";
    static inline std::vector<Hit>* hits = nullptr;
    static inline std::vector<Affect>* affects = nullptr;
    static inline std::vector<HealthChange>* changes = nullptr;

    static std::vector<std::string> Names(const Brevane::EntityList& list) {
        std::vector<std::string> out;
        for (const EntityPtr& e : list) out.push_back(NameOf(e));
        return out;
    }
    void Dealt(Brevane::DealDamageEvent& e, Brevane::Nodes::EndBattleSystem_ActiveUnitNode& n) {
        hits->push_back({NameOf(n.EntityPtr()), e.DamageData->Damages, Names(e.Sources), e.DamageData});
    }
    void Affected(Brevane::DamageDataAffectEvent& e, Brevane::Nodes::BuffsSystem_ActiveBuffNode& n) {
        const std::string name = NameOf(n.EntityPtr());
        affects->push_back({name, e.DamageData->Damages, Names(e.Sources), e.DamageData});
        if (name.rfind("double", 0) == 0) *e.DamageData = *e.DamageData * 2.0f;
    }
    void Changed(Brevane::HealthChangeEvent& e, Brevane::Nodes::EndBattleSystem_ActiveUnitNode& n) {
        changes->push_back({NameOf(n.EntityPtr()), e.HPDelta, e.IsVisual, Names(e.Sources)});
    }

    static void Bind(OstrumEcs::Binder<KindsRecorder>& b) {
        b.On<&KindsRecorder::Dealt>(-1000);
        b.On<&KindsRecorder::Affected>(0);
        b.On<&KindsRecorder::Changed>(-1000);
    }
};

// The skills fixture (every system that exists, the records of tests/config-fixtures/skills/)
// with the kinds' recorder and the error lines. Units and skills are made in code.
class KindsFixture : public SkillsTest::SkillsFixture {
protected:
    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        OstrumEcs::Ecs::RegisterSystem<KindsRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<KindsRecorder>());
    }
    void SetUp() override {
        SkillsFixture::SetUp();
        KindsRecorder::hits = &hits;
        KindsRecorder::affects = &affects;
        KindsRecorder::changes = &changes;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        Platform::Log::Reset();
        KindsRecorder::hits = nullptr;
        KindsRecorder::affects = nullptr;
        KindsRecorder::changes = nullptr;
        SkillsFixture::TearDown();
    }

    // A unit taking part in the battle, at current of max health, with a buff group.
    static EntityPtr Unit(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
        unit->Add<Brevane::UnitComponent>();
        unit->AddComponent(std::make_shared<Brevane::HealthComponent>(current, max, max));
        unit->Add<Brevane::BuffGroupComponent>();
        unit->Add<Brevane::SkillsGroupComponent>();
        unit->Add<Brevane::UIGroupComponent>();
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }
    // A unit on the field that dies and leaves its hex to an empty-hex unit.
    static EntityPtr FieldUnit(const std::string& name, bool party, float health = 1000.0f) {
        EntityPtr unit = Unit(name, health, 1000.0f);
        unit->Add<Brevane::HexUnitComponent>();
        unit->Add<Brevane::LivingComponent>();
        if (party) unit->Add<Brevane::PartyMemberComponent>();
        return unit;
    }
    // One row of hexes holding the units from column 0 on.
    static void Row(const std::vector<EntityPtr>& units) {
        auto field = OstrumEcs::NewComponent<Brevane::BattleFieldComponent>();
        field->Units = Brevane::HexGrid<EntityPtr>::Empty(static_cast<int32_t>(units.size()), 1, true, false);
        for (std::size_t i = 0; i < units.size(); ++i) field->Units->SetItem(static_cast<int32_t>(i), 0, units[i]);
        OstrumEcs::Ecs::CreateEntity(std::string("BattleField"))->AddComponent(field);
    }
    static void SetBonusFactor(const EntityPtr& unit, float factor) {
        auto bonus = OstrumEcs::NewComponent<Brevane::DamageBonusComponent>();
        bonus->BonusFactor = factor;
        unit->AddComponent(bonus);
    }
    // An affection buff of the unit, incoming or outgoing.
    static EntityPtr AffectionBuff(const EntityPtr& unit, const std::string& name, bool isIncome, int32_t priority = 0) {
        EntityPtr buff = OstrumEcs::Ecs::CreateEntity(name);
        auto c = OstrumEcs::NewComponent<Brevane::BuffComponent>();
        c->Priority = priority;
        buff->AddComponent(c);
        if (isIncome)
            buff->Add<Brevane::IncomeAffectionBuffComponent>();
        else
            buff->Add<Brevane::OutcomeAffectionBuffComponent>();
        buff->AddComponent(unit->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }
    // A buff of the unit made from the record path (only its path is read), in its buff group.
    static EntityPtr PathBuff(const EntityPtr& unit, const std::string& path) {
        EntityPtr buff = OstrumEcs::Ecs::CreateEntity(path);
        buff->ConfigPath = path;
        buff->Add<Brevane::BuffComponent>();
        buff->AddComponent(unit->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }
    // A skill of the kind K with the given NARRATIVE key, in the owner's skills group when given.
    template <class... Kinds>
    static EntityPtr Skill(const std::string& name, const EntityPtr& owner = nullptr) {
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(name);
        if (owner) skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        auto description = OstrumEcs::NewComponent<Brevane::DescriptionComponent>();
        description->Descriptions[Brevane::DescriptionTypes::NARRATIVE] = {"skills." + name, std::nullopt};
        skill->AddComponent(description);
        skill->Add<Brevane::LevelComponent>();
        (skill->Add<Kinds>(), ...);
        skill->AddComponent(std::make_shared<Brevane::SourceComponent>(
            owner ? std::vector<EntityPtr>{owner} : std::vector<EntityPtr>{}));
        return skill;
    }
    static Brevane::DamageData Record(std::vector<Brevane::DamageTypeFloatTuple> damages) {
        return Brevane::DamageData(std::move(damages), false);
    }
    static void Apply(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        skill->SendEvent(Brevane::ApplySkillEvent(caster, target));
    }
    // Hits of one target, in order.
    std::vector<Hit> HitsOf(const std::string& target) const {
        std::vector<Hit> out;
        for (const Hit& h : hits)
            if (h.Target == target) out.push_back(h);
        return out;
    }

    std::vector<Hit> hits;
    std::vector<Affect> affects;
    std::vector<HealthChange> changes;
    std::vector<std::string> errors;
};

} // namespace KindsTest
