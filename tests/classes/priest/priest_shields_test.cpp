// The Priest's shield buffs and the mass shield.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/damage_data.h"
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "classes/priest/priest_shield_dispel_recover_skills.h"
#include "meta/hero_components.h"
#include "tests/classes/priest/priest_support_fixture.h"
#include "presentation/description_events.h"
#include "tests/support/plain_description.h"

namespace PriestSupportTest {
namespace {

using namespace Brevane;

class PriestShields : public PriestSupportFixture {
protected:
    // A buff from the record, with the chain, joined to the owner.
    EntityPtr Give(const EntityPtr& owner, const std::string& record, std::vector<EntityPtr> chain = {}) {
        EntityPtr buff = configs->CreateEntity(record);
        buff->Get<SourceComponent>()->Sources = std::move(chain);
        buff->SendEvent(UseBuffEvent(owner, std::nullopt));
        return buff;
    }
    static void Hit(const EntityPtr& unit, float damage) {
        unit->SendEvent(DealDamageEvent({}, std::make_shared<DamageData>(DamageType::FIRE, damage)));
    }
    // A hero the player brought to the battle, with the given power.
    EntityPtr SelectedHero(int32_t power) {
        EntityPtr hero = configs->CreateEntity("hero");
        hero->Get<HeroPowerStatComponent>()->HeroPowerStat = power;
        hero->Add<SelectedComponent>();
        EXPECT_TRUE(OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>());
        return hero;
    }
};

TEST_F(PriestShields, ShieldSizeComesFromTheRecordOrFromPowerOfTheChainsLastUnit) {
    struct Case {
        const char* record;
        bool powerlessLastUnit;
        float shield;
    };
    // Power 150 on the first unit of the chain, 60 on the second; the selected hero has 70.
    const Case cases[] = {
        {"shields/power", false, 120.0f},     // 2 x the last unit's 60
        {"shields/power", true, 140.0f},      // the last unit has no power: 2 x the selected hero's 70
        {"shields/sized", false, 120.0f},     // the configured size, whatever the power
        {"shields/zero-size", false, 120.0f}, // no size above 0: the power again
        {"shields/plain", false, 80.0f},      // no spell power factor: the size
    };
    SelectedHero(70);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + (c.powerlessLastUnit ? " powerless last unit" : ""));
        EntityPtr first = Hero("first", 150);
        EntityPtr last = c.powerlessLastUnit ? Member("last") : Hero("last", 60);
        EntityPtr unit = Member("unit");
        EntityPtr buff = Give(unit, c.record, {first, Skill<>("skill"), last});
        EXPECT_FLOAT_EQ(Shield(unit), c.shield);
        EXPECT_EQ(unit->Get<ShieldComponent>()->ShieldsValue.Keys(), std::vector<EntityPtr>{buff});
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PriestShields, PowerShieldOfOneCasterTakesItsPower) {
    EntityPtr unit = Member("unit");
    Give(unit, "shields/power", {Hero("priest", 150)});
    EXPECT_FLOAT_EQ(Shield(unit), 300.0f);
}

TEST_F(PriestShields, PowerShieldWithNobodyToReadPowerFromIsLoggedAndGivesNone) {
    EntityPtr unit = Member("unit");
    EntityPtr buff = Give(unit, "shields/power", {Skill<>("skill")});
    EXPECT_FLOAT_EQ(Shield(unit), 0.0f);
    EXPECT_TRUE(buff->Has<BuffGroupComponent>()) << "the buff itself still joins";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("shields/power"), std::string::npos);

    // With no unit in the chain the selected hero answers.
    SelectedHero(70);
    EntityPtr other = Member("other");
    Give(other, "shields/power", {});
    EXPECT_FLOAT_EQ(Shield(other), 140.0f);
}

// A shield lasts exactly as long as its buff, whether its size is configured or comes from power:
// the buff's end takes what is left away, and a hit of exactly the shield's size ends the buff.
TEST_F(PriestShields, ShieldGoesWithItsBuffAndAnExactDrainEndsIt) {
    struct Case {
        const char* record;
        float shield;
    };
    const Case cases[] = {
        {"shields/power", 300.0f},     // 2 x power 150, no shield data
        {"shields/zero-size", 300.0f}, // shield data of 0: the power
        {"shields/sized", 120.0f},
        {"shields/plain", 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EntityPtr priest = Hero("priest", 150);
        EntityPtr ended = Member("ended");
        EntityPtr buff = Give(ended, c.record, {priest});
        ASSERT_FLOAT_EQ(Shield(ended), c.shield);
        buff->SendEvent(EndBuffEvent(true, false));
        EXPECT_FALSE(buff->Has<BuffGroupComponent>());
        EXPECT_FLOAT_EQ(Shield(ended), 0.0f);
        EXPECT_TRUE(ended->Get<ShieldComponent>()->ShieldsValue.Keys().empty());

        EntityPtr drained = Member("drained");
        EntityPtr broken = Give(drained, c.record, {priest});
        Hit(drained, c.shield);
        EXPECT_FALSE(broken->Has<BuffGroupComponent>()) << "broken shields end at once";
        EXPECT_TRUE(drained->Get<ShieldComponent>()->ShieldsValue.Keys().empty());
        EXPECT_FLOAT_EQ(Shield(drained), 0.0f);
        EXPECT_FLOAT_EQ(Health(drained), 1000.0f);
        Hit(drained, 30.0f);
        EXPECT_FLOAT_EQ(Health(drained), 970.0f);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(PriestShields, GenericShieldBuffIsBrokenAndEndedHereToo) {
    EntityPtr unit = Member("unit");
    EntityPtr generic = Give(unit, "shields/generic");
    EntityPtr priest = Give(unit, "shields/plain");
    EXPECT_FLOAT_EQ(Shield(unit), 130.0f);
    Hit(unit, 60.0f); // drains the generic share of 50 first
    EXPECT_FALSE(generic->Has<BuffGroupComponent>());
    EXPECT_TRUE(priest->Has<BuffGroupComponent>());
    EXPECT_EQ(unit->Get<ShieldComponent>()->ShieldsValue.Keys(), std::vector<EntityPtr>{priest});
    EXPECT_FLOAT_EQ(Shield(unit), 70.0f);
    // Ending withdraws what is left.
    priest->SendEvent(EndBuffEvent(false, false));
    EXPECT_FLOAT_EQ(Shield(unit), 0.0f);
    EXPECT_TRUE(errors.empty());
}

class PriestMassShield : public PriestSupportFixture {
protected:
    EntityPtr MassShield(const std::string& buffPath, const EntityPtr& owner) {
        EntityPtr skill = Skill<>("mass-shield", owner);
        auto kind = OstrumEcs::NewComponent<PriestMassShieldSkillComponent>();
        kind->BuffConfigPath = buffPath;
        skill->AddComponent(kind);
        return skill;
    }
};

TEST_F(PriestMassShield, ShieldsEveryLivingActiveUnitButBosses) {
    EntityPtr priest = Hero("priest", 100);
    EntityPtr ally = Member("ally");
    EntityPtr enemy = Unit("enemy"); // neither side nor membership is asked
    EntityPtr dead = Member("dead");
    dead->Add<DeadComponent>();
    EntityPtr boss = Unit("boss");
    boss->Add<BossComponent>();
    EntityPtr skill = MassShield("shields/plain", priest);
    Equip(skill, 3);

    Apply(skill, priest, ally);
    for (const EntityPtr& unit : {priest, ally, enemy}) {
        SCOPED_TRACE(NameOf(unit));
        ASSERT_EQ(BuffsOf(unit, "shields/plain").size(), 1u);
        EXPECT_EQ(SlotOf(BuffsOf(unit, "shields/plain")[0]), std::nullopt) << "not the player's own skill";
        EXPECT_FLOAT_EQ(Shield(unit), 80.0f);
    }
    EXPECT_TRUE(BuffsOf(dead, "shields/plain").empty());
    EXPECT_TRUE(BuffsOf(boss, "shields/plain").empty());

    // The player's own equipped skill puts its buffs into its slot.
    skill->Add<SelfComponent>();
    Apply(skill, priest, ally);
    const auto again = BuffsOf(ally, "shields/plain");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(SlotOf(again.back()), 3);
}

TEST_F(PriestMassShield, DescribesTheConfiguredSizeAndDuration) {
    EntityPtr skill = MassShield("shields/plain", Hero("priest", 500));
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.mass-shield");
    using P = MultiLanguage::TextParameter;
    EXPECT_EQ(request.Result[0].Parameters, (std::vector<P>{P(80.0), P(6.0)}));
    EXPECT_TRUE(request.IsCanceled);

    GetDescriptionEvent other(DescriptionTypes::LEVEL_UP);
    skill->SendEvent(other);
    TestSupport::ExpectPlainDescriptionOrNone(skill, other);

    // A buff record without shield data is not described by its numbers.
    GetDescriptionEvent broken(DescriptionTypes::NARRATIVE);
    const EntityPtr brokenSkill = MassShield("marker-buff", nullptr);
    brokenSkill->SendEvent(broken);
    TestSupport::ExpectPlainDescriptionOrNone(brokenSkill, broken);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace PriestSupportTest
