/*
 * Shared ground for the Shaman tests: it starts the game's systems on fixture records, builds
 * units, skills and buffs in code, and turns what happens into text lines a test can compare.
 * SetUp points the recorder's static pointers at the test's own vectors and sends log lines into
 * lists by level. A test then makes units with Member or Hero, gives them a Skill, sends it with
 * Apply and moves game time with Step. The recorder writes a line as an event passes, so the
 * vectors show both values and order. TearDown undoes the global state.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "battle/bonus_components.h"
#include "battle/hit_modifier_components.h"
#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/buffs_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/progression_stat_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "presentation/description_components.h"
#include "presentation/ui_group_components.h"
#include "presentation/vfx_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/battle/battle_essentials.h"

namespace ShamanTest {

using OstrumEcs::EntityPtr;
using Strings = std::vector<std::string>;

// A power of two, so frame times add up in floats without rounding; one second is exactly 64
// frames.
inline constexpr float FRAME = 1.0f / 64.0f;

// An entity in the recorded lines: its name, else its record's last path part.
inline std::string NameOf(const EntityPtr& e) {
    // A name wins over a record path. For a path without a slash find_last_of gives npos, and npos
    // + 1 wraps to 0, so the whole path is kept.
    if (!e) return "none";
    if (e->Name) return *e->Name;
    if (e->ConfigPath) return e->ConfigPath->substr(e->ConfigPath->find_last_of('/') + 1);
    return "entity";
}
// %g keeps six significant digits, which hides the last-bit noise of float products: a value a
// hair off -120 still reads "-120". It keeps the sign of zero, so a negative zero reads "-0".
inline std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
// Entries are joined by commas in their stored order and the crit mark comes last: two entries of
// a critical heal read "-240,-20 crit".
inline std::string EntriesText(const Brevane::DamageData& data) {
    std::string out;
    for (const auto& e : data.Damages) out += (out.empty() ? "" : ",") + Number(e.Value);
    return out + (data.IsCrit ? " crit" : "");
}

// Listens before the game's handlers and writes one line per step of a heal, in the order sent.
class ShamanRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ShamanRecorder";
    // The registry is given this class only as a type, so the test's vectors reach it through
    // static pointers. While they are null nothing is recorded.
    static inline std::vector<std::string>* lines = nullptr;
    static inline std::vector<float>* dealtAt = nullptr; // game time of every heal dealt

    static void Write(std::string line) {
        if (lines) lines->push_back(std::move(line));
    }
    void Dealt(Brevane::DealDamageEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        // An event without data leaves neither a line nor a time, so "deal" lines and dealtAt
        // entries are written in pairs.
        if (!e.DamageData) return;
        std::string sources;
        for (const EntityPtr& s : e.Sources) sources += (sources.empty() ? "" : ">") + NameOf(s);
        Write("deal " + NameOf(n.EntityPtr()) + " " + EntriesText(*e.DamageData) + " from " + sources);
        if (dealtAt) dealtAt->push_back(Platform::Time::GameTime());
    }
    void Affect(Brevane::DamageDataAffectEvent& e, Brevane::Nodes::BuffsSystem_ActiveBuffNode& n) {
        Write("affect " + NameOf(n.EntityPtr()) + " " + EntriesText(*e.DamageData));
    }
    void Mana(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ManaNode& n) {
        Write("mana " + NameOf(n.EntityPtr()) + " " + Number(e.Delta));
    }
    void Vfx(Brevane::AddVfxEvent& e, Brevane::Nodes::VfxSystem_ObjectWithUIGroupNode& n) {
        Write("vfx " + NameOf(n.EntityPtr()) + " " + e.VfxName + " of " + NameOf(e.Source) +
              (e.IsScalable ? " scalable" : "") + (e.IsContinious ? " continuous" : ""));
    }

    void Added(Brevane::AddBuffEvent&, Brevane::Nodes::BuffsSystem_BuffNode& n) {
        std::string sources;
        // A buff without a source component still gets its line, which then ends after "from ".
        if (const auto* s = n.EntityPtr()->Get<Brevane::SourceComponent>())
            for (const EntityPtr& e : s->Sources) sources += (sources.empty() ? "" : ">") + NameOf(e);
        Write("buff " + NameOf(n.EntityPtr()) + " from " + sources);
    }

    // Running ahead of the game's handlers puts a line before the effects those handlers cause: a
    // deal is written before the mana that the finished heal gives back.
    static void Bind(OstrumEcs::Binder<ShamanRecorder>& b) {
        b.On<&ShamanRecorder::Added>(-1000);
        b.On<&ShamanRecorder::Dealt>(-1000);
        b.On<&ShamanRecorder::Affect>(-1000);
        b.On<&ShamanRecorder::Mana>(-1000);
        b.On<&ShamanRecorder::Vfx>(-1000);
    }
};

// The game's registry with every system and the recorder, the battle scene's timer controllers and
// the records of tests/config-fixtures/shaman/. Units and skills are made in code.
class ShamanFixture : public ::testing::Test {
protected:
    // The state is reset before anything is created. The log sink is set after the registry and
    // the records have started, so their start-up messages are not in the lists and tests can
    // count errors exactly.
    void SetUp() override {
        TestSupport::ResetGameState();
        StartRegistry();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "shaman");
        ShamanRecorder::lines = &lines;
        ShamanRecorder::dealtAt = &dealtAt;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
            if (level == Platform::LogLevel::Warning) warnings.emplace_back(line);
            if (level == Platform::LogLevel::Info) infos.emplace_back(line);
        });
        controllers = Brevane::BuildBattleEssentials().controllers;
        // Tests ask this component's TickTimers whether the routine of a given buff is running.
        timers = controllers->GetShared<Brevane::BuffsTimersControllerComponent>();
    }
    // The game's systems and the recorder; a fixture may register further test systems.
    virtual void StartRegistry() { TestSupport::StartGameRegistry<ShamanRecorder>(); }
    // The static pointers and the log sink refer to members of this fixture, so they must be
    // dropped before it is destroyed. The time scale and scripted random values are global too and
    // would leak into the next test.
    void TearDown() override {
        ShamanRecorder::lines = nullptr;
        ShamanRecorder::dealtAt = nullptr;
        Platform::Time::SetTimeScale(1.0f);
        Platform::Random::Reset();
        TestSupport::ResetGameState();
        Platform::Log::Reset();
    }

    // A party member on the field at current of max health, with its groups.
    static EntityPtr Member(const std::string& name, float current = 1000.0f, float max = 1000.0f) {
        EntityPtr unit = OstrumEcs::Ecs::CreateEntity(name);
        unit->Add<Brevane::UnitComponent>();
        unit->AddComponent(std::make_shared<Brevane::HealthComponent>(std::optional<float>(current), max, max));
        // Skill clones the owner's skills group and Affection the unit's buff group, so a unit
        // must have both before it is passed to them.
        unit->Add<Brevane::BuffGroupComponent>();
        unit->Add<Brevane::SkillsGroupComponent>();
        unit->Add<Brevane::UIGroupComponent>();
        unit->Add<Brevane::ActiveComponent>();
        unit->Add<Brevane::PartyMemberComponent>();
        return unit;
    }
    // The Shaman: hero power, mana, no crit unless given.
    static EntityPtr Hero(const std::string& name, int32_t power, float mana = 50.0f) {
        // Health is Member's default, full at 1000. Mana is capped at 200, well above the amounts
        // the tests start from, so small gains show in full.
        EntityPtr hero = Member(name);
        auto stat = OstrumEcs::NewComponent<Brevane::HeroPowerStatComponent>();
        stat->HeroPowerStat = power;
        hero->AddComponent(stat);
        auto m = OstrumEcs::NewComponent<Brevane::ManaComponent>();
        m->CurrentMana = mana;
        m->MaxMana = 200.0f;
        hero->AddComponent(m);
        return hero;
    }
    // Chance is in per cent, so 100 is a certain crit. Power is the factor on the heal: 2 turns
    // -120 into -240.
    static void SetCrit(const EntityPtr& e, float chance, float power) {
        auto crit = OstrumEcs::NewComponent<Brevane::CritComponent>();
        crit->CritChance = chance;
        crit->CritPower = power;
        e->AddComponent(crit);
    }
    // A skill of kind K owned by `owner` (none: nobody's), its chain starting with `chain`.
    template <class K>
    static EntityPtr Skill(const std::string& name, const EntityPtr& owner, float factor,
                           std::vector<EntityPtr> chain = {}) {
        // Heals use a negative factor: hero power 100 and factor -1.2 give -120. The owner link
        // and the source chain are separate, so a test can leave out either one.
        EntityPtr skill = OstrumEcs::Ecs::CreateEntity(name);
        skill->Add<Brevane::SkillComponent>();
        skill->Add<Brevane::BuffGroupComponent>();
        if (owner) skill->AddComponent(owner->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        auto power = OstrumEcs::NewComponent<Brevane::SpellPowerFactorComponent>();
        power->SpellPowerFactor = factor;
        skill->AddComponent(power);
        auto description = OstrumEcs::NewComponent<Brevane::DescriptionComponent>();
        description->Descriptions[Brevane::DescriptionTypes::NARRATIVE] = {"skills." + name, std::nullopt};
        skill->AddComponent(description);
        skill->AddComponent(std::make_shared<Brevane::SourceComponent>(std::move(chain)));
        skill->Add<K>();
        return skill;
    }
    // An affection buff on the unit, told every heal the unit casts (outgoing) or receives.
    static EntityPtr Affection(const EntityPtr& unit, const std::string& name, bool isIncome) {
        // Made in code without a record path, so BuffsOf does not find it; it shows up in the
        // recorder's "affect" lines under its name.
        EntityPtr buff = OstrumEcs::Ecs::CreateEntity(name);
        buff->Add<Brevane::BuffComponent>();
        if (isIncome)
            buff->Add<Brevane::IncomeAffectionBuffComponent>();
        else
            buff->Add<Brevane::OutcomeAffectionBuffComponent>();
        buff->AddComponent(unit->Get<Brevane::BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }
    static void Apply(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& target) {
        // The caster may be null; the skill then falls back on the first entity of its source
        // chain.
        skill->SendEvent(Brevane::ApplySkillEvent(caster, target));
    }
    static void Step(int frames = 1) { Platform::Engine::StepFrames(frames, FRAME); }
    // Rounded to whole frames: 4.5 s is 288 frames, and 1.95 s would be 124.8 and so 125.
    static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }
    static float Mana(const EntityPtr& unit) { return unit->Get<Brevane::ManaComponent>()->CurrentMana; }
    static float Health(const EntityPtr& unit) { return unit->Get<Brevane::HealthComponent>()->CurrentHealth; }
    static std::vector<EntityPtr> BuffsOf(const EntityPtr& unit, const std::string& path) {
        std::vector<EntityPtr> out;
        // Compares the full record path, unlike the recorded lines, which show only its last part.
        // Buffs without a path do not match.
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
            if (buff->ConfigPath == path) out.push_back(buff);
        return out;
    }
    // The recorded lines that start with `prefix`.
    Strings Lines(const std::string& prefix) const {
        Strings out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // Filled by the recorder. Clearing lines between the steps of a test leaves dealtAt as it is,
    // so the two stop matching by index.
    std::vector<std::string> lines;
    std::vector<float> dealtAt;
    // GoogleTest makes a new fixture for each test, so the log lists start empty there; a loop
    // inside one test has to clear them itself.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr controllers;
    std::shared_ptr<Brevane::BuffsTimersControllerComponent> timers;
};

} // namespace ShamanTest
