/*
 * Checks how health, auto-attack, damage and spell bonuses change a unit's numbers, and how a
 * hero's party and machine bonuses spread to other units. The tests build entities component by
 * component, send change events or add and remove the component that puts a unit in battle, and
 * read the result back from the components. Health notifications are collected in `rec`, which is
 * emptied where a count matters. Hand-over depends on who arrives or leaves first, so the order of
 * the Add and Remove calls is part of what is tested.
 */
#include "battle/auto_attack_bonus_system.h"
#include "battle/battle_unit_component.h"
#include "battle/bonus_components.h"
#include "battle/damage_bonus_system.h"
#include "battle/self_component.h"
#include "meta/campaign_hero_component.h"
#include "meta/hero_components.h"
#include "meta/hero_stat_components.h"
#include "meta/progression_stat_components.h"
#include "meta/unit_class_components.h"
#include "skills/unit_skill_components.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

using Brevane::ChangeHealthBonusEvent;
using Brevane::ChangePartyHealthBonusEvent;
using Brevane::HealthBonusComponent;

// With the base factor at 1, the maximum expected here is (base + HealthBonus) x
// HealthBonusFactor: base 100, bonus 20 and factor 1.5 give 180.
class BonusTest : public VitalsFixture {
protected:
    // A unit whose maximum health follows its health bonus (factors 1, bonus 0).
    static EntityPtr BonusUnit(float current, float base, const char* name = "unit") {
        auto unit = Unit(current, base, name);
        auto bonus = unit->Add<HealthBonusComponent>();
        bonus->HealthBaseBonusFactor = 1;
        bonus->HealthBonusFactor = 1;
        return unit;
    }
    static EntityPtr Member(const char* name) {
        auto unit = BonusUnit(100, 100, name);
        unit->Add<Brevane::PartyMemberComponent>();
        return unit;
    }
    // The campaign hero, on the field when onField.
    static EntityPtr Hero(bool onField) {
        auto hero = BonusUnit(100, 100, "hero");
        hero->Add<Brevane::PartyMemberComponent>();
        hero->Add<Brevane::SelfComponent>();
        hero->Add<Brevane::CampaignHeroComponent>();
        hero->Add<Brevane::PartyHealthBonusComponent>();
        // Added last, so the hero arrives with its party bonus component already in place.
        if (onField) hero->Add<Brevane::BattleUnitComponent>();
        return hero;
    }
    static const HealthBonusComponent& Bonus(const EntityPtr& e) { return *e->Get<HealthBonusComponent>(); }
};

TEST_F(BonusTest, HealthBonusRecomputesTheMaximumAndKeepsTheFraction) {
    struct Case {
        const char* name;
        float current, max, fixed, factor;
        float currentAfter, maxAfter;
        bool sent;
    } cases[] = {
        {"fixed and factor", 50, 100, 20, 0.5f, 90, 180, true},
        {"both zero: silent", 50, 100, 0, 0, 50, 100, false},
        {"zero maximum ends full", 0, 0, 40, 0, 140, 140, true},
        {"lowered", 100, 100, -50, 0, 50, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec = Record{};
        auto unit = BonusUnit(c.current, 100);
        // The max column is used only for its zero; otherwise the unit starts at 100. With a zero
        // maximum there is no fraction to keep, and the unit ends full: 100 + 40 gives 140 of 140.
        if (c.max == 0) Health(unit).MaxHealth = 0;
        unit->SendEvent(ChangeHealthBonusEvent({}, c.fixed, c.factor));
        // The first case holds half its health: (100 + 20) x 1.5 = 180, and half of that is 90.
        EXPECT_FLOAT_EQ(Health(unit).CurrentHealth, c.currentAfter);
        EXPECT_FLOAT_EQ(Health(unit).MaxHealth, c.maxAfter);
        EXPECT_EQ(rec.HealthChanges.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_FALSE(rec.HealthChanges[0].IsVisual);
        }
    }
}

// While the unit is dead the bonus is stored but the maximum is left alone. The next event
// recomputes from the stored sum, 100 + 50 + 10 = 160; applying the new amount alone would give
// 110.
TEST_F(BonusTest, ABonusForADeadUnitIsCaughtUpByTheNextOne) {
    auto unit = BonusUnit(100, 100);
    unit->Add<Brevane::DeadComponent>();
    unit->SendEvent(ChangeHealthBonusEvent({}, 50, 0));
    EXPECT_EQ(Health(unit).MaxHealth, 100.0f);
    EXPECT_EQ(Bonus(unit).HealthBonus, 50.0f);
    unit->Remove<Brevane::DeadComponent>();
    unit->SendEvent(ChangeHealthBonusEvent({}, 10, 0));
    EXPECT_FLOAT_EQ(Health(unit).MaxHealth, 160.0f);
}

TEST_F(BonusTest, PartyBonusReachesHeroAtOnceAndMembersOnTheField) {
    auto hero = Hero(false);
    // The party event takes the factor first and the fixed amount second, the reverse of
    // ChangeHealthBonusEvent.
    hero->SendEvent(ChangePartyHealthBonusEvent(0.5f, 10));
    EXPECT_FLOAT_EQ(Health(hero).MaxHealth, 165.0f) << "1.5 x 110, outside battle too";

    auto member = Member("member");
    member->Add<Brevane::BattleUnitComponent>();
    EXPECT_EQ(Health(member).MaxHealth, 100.0f) << "no hero on the field: nothing handed over";
    // Takes the member off so that it can arrive again, this time after the hero.
    member->Remove<Brevane::BattleUnitComponent>();

    hero->Add<Brevane::BattleUnitComponent>();
    member->Add<Brevane::BattleUnitComponent>();
    EXPECT_FLOAT_EQ(Health(member).MaxHealth, 165.0f) << "the accumulated bonus on arrival";

    rec = Record{};
    hero->SendEvent(ChangePartyHealthBonusEvent(0.25f, 0));
    EXPECT_EQ(rec.HealthBonusChanges.size(), 2u) << "the hero once and the member once";
    EXPECT_FLOAT_EQ(Bonus(member).HealthBonusFactor, 1.75f);
}

// A member gives back what it received, though the hero's bonus changed meanwhile or the hero left.
TEST_F(BonusTest, ALeavingMemberGivesBackExactlyWhatItReceived) {
    struct Case {
        const char* name;
        bool changeWhileOnField, heroLeavesFirst, changeAfterHeroLeft;
    } cases[] = {
        {"plain", false, false, false},
        {"changed on the field", true, false, false},
        {"hero left first", false, true, false},
        {"hero left, bonus changed", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hero = Hero(true);
        hero->SendEvent(ChangePartyHealthBonusEvent(0.5f, 20));
        auto member = Member("member");
        // A copy, since Bonus returns a reference to the live component, which would follow the
        // changes.
        const HealthBonusComponent before = Bonus(member);
        member->Add<Brevane::BattleUnitComponent>();
        if (c.changeWhileOnField) hero->SendEvent(ChangePartyHealthBonusEvent(0.25f, 5));
        if (c.heroLeavesFirst) hero->Remove<Brevane::BattleUnitComponent>();
        // In the last case this adds 100 and 1.0 to the hero's totals, making them 125 and 1.75,
        // while the member received at most 25 and 0.75. Taking back the hero's present totals
        // would leave the member with a bonus of -100, so the amount returned has to be what this
        // member was given.
        if (c.changeAfterHeroLeft) hero->SendEvent(ChangePartyHealthBonusEvent(1.0f, 100));
        member->Remove<Brevane::BattleUnitComponent>();
        EXPECT_FLOAT_EQ(Bonus(member).HealthBonus, before.HealthBonus);
        EXPECT_FLOAT_EQ(Bonus(member).HealthBonusFactor, before.HealthBonusFactor);
        EXPECT_FLOAT_EQ(Health(member).MaxHealth, 100.0f);
        OstrumEcs::Ecs::RemoveEntity(hero);
        OstrumEcs::Ecs::RemoveEntity(member);
    }
}

TEST_F(BonusTest, StatsBecomeBonusesWhenTheHeroIsAssembled) {
    auto hero = Hero(false);
    hero->Get<Brevane::PartyHealthBonusComponent>()->FixedBonus = 999; // replaced by the stat
    // Stats are in place before the node completes, as when the hero is cloned from its record.
    hero->AddComponent(With<Brevane::HeroHealthStatComponent>([](auto& c) { c.HeroHealthStat = 30; }));
    // 100 + 30: the 999 written straight into the party component has not reached the hero's
    // maximum.
    EXPECT_FLOAT_EQ(Health(hero).MaxHealth, 130.0f);
    hero->AddComponent(With<Brevane::PartyHealthStatComponent>([](auto& c) { c.PartyHealthStat = 12; }));
    // The stat overwrites the 999 rather than adding to it, and the hero gets the 12 as well: 130
    // + 12 = 142.
    EXPECT_EQ(hero->Get<Brevane::PartyHealthBonusComponent>()->FixedBonus, 12.0f);
    EXPECT_FLOAT_EQ(Health(hero).MaxHealth, 142.0f);

    hero->Add<Brevane::MachineBonusHealthComponent>();
    hero->AddComponent(With<Brevane::MachineHealthStatComponent>([](auto& c) { c.MachineHealthBonus = 7; }));
    EXPECT_EQ(hero->Get<Brevane::MachineBonusHealthComponent>()->FixedBonus, 7);
    EXPECT_FLOAT_EQ(Health(hero).MaxHealth, 142.0f) << "the hero never gets the machine bonus";
}

TEST_F(BonusTest, MachineBonusIsHandedOverByWhoeverArrivesSecond) {
    for (bool heroFirst : {true, false}) {
        SCOPED_TRACE(heroFirst ? "hero first" : "machine first");
        auto hero = BonusUnit(100, 100, "hero");
        // Written straight into the component while the hero is off the field, so no event
        // announces it; the machine can get it only through the hand-over on arrival.
        hero->Add<Brevane::MachineBonusHealthComponent>()->FixedBonus = 40;
        auto machine = BonusUnit(100, 100, "machine");
        machine->Add<Brevane::MachineComponent>();
        if (heroFirst) {
            hero->Add<Brevane::BattleUnitComponent>();
            machine->Add<Brevane::BattleUnitComponent>();
        } else {
            machine->Add<Brevane::BattleUnitComponent>();
            hero->Add<Brevane::BattleUnitComponent>();
        }
        EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 140.0f);
        hero->SendEvent(Brevane::ChangeMachineHealthBonusEvent(0, 10));
        EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 150.0f);
        EXPECT_EQ(hero->Get<Brevane::MachineBonusHealthComponent>()->FixedBonus, 50);
        hero->Remove<Brevane::BattleUnitComponent>();
        EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 100.0f);
        EXPECT_FLOAT_EQ(Health(hero).MaxHealth, 100.0f);
        OstrumEcs::Ecs::RemoveEntity(hero);
        OstrumEcs::Ecs::RemoveEntity(machine);
    }
}

// A change made while the hero is away reaches the machine units at once; the hero's arrival then
// tops them up to the bonus instead of handing it over again, and each gives back what it holds.
TEST_F(BonusTest, MachineBonusChangedWhileTheHeroIsAwayIsCountedOnce) {
    auto hero = BonusUnit(100, 100, "hero");
    hero->Add<Brevane::MachineBonusHealthComponent>();
    auto machine = BonusUnit(100, 100, "machine");
    machine->Add<Brevane::MachineComponent>();
    machine->Add<Brevane::BattleUnitComponent>();
    hero->SendEvent(Brevane::ChangeMachineHealthBonusEvent(0, 10));
    EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 110.0f);
    // The machine already holds 10, the hero's whole bonus, so the arrival adds 10 - 10 = 0; a
    // full hand-over would give 120.
    hero->Add<Brevane::BattleUnitComponent>();
    EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 110.0f);
    hero->SendEvent(Brevane::ChangeMachineHealthBonusEvent(0, 5));
    EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 115.0f);
    // The machine returns all 15, including the 10 it got before the hero arrived.
    hero->Remove<Brevane::BattleUnitComponent>();
    EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 100.0f);
    EXPECT_FLOAT_EQ(Bonus(machine).HealthBonus, 0.0f);
    // Back on the field, the hero hands over the whole bonus once; the machine leaving gives it back.
    hero->Add<Brevane::BattleUnitComponent>();
    EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 115.0f);
    machine->Remove<Brevane::BattleUnitComponent>();
    EXPECT_FLOAT_EQ(Health(machine).MaxHealth, 100.0f);
}

// Covers the same kind of hand-over for auto-attacks, where ActiveComponent rather than
// BattleUnitComponent marks a unit as taking part. Factor and fixed bonus are read from the attack
// component itself, not from a derived total.
class AutoAttackBonusTest : public VitalsFixture {
protected:
    static EntityPtr Attacker(const char* name) {
        auto unit = Unit(100, 100, name);
        unit->Add<Brevane::PartyMemberComponent>();
        auto aa = unit->Add<Brevane::AutoAttackComponent>();
        aa->DamageFactor = 1;
        return unit;
    }
    // ActiveComponent is left off: the hero starts as in the menu, and a test adds it to bring the
    // hero into battle.
    static EntityPtr SelectedHero() {
        auto hero = Attacker("hero");
        hero->Add<Brevane::SelfComponent>();
        hero->Add<Brevane::SelectedComponent>();
        hero->Add<Brevane::CampaignHeroComponent>();
        hero->Add<Brevane::PartyAutoAttackBonusComponent>();
        return hero;
    }
    static const Brevane::AutoAttackComponent& AA(const EntityPtr& e) { return *e->Get<Brevane::AutoAttackComponent>(); }
};

TEST_F(AutoAttackBonusTest, PartyBonusIsStoredInTheMenuAndHandedOverOnceInBattle) {
    auto hero = SelectedHero();
    hero->SendEvent(Brevane::ChangePartyAutoAttackEvent(0.5f, 3));
    EXPECT_EQ(AA(hero).DamageFactor, 1.0f) << "stored only";
    auto member = Attacker("member");
    member->Add<Brevane::ActiveComponent>();
    EXPECT_EQ(AA(member).DamageFactor, 1.0f) << "no active hero: nothing";

    // The hero's activation pays out the stored 0.5 and 3 to itself and to the member that was
    // already active.
    hero->Add<Brevane::ActiveComponent>();
    EXPECT_FLOAT_EQ(AA(hero).DamageFactor, 1.5f);
    EXPECT_FLOAT_EQ(AA(member).DamageFactor, 1.5f);
    EXPECT_FLOAT_EQ(AA(member).DamageBonus, 3.0f);

    hero->SendEvent(Brevane::ChangePartyAutoAttackEvent(0.25f, 0));
    EXPECT_FLOAT_EQ(AA(hero).DamageFactor, 1.75f);
    EXPECT_FLOAT_EQ(AA(member).DamageFactor, 1.75f);

    auto summon = Attacker("summon");
    summon->Add<Brevane::ActiveComponent>();
    EXPECT_FLOAT_EQ(AA(summon).DamageFactor, 1.75f);
    summon->Remove<Brevane::ActiveComponent>();
    EXPECT_FLOAT_EQ(AA(summon).DamageFactor, 1.0f);

    // The member stays active, yet loses the bonus together with the hero: it lasts only while the
    // hero is active.
    hero->Remove<Brevane::ActiveComponent>();
    EXPECT_FLOAT_EQ(AA(hero).DamageFactor, 1.0f);
    EXPECT_FLOAT_EQ(AA(member).DamageFactor, 1.0f);
    EXPECT_FLOAT_EQ(AA(member).DamageBonus, 0.0f);
}

TEST_F(AutoAttackBonusTest, TheDamageStatReplacesTheConfiguredFixedBonus) {
    auto hero = SelectedHero();
    // The result is 4.5 and not 103.5; the hero's own DamageBonus stays 0, as the stat only fills
    // the party component.
    hero->Get<Brevane::PartyAutoAttackBonusComponent>()->FixedBonus = 99;
    hero->AddComponent(With<Brevane::PartyDamageStatComponent>([](auto& c) { c.PartyDamageStat = 4.5f; }));
    EXPECT_EQ(hero->Get<Brevane::PartyAutoAttackBonusComponent>()->FixedBonus, 4.5f);
    EXPECT_EQ(AA(hero).DamageBonus, 0.0f) << "nothing is sent";
}

TEST_F(AutoAttackBonusTest, DamageAndSpellBonusesAccumulateDeltasAndRevertExactly) {
    auto hero = Unit(100, 100, "hero");
    auto damage = hero->Add<Brevane::DamageBonusComponent>();
    damage->BonusFactor = 1;
    auto spell = hero->Add<Brevane::SpellDamageBonusComponent>();
    spell->Factor = 1;
    // This event takes the fixed amount first and the factor second, unlike
    // ChangePartyAutoAttackEvent.
    hero->SendEvent(Brevane::ChangeDamageBonusEvent(0, 0.2f));
    EXPECT_EQ(damage->Bonus, 0);
    EXPECT_FLOAT_EQ(damage->BonusFactor, 1.2f);
    hero->SendEvent(Brevane::ChangeDamageBonusEvent(5, -0.2f));
    EXPECT_EQ(damage->Bonus, 5);

    // Adding 0.1f repeatedly in floating point can drift in the last digits. Rounding to 4
    // decimals after each step removes that, so exact equality holds for 1.3f here and for 1.0f on
    // the way back.
    for (int i = 0; i < 3; ++i) hero->SendEvent(Brevane::ChangeSpellDamageBonusEvent(0.1f));
    EXPECT_EQ(spell->Factor, 1.3f);
    for (int i = 0; i < 3; ++i) hero->SendEvent(Brevane::ChangeSpellDamageBonusEvent(-0.1f));
    EXPECT_EQ(spell->Factor, 1.0f) << "kept to 4 decimals at every step";

    // Both inputs are exact in binary, so these are true ties: 312.5 goes to the even 312 and
    // 937.5 to the even 938. Rounding half up would give 0.0313 for the first.
    EXPECT_EQ(Brevane::DamageBonusSystem::RoundedSpellFactor(0.03125f, 0), 0.0312f) << "half to even";
    EXPECT_EQ(Brevane::DamageBonusSystem::RoundedSpellFactor(0.09375f, 0), 0.0938f);
}

} // namespace
} // namespace BattleTest
