// Every kind that changes a number while its buff is in a group, applied and reverted on real stat
// components: the stat before, after each step, and after the last end.
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/hit_modifier_components.h"
#include "battle/mana_components.h"
#include "battle/shield_components.h"
#include "battle/spell_power_factor_component.h"
#include "battle/vitals_events.h"
#include "buffs/bonus_duration_component.h"
#include "meta/hero_components.h"
#include "platform/log.h"
#include "skills/cast_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "tests/buffs/catalogue/catalogue_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

// Read from an owner that lacks the stat's component.
constexpr float MISSING = -999.0f;

// Builds a reader for one float field of C. The component is looked up again at each call, so one
// reader serves a row both before a buff has added the component and after; an owner without it
// reads as MISSING instead of dereferencing null.
template <class C>
std::function<float(const EntityPtr&)> Read(float C::*field) {
    return [field](const EntityPtr& owner) {
        const C* c = owner->Get<C>();
        return c ? c->*field : MISSING;
    };
}
// The same for whole-number fields. The value is cast to float so that costs and counts fit the
// one Stat signature all rows share.
template <class C>
std::function<float(const EntityPtr&)> ReadInt(int32_t C::*field) {
    return [field](const EntityPtr& owner) {
        const C* c = owner->Get<C>();
        return c ? static_cast<float>(c->*field) : MISSING;
    };
}
// Builds a preparation that puts a C on the owner. C has to be named by the caller, since only the
// type of fill can be deduced. Each run makes its own component, so owners of different tests
// share none.
template <class C, class F>
std::function<void(const EntityPtr&)> Give(F fill) {
    return [fill](const EntityPtr& owner) {
        auto c = std::make_shared<C>();
        // Filled before it is added, so whatever reacts to the add already finds the row's
        // starting values.
        fill(*c);
        owner->AddComponent(c);
    };
}
// Joins two preparations into one, run in the order given. Both are captured by copy, because the
// result outlives the arguments.
std::function<void(const EntityPtr&)> Both(std::function<void(const EntityPtr&)> a,
                                           std::function<void(const EntityPtr&)> b) {
    return [a, b](const EntityPtr& owner) {
        a(owner);
        b(owner);
    };
}

// Skill rows get the fixture's skill, all others its unit; both own a buff group. SelectedHero is
// a unit that the test body also gives PartyAutoAttackBonusComponent and SelectedComponent.
enum class Owner { Unit, Skill, SelectedHero };
enum class Op { Join, End, Replace, Poke };

// One step on the row's buffs: Join / End buff Index, Replace buff Index - 1 by buff Index, or
// Poke the owner (a change of the stat from elsewhere); then the stat reads Expected.
struct Step {
    Op Do;
    // Position in the row's Records. Replace needs at least 1, as it also uses the buff before it;
    // Poke ignores the value.
    int Index;
    // The absolute reading after the step, not the change the step makes.
    float Expected;
};

// One test case. Rows are written as positional initialisers, so a field added or moved here
// shifts the meaning of every row below.
struct Row {
    const char* Name;
    Owner OwnerKind;
    // Called without a null check, so a row with nothing to prepare passes a function that does
    // nothing.
    std::function<void(const EntityPtr&)> Prepare;
    // One buff is made for each entry, so naming a record twice gives two separate buffs of the
    // same kind.
    std::vector<std::string> Records;
    std::function<float(const EntityPtr&)> Stat;
    // The reading after Prepare and before the first step; MISSING when the owner starts without
    // the stat's component.
    float Before;
    std::vector<Step> Steps;
    // Must be set in a row that has an Op::Poke step: calling an empty std::function throws. Other
    // rows can leave it out.
    std::function<void(const EntityPtr&)> Poke = nullptr;
};

// Evaluated while the tests are being registered, before any SetUp has filled the registry. That
// is why rows hold functions and record names, and entities and components are made only inside
// the running test.
std::vector<Row> Rows() {
    auto none = [](const EntityPtr&) {};
    auto armor = Give<ArmorComponent>([](ArmorComponent&) {});
    // The base maximum is 100 and bonusFactor is the starting HealthBonusFactor. Starting at 1, a
    // buff of 0.1 moves the factor to 1.1 and MaxHealth to 110, and its end brings back 1 and 100.
    auto health = [](float bonusFactor) {
        return Both(Give<HealthComponent>([](HealthComponent& h) { h.CurrentHealth = h.BaseMaxHealth = h.MaxHealth = 100; }),
                    Give<HealthBonusComponent>([bonusFactor](HealthBonusComponent& b) {
                        b.HealthBaseBonusFactor = 1;
                        b.HealthBonusFactor = bonusFactor;
                    }));
    };
    auto cooldown = Give<CooldownComponent>([](CooldownComponent& c) { c.Time = 10; });
    // Maximum 2, initial 2, 1 held (the charges system sets the held count to the initial one).
    auto charges = [](const EntityPtr& skill) {
        auto c = OstrumEcs::NewComponent<ChargesCountComponent>();
        c->MaxChargesCount = c->InitialCount = 2;
        skill->AddComponent(c);
        // Has to come after AddComponent; set earlier, the 1 would be replaced by the initial 2.
        // The rows then tell a raised maximum (2 to 3) apart from the held count, which stays at 1
        // on joining and is cut only when it exceeds the restored maximum.
        c->ChargesCount = 1;
    };
    // Several rows end buffs out of step with other changes, to show that a revert takes back only
    // its own share and does not restore a remembered value. Armor goes 0 + 15 = 15, the poke adds
    // 7 for 22, and the end leaves 7. Mana cost goes 20 - 5 = 15, then 15 - 3 = 12; ending the
    // first buff gives 17, ending the second 20. Where Before is MISSING but the last value is a
    // number, the buff added the component and it stays after the end.
    return {
        // Stat modifiers.
        {"armor 15, also with another armor change in between", Owner::Unit, armor, {"armor"},
         Read(&ArmorComponent::ArmorPercent), 0,
         {{Op::Join, 0, 15}, {Op::Poke, 0, 22}, {Op::End, 0, 7}},
         [](const EntityPtr& unit) { unit->SendEvent(ChangeArmorEvent({}, 7)); }},
        {"armor: a replaced twin reverts before the new buff applies", Owner::Unit, armor, {"armor", "armor"},
         Read(&ArmorComponent::ArmorPercent), 0, {{Op::Join, 0, 15}, {Op::Replace, 1, 15}, {Op::End, 1, 0}}},
        {"armor in a skill's group: no unit, no change", Owner::Skill, armor, {"armor"},
         Read(&ArmorComponent::ArmorPercent), 0, {{Op::Join, 0, 0}, {Op::End, 0, 0}}},
        {"party auto-attack record without the level of its applied node", Owner::SelectedHero, none,
         {"party-auto-attack-no-level"}, Read(&PartyAutoAttackBonusComponent::BonusFactor), 0,
         {{Op::Join, 0, 0}, {Op::End, 0, 0}}},
        {"auto-attack 0.5", Owner::Unit, Give<AutoAttackComponent>([](AutoAttackComponent& a) { a.DamageFactor = 1; }),
         {"auto-attack"}, Read(&AutoAttackComponent::DamageFactor), 1, {{Op::Join, 0, 1.5f}, {Op::End, 0, 1}}},
        {"base health factor 0.1 from the moment it joins", Owner::Unit, health(1), {"base-health-factor"},
         Read(&HealthBonusComponent::HealthBonusFactor), 1, {{Op::Join, 0, 1.1f}, {Op::End, 0, 1}}},
        {"base health factor rescales the maximum", Owner::Unit, health(1), {"base-health-factor"},
         Read(&HealthComponent::MaxHealth), 100, {{Op::Join, 0, 110}, {Op::End, 0, 100}}},
        {"cast speed -0.2", Owner::Unit, Give<CastSpeedComponent>([](CastSpeedComponent&) {}), {"cast-speed"},
         Read(&CastSpeedComponent::CastDurationFactor), 1, {{Op::Join, 0, 0.8f}, {Op::End, 0, 1}}},
        {"cast speed on a unit without a cast speed adds none", Owner::Unit, none, {"cast-speed"},
         Read(&CastSpeedComponent::CastDurationFactor), MISSING, {{Op::Join, 0, MISSING}, {Op::End, 0, MISSING}}},
        {"cooldown speed -0.25 on a skill without one: 0.75, then 1 (kept)", Owner::Skill, none, {"cooldown-speed"},
         Read(&CooldownSpeedComponent::Factor), MISSING, {{Op::Join, 0, 0.75f}, {Op::End, 0, 1}}},
        {"crit chance +5 on the group's owner", Owner::Unit,
         Give<CritComponent>([](CritComponent& c) { c.CritChance = 10; c.CritPower = 1.5f; }), {"crit"},
         Read(&CritComponent::CritChance), 10, {{Op::Join, 0, 15}, {Op::End, 0, 10}}},
        {"crit power +0.5 on a skill", Owner::Skill,
         Give<CritComponent>([](CritComponent& c) { c.CritChance = 10; c.CritPower = 1.5f; }), {"crit"},
         Read(&CritComponent::CritPower), 1.5f, {{Op::Join, 0, 2}, {Op::End, 0, 1.5f}}},
        {"damage bonus 0.2", Owner::Unit, Give<DamageBonusComponent>([](DamageBonusComponent& d) { d.BonusFactor = 1; }),
         {"damage-bonus"}, Read(&DamageBonusComponent::BonusFactor), 1, {{Op::Join, 0, 1.2f}, {Op::End, 0, 1}}},
        {"duration bonus 2 + 3, ended one by one, then 0", Owner::Unit, none, {"duration-bonus-2", "duration-bonus-3"},
         Read(&BonusDurationComponent::DurationDelta), MISSING,
         {{Op::Join, 0, 2}, {Op::Join, 1, 5}, {Op::End, 0, 3}, {Op::End, 1, 0}}},
        {"health +50", Owner::Unit, health(1), {"health"}, Read(&HealthBonusComponent::HealthBonus), 0,
         {{Op::Join, 0, 50}, {Op::End, 0, 0}}},
        {"on-apply cooldown {A: 1.5} over 1: 2.5, then 1", Owner::Skill,
         Give<OnApplyCooldownDecreasingComponent>([](OnApplyCooldownDecreasingComponent& c) {
             // Starts the same key the reader below looks up at 1, so the buff's 1.5 adds up to
             // 2.5 and its end leaves 1.
             c.CooldownDecreasing = {{"skills/a", 1.0f}};
         }),
         {"on-apply-cooldown-decreasing"},
         [](const EntityPtr& skill) {
             // Written out because the value sits in a map, which Read cannot reach through a
             // member pointer.
             const auto* c = skill->Get<OnApplyCooldownDecreasingComponent>();
             // The key is tested first, since at() throws on a missing one; a component without
             // the entry reads as MISSING too.
             return c && c->CooldownDecreasing.count("skills/a") ? c->CooldownDecreasing.at("skills/a") : MISSING;
         },
         1, {{Op::Join, 0, 2.5f}, {Op::End, 0, 1}}},
        {"on-apply cooldown on a skill without cuts: a copy, kept at 0", Owner::Skill, none,
         {"on-apply-cooldown-decreasing"},
         [](const EntityPtr& skill) {
             const auto* c = skill->Get<OnApplyCooldownDecreasingComponent>();
             // The closing 0 of this row means that the entry is still in the map after the end;
             // had it been erased, this would read MISSING.
             return c && c->CooldownDecreasing.count("skills/a") ? c->CooldownDecreasing.at("skills/a") : MISSING;
         },
         MISSING, {{Op::Join, 0, 1.5f}, {Op::End, 0, 0}}},
        {"party auto-attack at level 7 reads the third entry", Owner::SelectedHero, none, {"party-auto-attack-level-7"},
         Read(&PartyAutoAttackBonusComponent::BonusFactor), 0, {{Op::Join, 0, 0.3f}, {Op::End, 0, 0}}},
        {"party auto-attack without factors adds only its fixed bonus (factor)", Owner::SelectedHero, none,
         {"party-auto-attack-fixed-only"}, Read(&PartyAutoAttackBonusComponent::BonusFactor), 0,
         {{Op::Join, 0, 0}, {Op::End, 0, 0}}},
        {"party auto-attack without factors adds only its fixed bonus (fixed)", Owner::SelectedHero, none,
         {"party-auto-attack-fixed-only"}, Read(&PartyAutoAttackBonusComponent::FixedBonus), 0,
         {{Op::Join, 0, 4}, {Op::End, 0, 0}}},
        {"party health bonus 0.1 on the group's hero", Owner::Unit,
         Give<PartyHealthBonusComponent>([](PartyHealthBonusComponent&) {}), {"party-health-bonus"},
         Read(&PartyHealthBonusComponent::BonusFactor), 0, {{Op::Join, 0, 0.1f}, {Op::End, 0, 0}}},
        {"spell damage bonus rounded to 4 decimals", Owner::Unit,
         Give<SpellDamageBonusComponent>([](SpellDamageBonusComponent& s) { s.Factor = 1; }), {"spell-damage-bonus"},
         Read(&SpellDamageBonusComponent::Factor), 1, {{Op::Join, 0, 1.1235f}, {Op::End, 0, 1}}},
        {"spell power factor -0.2 on a skill", Owner::Skill,
         Give<SpellPowerFactorComponent>([](SpellPowerFactorComponent& s) { s.SpellPowerFactor = -1; }),
         {"spell-power-factor"}, Read(&SpellPowerFactorComponent::SpellPowerFactor), -1,
         {{Op::Join, 0, -1.2f}, {Op::End, 0, -1}}},
        {"vampiric 0.2 on a unit without one: added at 0, kept", Owner::Unit, none, {"vampiric"},
         Read(&VampiricComponent::VampiricFactor), MISSING, {{Op::Join, 0, 0.2f}, {Op::End, 0, 0}}},
        // Mana and shields.
        {"mana maximum +30", Owner::Unit, Give<ManaComponent>([](ManaComponent& m) { m = ManaComponent(100, 1, 2, 50); }),
         {"mana"}, Read(&ManaComponent::MaxMana), 100, {{Op::Join, 0, 130}, {Op::End, 0, 100}}},
        {"shield 200", Owner::Unit, Give<ShieldComponent>([](ShieldComponent&) {}), {"shield"},
         Read(&ShieldComponent::TotalShield), 0, {{Op::Join, 0, 200}, {Op::End, 0, 0}}},
        {"shield without a duration raises nothing", Owner::Unit, Give<ShieldComponent>([](ShieldComponent&) {}),
         {"shield-no-duration"}, Read(&ShieldComponent::TotalShield), 0, {{Op::Join, 0, 0}, {Op::End, 0, 0}}},
        // Skill modifiers.
        {"cooldown -2 on 10", Owner::Skill, cooldown, {"skill-cooldown"}, Read(&CooldownComponent::Time), 10,
         {{Op::Join, 0, 8}, {Op::End, 0, 10}}},
        {"cooldown in a unit's group changes nothing", Owner::Unit, none, {"skill-cooldown"},
         Read(&CooldownComponent::Time), MISSING, {{Op::Join, 0, MISSING}, {Op::End, 0, MISSING}}},
        {"mana cost -5 and -3 on 20: 12, then 17", Owner::Skill,
         Give<ManaCostComponent>([](ManaCostComponent& m) { m.ManaCost = 20; }), {"skill-mana-cost-5", "skill-mana-cost-3"},
         ReadInt(&ManaCostComponent::ManaCost), 20,
         {{Op::Join, 0, 15}, {Op::Join, 1, 12}, {Op::End, 0, 17}, {Op::End, 1, 20}}},
        {"cast time +0.5 on 1.5", Owner::Skill, Give<CastComponent>([](CastComponent& c) { c.CastDuration = 1.5f; }),
         {"skill-cast-time"}, Read(&CastComponent::CastDuration), 1.5f, {{Op::Join, 0, 2}, {Op::End, 0, 1.5f}}},
        {"charges: maximum 2 gains 1", Owner::Skill, charges, {"skill-charge"},
         ReadInt(&ChargesCountComponent::MaxChargesCount), 2, {{Op::Join, 0, 3}, {Op::End, 0, 2}}},
        {"charges: initial 2 gains 1", Owner::Skill, charges, {"skill-charge"},
         ReadInt(&ChargesCountComponent::InitialCount), 2, {{Op::Join, 0, 3}, {Op::End, 0, 2}}},
        {"charges: 1 held stays 1", Owner::Skill, charges, {"skill-charge"},
         ReadInt(&ChargesCountComponent::ChargesCount), 1, {{Op::Join, 0, 1}, {Op::End, 0, 1}}},
        {"charges: 3 held at the end are cut to 2", Owner::Skill, charges, {"skill-charge"},
         ReadInt(&ChargesCountComponent::ChargesCount), 1, {{Op::Join, 0, 1}, {Op::Poke, 0, 3}, {Op::End, 0, 2}},
         [](const EntityPtr& skill) { skill->Get<ChargesCountComponent>()->ChargesCount = 3; }},
        {"dispel power +1 on 2", Owner::Skill, Give<DispelSkillComponent>([](DispelSkillComponent& d) { d.DispelPower = 2; }),
         {"dispel-power"}, ReadInt(&DispelSkillComponent::DispelPower), 2, {{Op::Join, 0, 3}, {Op::End, 0, 2}}},
    };
}

// CatalogueFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ApplyRevertTable : public CatalogueFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(ApplyRevertTable, StatBeforeDuringAndAfter) {
    const Row& row = GetParam();
    EntityPtr owner = row.OwnerKind == Owner::Skill ? Skill() : Unit();
    // With the bonus component in place from the start, these rows read 0 before the first step
    // and not MISSING.
    if (row.OwnerKind == Owner::SelectedHero) {
        owner->Add<PartyAutoAttackBonusComponent>();
        owner->Add<SelectedComponent>();
    }
    row.Prepare(owner);
    std::vector<EntityPtr> buffs;
    // All buffs are made up front and none has joined yet, so a step's Index stays valid whatever
    // joined or ended before it.
    for (const auto& record : row.Records) buffs.push_back(Buff(record));

    // A missing owner or stat component is an ordinary configuration: nothing is logged for it.
    Platform::ScopedLogCapture log;
    // Checks the preparation itself, so a wrong starting value is not mistaken for a fault of the
    // buff.
    EXPECT_NEAR(row.Stat(owner), row.Before, 1e-5) << "before";
    for (std::size_t i = 0; i < row.Steps.size(); ++i) {
        const Step& step = row.Steps[i];
        switch (step.Do) {
        case Op::Join: Join(buffs[step.Index], owner); break;
        case Op::End: End(buffs[step.Index]); break;
        // Also fails if the twin is still in a group. In the armor row the reading stays at 15; a
        // twin that had not reverted would make it 30.
        case Op::Replace: Replace(buffs[step.Index - 1], buffs[step.Index], owner); break;
        case Op::Poke: row.Poke(owner); break;
        }
        // The tolerance absorbs float rounding in sums such as 1 + 0.2. A failed check does not
        // stop the test, so later steps still run and report under their own index.
        EXPECT_NEAR(row.Stat(owner), step.Expected, 1e-5) << "after step " << i;
    }
    // Any captured line fails the row, whatever its level. The capture begins after the owner and
    // buffs are made, so only lines from the checks and steps count.
    for (const auto& line : log.Lines()) ADD_FAILURE() << "logged: " << line.text;
}

INSTANTIATE_TEST_SUITE_P(BuffCatalogue, ApplyRevertTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (const char* c = info.param.Name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             // The index keeps names unique after the cut to 40 characters: the
                             // two rows on party auto-attack without factors differ only beyond
                             // that point. The row "auto-attack 0.5" at index 4 becomes
                             // 4_auto_attack_0_5. Inserting a row renumbers those after it, which
                             // matters to saved test filters.
                             return std::to_string(info.index) + "_" + name.substr(0, 40);
                         });

} // namespace
} // namespace CatalogueTest
