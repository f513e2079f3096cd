// The bone shield: its size, its end, and what its break gives with the shield-heal and
// bone-return perks.
#include <memory>
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "battle/vitals_events.h"
#include "buffs/buff_events.h"
#include "tests/classes/necro/necro_bones_fixture.h"

namespace NecroBonesTest {
namespace {

using namespace Brevane;

class NecroBoneShield : public NecroBonesFixture {
protected:
    static void Hit(const EntityPtr& unit, float damage) {
        unit->SendEvent(DealDamageEvent({}, std::make_shared<DamageData>(DamageType::FIRE, damage)));
    }
    // A Necro of power 200 with both break perks.
    EntityPtr PerkedNecro(float mana = 50.0f) {
        EntityPtr necro = Necro(200, mana);
        GivePerk<ShieldHealPerkComponent>(necro, [](auto& p) { p.HealSpellFactor = 0.25f; });
        GivePerk<ShieldBoneReturnPerkComponent>(necro, [](auto& p) { p.BonesCount = 7; });
        return necro;
    }
    // A bone buff on the unit holding the bones, with the time left.
    EntityPtr BoneBuff(const EntityPtr& unit, const EntityPtr& caster, int32_t bones, float left,
                       const std::string& name) {
        EntityPtr bone = Give(unit, "bones/bone-buff", {caster});
        bone->Name = name;
        bone->Get<BoneBuffComponent>()->BonesCount = bones;
        bone->Get<DurationComponent>()->CurrentDuration = left;
        return bone;
    }
};

TEST_F(NecroBoneShield, SizeIsTheRecordsAboveZeroElseTheFactorOnTheLastUnitsPower) {
    struct Case {
        const char* record;
        bool powerlessLastUnit;
        float shield;
    };
    // The chain is the Necro of power 200, a skill and, last, a unit of power 60 or of none.
    const Case cases[] = {
        {"shields/power", true, 100.0f},   // size 0: 0.5 x the Necro's 200
        {"shields/power", false, 30.0f},   // 0.5 x the last unit's 60
        {"shields/sized", false, 40.0f},   // the size, whatever the factor
        {"shields/plain", false, 40.0f},   // no factor component: the size
        {"shields/no-data", true, 100.0f}, // no shield data: the factor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + (c.powerlessLastUnit ? " powerless last unit" : ""));
        EntityPtr necro = Necro(200);
        EntityPtr last = Member("last");
        if (!c.powerlessLastUnit) {
            auto power = OstrumEcs::NewComponent<HeroPowerStatComponent>();
            power->HeroPowerStat = 60;
            last->AddComponent(power);
        }
        std::vector<EntityPtr> chain{necro, Skill<SkillComponent>("skulls")};
        if (!c.powerlessLastUnit) chain.push_back(last);
        EntityPtr unit = Member("unit");
        EntityPtr buff = Give(unit, c.record, chain);
        EXPECT_FLOAT_EQ(Shield(unit), c.shield);
        EXPECT_EQ(unit->Get<ShieldComponent>()->ShieldsValue.Keys(), std::vector<EntityPtr>{buff});
        // Whatever sized it, its end takes it away.
        buff->SendEvent(EndBuffEvent(false, false));
        EXPECT_FLOAT_EQ(Shield(unit), 0.0f);
        EXPECT_TRUE(unit->Get<ShieldComponent>()->ShieldsValue.Keys().empty());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneShield, LargerHitBreaksItWithinTheHitHealingThenReturningABoneThenEnding) {
    EntityPtr necro = PerkedNecro();
    EntityPtr unit = Member("unit", 500.0f);
    EntityPtr bone = BoneBuff(unit, necro, 20, 5.0f, "bone");
    EntityPtr shield = Give(unit, "shields/sized", {necro});
    log.clear();

    Hit(unit, 100.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"health unit 50", "mana necro 1", "end sized", "health unit -60"}))
        << "0.25 x 200 healed and one bone back while the hit is applied, the rest of it after";
    EXPECT_FLOAT_EQ(Health(unit), 490.0f);
    EXPECT_FALSE(shield->Has<BuffGroupComponent>());
    EXPECT_FLOAT_EQ(Shield(unit), 0.0f);
    EXPECT_EQ(Bones(bone), 19) << "the bone buff stays with one bone fewer";
    EXPECT_FLOAT_EQ(Mana(necro), 51.0f);
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes[0].IsVisual);
    EXPECT_EQ(changes[0].Sources, (std::vector<std::string>{"necro", "sized"}));

    bone->SendEvent(EndBuffEvent(false, false));
    EXPECT_FLOAT_EQ(Mana(necro), 70.0f) << "the 19 left";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneShield, BoneComesFromTheShieldedUnitsBuffWithTheLeastTimeLeft) {
    EntityPtr necro = PerkedNecro(0.0f);
    EntityPtr unit = Member("unit");
    EntityPtr other = Member("other");
    EntityPtr elsewhere = BoneBuff(other, necro, 10, 1.0f, "elsewhere");
    EntityPtr five = BoneBuff(unit, necro, 10, 5.0f, "five");
    EntityPtr three = BoneBuff(unit, necro, 10, 3.0f, "three");
    EntityPtr tie = BoneBuff(unit, necro, 10, 3.0f, "tie");
    Give(unit, "shields/sized", {necro});
    Hit(unit, 40.0f);
    EXPECT_EQ(Bones(three), 9);
    EXPECT_EQ(Bones(five), 10);
    EXPECT_EQ(Bones(tie), 10) << "the first met wins a tie";
    EXPECT_EQ(Bones(elsewhere), 10) << "other units' bones are not looked at";
    EXPECT_FLOAT_EQ(Mana(necro), 1.0f);

    // Without a bone buff on the unit nothing comes back, and the shield still ends.
    EntityPtr bare = Member("bare");
    EntityPtr shield = Give(bare, "shields/sized", {necro});
    Hit(bare, 40.0f);
    EXPECT_FALSE(shield->Has<BuffGroupComponent>());
    EXPECT_FLOAT_EQ(Mana(necro), 1.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneShield, TimeOutOrOtherEndGivesNeitherHealNorBone) {
    EntityPtr necro = PerkedNecro();
    EntityPtr unit = Member("unit", 500.0f);
    EntityPtr bone = BoneBuff(unit, necro, 20, 5.0f, "bone");
    EntityPtr timed = Give(unit, "shields/plain", {necro});
    EntityPtr dispelled = Give(unit, "shields/sized", {necro});
    log.clear();
    dispelled->SendEvent(EndBuffEvent(false, false));
    Step(2.1f);
    EXPECT_FALSE(timed->Has<BuffGroupComponent>());
    EXPECT_FLOAT_EQ(Shield(unit), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end sized", "end plain"}));
    EXPECT_EQ(Bones(bone), 20);
    EXPECT_FLOAT_EQ(Health(unit), 500.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneShield, BoneAtZeroIsLentOneAndTakesItBackWhenItEnds) {
    EntityPtr necro = PerkedNecro(50.0f);
    EntityPtr unit = Member("unit");
    EntityPtr bone = BoneBuff(unit, necro, 0, 5.0f, "bone");
    Give(unit, "shields/sized", {necro});
    Hit(unit, 40.0f);
    EXPECT_EQ(Bones(bone), -1);
    EXPECT_FLOAT_EQ(Mana(necro), 51.0f);
    bone->SendEvent(EndBuffEvent(false, false));
    EXPECT_FLOAT_EQ(Mana(necro), 50.0f) << "never more back than was spent";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneShield, PerksAreTheFirstUnitsAndAPowerlessOneHealsNobody) {
    // The chain's first unit holds no perk: the last one's perks are not asked.
    EntityPtr plain = Necro(200);
    plain->Name = "plain";
    EntityPtr perked = PerkedNecro();
    EntityPtr unit = Member("unit", 500.0f);
    EntityPtr bone = BoneBuff(unit, perked, 20, 5.0f, "bone");
    Give(unit, "shields/sized", {plain, perked});
    Hit(unit, 40.0f);
    EXPECT_FLOAT_EQ(Health(unit), 500.0f);
    EXPECT_EQ(Bones(bone), 20);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A caster with the perks but no power: no heal, logged; the bone and the end still come.
    EntityPtr powerless = PerkedNecro();
    powerless->Remove<HeroPowerStatComponent>();
    EntityPtr shield = Give(unit, "shields/sized", {powerless});
    Hit(unit, 40.0f);
    EXPECT_FLOAT_EQ(Health(unit), 500.0f);
    EXPECT_EQ(Bones(bone), 19);
    EXPECT_FALSE(shield->Has<BuffGroupComponent>());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hero power"), std::string::npos);
}

} // namespace
} // namespace NecroBonesTest
