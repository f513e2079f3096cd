/*
 * Supplies the priest tests with a running game registry, fixture records, builders for units,
 * skills and perk buffs, and a recorder that turns events into plain data. A test builds its
 * units, applies a skill or uses a buff, steps the engine, and then compares the recorded heals,
 * health changes, buff messages and errors. The recorder is a system inside the registry and
 * reaches the running test through static pointers, which the set-up fills and the tear-down
 * clears. Entities are recorded by name, so results stay readable after an entity has changed or
 * gone.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/battle/battle_essentials.h"
#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_timers_controller.h"
#include "classes/priest/priest_heal_events.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "presentation/ui_group_components.h"
#include "presentation/description_components.h"
#include "tests/support/fixture_configs.h"

namespace PriestTest {

using OstrumEcs::EntityPtr;

// A power of two has no rounding error as a float, so 64 frames add up to exactly one second.
inline constexpr float FRAME = 1.0f / 64.0f;

// An entity in the recorded lines: its record's last path part, or its name.
inline std::string NameOf(const EntityPtr& e) {
    // A null entity is a valid input and gives "none". An explicit name wins over the record path.
    if (!e) return "none";
    if (e->Name) return *e->Name;
    // "shields/plain" gives "plain". In a path without a slash the search returns npos, and npos +
    // 1 wraps to 0, so the whole path is kept.
    if (e->ConfigPath) return e->ConfigPath->substr(e->ConfigPath->find_last_of('/') + 1);
    return "entity";
}
inline std::vector<std::string> Names(const std::vector<EntityPtr>& list) {
    std::vector<std::string> out;
    for (const EntityPtr& e : list) out.push_back(NameOf(e));
    return out;
}
// "HEALTH:-150"
inline std::string EntriesText(const Brevane::DamageData& data) {
    std::string out;
    // Entries are joined by commas without spaces, in the order of the record; an empty record
    // gives an empty text.
    for (const auto& e : data.Damages) out += (out.empty() ? "" : ",") + e.ToString();
    return out;
}

// A heal or hit as it reached a unit, before armor and shields.
struct Dealt {
    std::string Unit;
    std::vector<Brevane::DamageTypeFloatTuple> Damages;
    bool IsCrit = false;
    // Names in the order of the event's source chain, the first source first.
    std::vector<std::string> Sources;
    // The time of the hit, which lets a test check when a repeated heal ticks.
    float GameTime = 0.0f;
};

// A health change as it reached a unit: "skel:-1500 visual sources=[]".
struct Changed {
    std::string Unit;
    float HPDelta = 0.0f;
    bool IsCrit = false;
    bool IsVisual = false;
    std::vector<std::string> Sources;
};

// Listens before the game's handlers: what units were dealt and which buffs were told a heal.
class PriestRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "PriestRecorder";
    // Static because the registry creates the system and the test has no instance to hand its
    // lists to. While a pointer is null, that kind of event isn't recorded.
    static inline std::vector<Dealt>* dealt = nullptr;
    static inline std::vector<std::string>* told = nullptr;
    static inline std::vector<Changed>* changed = nullptr;

    using ActiveBuffNode = Brevane::Nodes::BuffsSystem_ActiveBuffNode;

    void OnDealt(Brevane::DealDamageEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        if (!dealt || !e.DamageData) return;
        // The entries are copied here, so handlers that change the shared record later don't alter
        // what was noted.
        dealt->push_back({NameOf(n.EntityPtr()), e.DamageData->Damages, e.DamageData->IsCrit, Names(e.Sources),
                          Platform::Time::GameTime()});
    }
    void OnChanged(Brevane::HealthChangeEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        if (changed) changed->push_back({NameOf(n.EntityPtr()), e.HPDelta, e.IsCrit, e.IsVisual, Names(e.Sources)});
    }
    void Affect(Brevane::DamageDataAffectEvent& e, ActiveBuffNode& n) {
        // One line per active buff that gets the event, such as "affect perk HEALTH:-150". The
        // first word tells the three kinds of event apart, and the shared list keeps them in the
        // order they came.
        if (told) told->push_back("affect " + NameOf(n.EntityPtr()) + " " + EntriesText(*e.DamageData));
    }
    void Simple(Brevane::PriestSimpleHealAffectEvent& e, ActiveBuffNode& n) {
        if (told) told->push_back("simple " + NameOf(n.EntityPtr()) + " " + EntriesText(*e.DamageData));
    }
    void Strong(Brevane::PriestStrongHealAffectEvent& e, ActiveBuffNode& n) {
        if (told) told->push_back("strong " + NameOf(n.EntityPtr()) + " " + EntriesText(*e.DamageData));
    }

    static void Bind(OstrumEcs::Binder<PriestRecorder>& b) {
        // The low order value is what puts the recorder ahead of the game's handlers; moved behind
        // them, it would note amounts that they had already changed.
        b.On<&PriestRecorder::OnDealt>(-1000);
        b.On<&PriestRecorder::OnChanged>(-1000);
        b.On<&PriestRecorder::Affect>(-1000);
        b.On<&PriestRecorder::Simple>(-1000);
        b.On<&PriestRecorder::Strong>(-1000);
    }
};

// The game's registry with every system that exists and the recorder, the battle scene's timer
// controllers and the records of tests/config-fixtures/priest/. Units and skills are made in code.
class PriestFixture : public ::testing::Test {
protected:
    // The reset comes first so that nothing from an earlier test remains, and the registry starts
    // before the records and controllers that create entities in it.
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry<PriestRecorder>();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "priest");
        PriestRecorder::dealt = &dealt;
        PriestRecorder::told = &told;
        PriestRecorder::changed = &changed;
        // The sink keeps error lines only and copies them, since a string_view doesn't own its
        // text. It captures this test object, so it has to be taken out before the object dies.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
        });
        controllers = Brevane::BuildBattleEssentials().controllers;
        // The shared pointer keeps the timers component available to the tests directly, without
        // another lookup on the controllers.
        timers = controllers->GetShared<Brevane::BuffsTimersControllerComponent>();
    }
    void TearDown() override {
        // The pointers go first, so events sent while the game state is torn down no longer reach
        // the recorder's lists. The log sink is reset last and still collects errors from the
        // reset.
        PriestRecorder::dealt = nullptr;
        PriestRecorder::told = nullptr;
        PriestRecorder::changed = nullptr;
        // Drops scripted draws a test didn't use, which would otherwise be handed to the next
        // test.
        Platform::Random::Reset();
        TestSupport::ResetGameState();
        Platform::Log::Reset();
    }

    // A unit on the field at current of max health, with buff, skills and user-interface groups.
    static EntityPtr Unit(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
        unit->Add<Brevane::UnitComponent>();
        auto health = std::make_shared<Brevane::HealthComponent>(std::optional<float>(current), max, max);
        unit->AddComponent(health);
        unit->Add<Brevane::BuffGroupComponent>();
        unit->Add<Brevane::SkillsGroupComponent>();
        unit->Add<Brevane::UIGroupComponent>();
        // Comes last, so the unit has its health and its groups by the time it becomes active.
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }
    // A unit like the one above with the party marker on top, which is what sets allies apart from
    // enemies here.
    static EntityPtr Member(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = Unit(name, current, max);
        unit->Add<Brevane::PartyMemberComponent>();
        return unit;
    }
    // A party member with hero power.
    static EntityPtr Hero(const std::string& name, int32_t power) {
        // Power is the sole addition to a member; other stats have to be added by the test that
        // needs them.
        EntityPtr hero = Member(name);
        auto stat = OstrumEcs::NewComponent<Brevane::HeroPowerStatComponent>();
        stat->HeroPowerStat = power;
        hero->AddComponent(stat);
        return hero;
    }
    // A heal skill of the kind K owned by the hero (none: nobody's), its chain starting with it.
    template <class K>
    static EntityPtr HealSkill(const std::string& name, const EntityPtr& owner, float factor) {
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(name);
        skill->Add<Brevane::SkillComponent>();
        skill->Add<Brevane::BuffGroupComponent>();
        // The skill joins the owner's skills group as a child. Without an owner it belongs to no
        // group and its source chain stays empty.
        if (owner) skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        auto power = OstrumEcs::NewComponent<Brevane::SpellPowerFactorComponent>();
        power->SpellPowerFactor = factor;
        skill->AddComponent(power);
        auto description = OstrumEcs::NewComponent<Brevane::DescriptionComponent>();
        // The translation key follows from the name: a skill called "renew" is described by
        // "skills.renew".
        description->Descriptions[Brevane::DescriptionTypes::NARRATIVE] = {"skills." + name, std::nullopt};
        skill->AddComponent(description);
        skill->AddComponent(std::make_shared<Brevane::SourceComponent>(
            owner ? std::vector<EntityPtr>{owner} : std::vector<EntityPtr>{}));
        // The kind is added when factor, description and chain are already in place.
        skill->Add<K>();
        return skill;
    }
    // A perk buff on the hero: a plain buff carrying the perk's component, as `set` fills it.
    template <class C, class F>
    static EntityPtr Perk(const EntityPtr& hero, F set, const std::string& name = "perk") {
        EntityPtr buff = OstrumEcs::Ecs::CreateEntity(name);
        buff->Add<Brevane::BuffComponent>();
        // The perk is filled before it's attached, and the buff joins the hero's group last, so
        // the hero never holds a perk with unset values.
        auto perk = std::make_shared<C>();
        set(*perk);
        buff->AddComponent(perk);
        buff->AddComponent(hero->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }
    // A buff from its record with a source chain, sent to the target as every source of buffs does.
    EntityPtr Use(const std::string& path, const EntityPtr& target, std::vector<EntityPtr> sources = {}) {
        EntityPtr buff = configs->CreateEntity(path);
        // The chain is written only if the record brought a SourceComponent; otherwise the sources
        // passed in are dropped. It must be in place before the event, as the buff is put to use
        // there.
        if (auto* s = buff->Get<Brevane::SourceComponent>()) s->Sources = std::move(sources);
        buff->SendEvent(Brevane::UseBuffEvent(target, std::nullopt));
        return buff;
    }
    static void Apply(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        // Sends the event straight to the skill. Caster and target may be null, for tests of how a
        // skill finds them itself.
        skill->SendEvent(Brevane::ApplySkillEvent(caster, target));
    }
    // Counts frames, not seconds: 64 steps are one second of game time.
    static void Step(int frames = 1) { Platform::Engine::StepFrames(frames, FRAME); }
    // Heals dealt to one unit, in order.
    std::vector<Dealt> DealtTo(const std::string& unit) const {
        // Matches on the recorded name, so units that share a name are returned together. The
        // result is a copy that later hits don't extend.
        std::vector<Dealt> out;
        for (const Dealt& d : dealt)
            if (d.Unit == unit) out.push_back(d);
        return out;
    }

    // The recorder writes into these lists through its static pointers, so they may not be moved
    // or replaced while a test runs.
    std::vector<Dealt> dealt;
    std::vector<std::string> told;
    std::vector<Changed> changed;
    std::vector<std::string> errors;
    // A plain pointer to the service started in the set-up; the fixture doesn't delete it.
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr controllers;
    std::shared_ptr<Brevane::BuffsTimersControllerComponent> timers;
};

} // namespace PriestTest
