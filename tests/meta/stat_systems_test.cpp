// The hero's progression stats: each change is kept on the hero and handed on to the bonus it
// drives; the party armor stat reaches the armor of the party in battle.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_unit_component.h"
#include "battle/unit_kind_markers.h"
#include "platform/log.h"
#include "tests/buffs/catalogue/roster_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

// Sends stat-change events to entities made by the inherited fixture and reads the components
// straight back. No frame is stepped between an event and its checks, so the tests also require
// that a change and its hand-over are complete when SendEvent returns.
class StatSystems : public RosterFixture {
protected:
    // The unit must carry an ArmorComponent, because the pointer is used without a check. Member
    // adds one; the heroes here are read as they come from Hero.
    static float Armor(const EntityPtr& unit) { return unit->Get<ArmorComponent>()->ArmorPercent; }
    // A party unit other than the player's own, placed in the battle.
    static EntityPtr Member(const char* name) {
        auto member = Unit(name);
        member->Add<ArmorComponent>();
        member->Add<PartyMemberComponent>();
        // Added last, so that the unit already has armor to raise and its party mark at the moment
        // it enters the battle.
        member->Add<BattleUnitComponent>();
        return member;
    }
};

TEST_F(StatSystems, HeroStatsKeepTheChangeAndHandItOn) {
    auto hero = Hero("hero", nullptr, true);
    // Half health makes the ratio visible: 50 of 100 becomes 70 of 140. At full health, keeping
    // the ratio and simply adding 40 would both give 140.
    hero->Get<HealthComponent>()->CurrentHealth = 50;

    hero->SendEvent(ChangeHeroHealthStatEvent({}, 40));
    EXPECT_EQ(hero->Get<HeroHealthStatComponent>()->HeroHealthStat, 40);
    EXPECT_FLOAT_EQ(hero->Get<HealthBonusComponent>()->HealthBonus, 40);
    EXPECT_FLOAT_EQ(hero->Get<HealthComponent>()->MaxHealth, 140);
    EXPECT_FLOAT_EQ(hero->Get<HealthComponent>()->CurrentHealth, 70) << "the health ratio is kept";

    // The factor is sent as 0.5, not 0, so that the zero read from BonusFactor shows it was left
    // out on the way.
    hero->SendEvent(ChangeMachineHealthStatEvent(0.5f, 30));
    EXPECT_EQ(hero->Get<MachineHealthStatComponent>()->MachineHealthBonus, 30);
    EXPECT_EQ(hero->Get<MachineBonusHealthComponent>()->FixedBonus, 30);
    EXPECT_FLOAT_EQ(hero->Get<MachineBonusHealthComponent>()->BonusFactor, 0)
        << "only the fixed part is handed on";

    hero->SendEvent(ChangeHeroPowerStatEvent(8));
    hero->SendEvent(ChangeHeroMasteryStatEvent(4));
    EXPECT_EQ(hero->Get<HeroPowerStatComponent>()->HeroPowerStat, 8);
    EXPECT_EQ(hero->Get<HeroMasteryStatComponent>()->HeroMasteryStat, 4);

    hero->SendEvent(ChangePartyHealthStatEvent({}, 50));
    EXPECT_EQ(hero->Get<PartyHealthStatComponent>()->PartyHealthStat, 50);
    EXPECT_FLOAT_EQ(hero->Get<PartyHealthBonusComponent>()->FixedBonus, 50);

    hero->SendEvent(ChangePartyDamageStatEvent(2.5f));
    EXPECT_FLOAT_EQ(hero->Get<PartyDamageStatComponent>()->PartyDamageStat, 2.5f);
    EXPECT_FLOAT_EQ(hero->Get<PartyAutoAttackBonusComponent>()->FixedBonus, 2.5f);

    // The machine bonus is a running sum: a clone starts from nothing.
    const auto clone = std::static_pointer_cast<MachineBonusHealthComponent>(MachineBonusHealthComponent(0.5f, 30).Clone());
    // The source of the clone holds 0.5 and 30, so both zeros must come from Clone itself.
    EXPECT_EQ(clone->FixedBonus, 0);
    EXPECT_FLOAT_EQ(clone->BonusFactor, 0);

    // Whole-number stats saturate rather than wrap.
    hero->SendEvent(ChangeHeroPowerStatEvent(std::numeric_limits<int32_t>::max()));
    // The stat stood at 8, so the sum passes the 32-bit limit by 8; wrapping would have left it at
    // -2147483641.
    EXPECT_EQ(hero->Get<HeroPowerStatComponent>()->HeroPowerStat, std::numeric_limits<int32_t>::max());
}

// A whole-number stat that saturates hands on the change it took, not the one it was asked for:
// the bonus it drives keeps moving with the stat, and a buff's end takes back what it gave.
TEST_F(StatSystems, ASaturatedStatHandsOnOnlyWhatItTook) {
    using Reader = float (*)(const EntityPtr&);
    // A row reaches one stat and its bonus through plain function pointers, which lambdas without
    // captures convert to. That lets one loop run the same steps over unrelated component types.
    struct Case {
        const char* Name;
        // Writes the field directly and sends no event, so the bonus is not told of the new value.
        void (*SetStat)(const EntityPtr&, int32_t);
        void (*Change)(const EntityPtr&, int32_t);
        Reader Stat;
        Reader Bonus;
    };
    const Case cases[] = {
        {"hero health",
         [](const EntityPtr& h, int32_t v) { h->Get<HeroHealthStatComponent>()->HeroHealthStat = v; },
         [](const EntityPtr& h, int32_t d) { h->SendEvent(ChangeHeroHealthStatEvent({}, d)); },
         [](const EntityPtr& h) { return static_cast<float>(h->Get<HeroHealthStatComponent>()->HeroHealthStat); },
         [](const EntityPtr& h) { return h->Get<HealthBonusComponent>()->HealthBonus; }},
        {"machine health",
         [](const EntityPtr& h, int32_t v) { h->Get<MachineHealthStatComponent>()->MachineHealthBonus = v; },
         [](const EntityPtr& h, int32_t d) { h->SendEvent(ChangeMachineHealthStatEvent(0, d)); },
         [](const EntityPtr& h) { return static_cast<float>(h->Get<MachineHealthStatComponent>()->MachineHealthBonus); },
         [](const EntityPtr& h) { return static_cast<float>(h->Get<MachineBonusHealthComponent>()->FixedBonus); }},
        {"party health",
         [](const EntityPtr& h, int32_t v) { h->Get<PartyHealthStatComponent>()->PartyHealthStat = v; },
         [](const EntityPtr& h, int32_t d) { h->SendEvent(ChangePartyHealthStatEvent({}, d)); },
         [](const EntityPtr& h) { return static_cast<float>(h->Get<PartyHealthStatComponent>()->PartyHealthStat); },
         [](const EntityPtr& h) { return h->Get<PartyHealthBonusComponent>()->FixedBonus; }},
    };
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto hero = Hero(c.Name, nullptr, true);
        // Ten below the limit, so of the 100 asked for next the stat has room for 10.
        c.SetStat(hero, MAX - 10);
        // Read after SetStat, so that whatever bonus the hero starts with cancels out in the
        // differences below.
        const float bonus = c.Bonus(hero);
        c.Change(hero, 100);
        EXPECT_FLOAT_EQ(c.Stat(hero), static_cast<float>(MAX));
        EXPECT_FLOAT_EQ(c.Bonus(hero) - bonus, 10) << "only what the stat took";
        // Now the stat has room for the whole change: the bonus goes from +10 to 10 - 100 = -90.
        // Had it been handed the full 100 before, it would end at 0 and drift away from the stat.
        c.Change(hero, -100);
        EXPECT_FLOAT_EQ(c.Bonus(hero) - bonus, -90) << "the bonus follows the stat";
        // Removed so that the next round's hero, made with the same flag, does not share the world
        // with this one.
        OstrumEcs::Ecs::RemoveEntity(hero);
    }
}

TEST_F(StatSystems, AStatEventToAnEntityWithoutTheStatChangesNothing) {
    auto unit = Unit("plain");
    Platform::ScopedLogCapture log;
    unit->SendEvent(ChangeHeroHealthStatEvent({}, 40));
    unit->SendEvent(ChangeHeroMasteryStatEvent(4));
    unit->SendEvent(ChangeHeroPowerStatEvent(8));
    unit->SendEvent(ChangeMachineHealthStatEvent(0, 30));
    unit->SendEvent(ChangePartyArmorStatEvent({}, 10));
    unit->SendEvent(ChangePartyDamageStatEvent(1));
    unit->SendEvent(ChangePartyHealthStatEvent({}, 50));
    // The count would rise if a handler created the missing stat or its bonus on demand.
    EXPECT_EQ(unit->ComponentCount(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

// The stat is kept on the hero at once, but armor moves while the hero is in battle. The steps
// cover a unit placed before the hero, one placed after, a change during the battle and the hero's
// leaving.
TEST_F(StatSystems, PartyArmorReachesThePartyInBattleWhateverTheOrderOfArrival) {
    auto hero = Hero("hero", nullptr, true);
    auto first = Member("first");

    hero->SendEvent(ChangePartyArmorStatEvent({}, 10));
    EXPECT_FLOAT_EQ(hero->Get<PartyArmorStatComponent>()->PartyArmorStat, 10);
    EXPECT_FLOAT_EQ(Armor(first), 0) << "outside a battle no armor changes";
    EXPECT_FLOAT_EQ(Armor(hero), 0);

    // Entering the battle applies the 10 gathered earlier, to the member already there and to the
    // hero as well.
    hero->Add<BattleUnitComponent>();
    EXPECT_FLOAT_EQ(Armor(first), 10);
    EXPECT_FLOAT_EQ(Armor(hero), 10);

    auto later = Member("later");
    EXPECT_FLOAT_EQ(Armor(later), 10) << "placed after the hero";

    events.clear();
    auto source = OstrumEcs::Ecs::CreateEntity(std::string("source"));
    // The same source gives 5 and takes 5 back, as a buff would: 10, 15, then 10 again for
    // everyone.
    hero->SendEvent(ChangePartyArmorStatEvent({source}, 5));
    for (const EntityPtr& unit : {first, later, hero})
        EXPECT_FLOAT_EQ(Armor(unit), 15) << *unit->Name;
    hero->SendEvent(ChangePartyArmorStatEvent({source}, -5));
    for (const EntityPtr& unit : {first, later, hero})
        EXPECT_FLOAT_EQ(Armor(unit), 10) << *unit->Name;

    // The members are still in battle, yet they lose the bonus with the hero. The stat itself
    // keeps its 10.
    hero->Remove<BattleUnitComponent>();
    for (const EntityPtr& unit : {first, later, hero})
        EXPECT_FLOAT_EQ(Armor(unit), 0) << *unit->Name;
    EXPECT_FLOAT_EQ(hero->Get<PartyArmorStatComponent>()->PartyArmorStat, 10);
}

TEST_F(StatSystems, PartyArmorOfAHeroNotSelectedIsDroppedAndANonFiniteChangeRefused) {
    auto other = Hero("other");
    other->SendEvent(ChangePartyArmorStatEvent({}, 10));
    // The change is dropped at the stat, not merely withheld from armor; party health and damage
    // below do add up on this same hero.
    EXPECT_FLOAT_EQ(other->Get<PartyArmorStatComponent>()->PartyArmorStat, 0);
    other->SendEvent(ChangePartyHealthStatEvent({}, 50));
    other->SendEvent(ChangePartyDamageStatEvent(1.5f));
    EXPECT_EQ(other->Get<PartyHealthStatComponent>()->PartyHealthStat, 50) << "accumulates on every hero";
    EXPECT_FLOAT_EQ(other->Get<PartyDamageStatComponent>()->PartyDamageStat, 1.5f);

    auto hero = Hero("hero", nullptr, true);
    // Placed in battle so that a bad value, if taken, would show in the armor too.
    hero->Add<BattleUnitComponent>();
    Platform::ScopedLogCapture log;
    // A sum that has taken in a NaN stays NaN, so no later change could repair the stat. Infinity
    // is as lasting: taking it away again gives NaN.
    hero->SendEvent(ChangePartyArmorStatEvent({}, std::numeric_limits<float>::quiet_NaN()));
    hero->SendEvent(ChangePartyDamageStatEvent(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(hero->Get<PartyArmorStatComponent>()->PartyArmorStat, 0);
    EXPECT_FLOAT_EQ(Armor(hero), 0);
    EXPECT_FLOAT_EQ(hero->Get<PartyDamageStatComponent>()->PartyDamageStat, 0);
    // One error for each of the two refused events.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
}

} // namespace
} // namespace CatalogueTest
