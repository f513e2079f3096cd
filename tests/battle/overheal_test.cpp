/*
 * Checks what becomes of healing that goes past a unit's maximum health. The tests send a
 * HealthChangeEvent whose chain of source entities decides the outcome: a component on the skill
 * turns the surplus into damage on the active boss, one on the healer turns it into a shield buff
 * on the healed unit. The boss tests build their entities by hand, the shield tests load theirs
 * from config records. Results are read back from the fixture's record and from current health, so
 * boss and campaign have to exist before the event is sent.
 */
#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/bonus_components.h"
#include "battle/hit_modifier_components.h"
#include "battle/overheal_config.h"
#include "battle/overheal_damage_component.h"
#include "meta/campaign_components.h"
#include "meta/level_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "presentation/ui_group_components.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

using Brevane::DamageType;
using Brevane::HealthChangeEvent;

// Boss damage here is overheal x the skill's DamageFactor x the config entry for the boss level:
// 1.0 at level 0, 1.5 from level 1 up. The helpers build these inputs separately so that a case
// can leave one out.
class OverhealTest : public VitalsFixture {
protected:
    // An active boss, with the components of the AI's active-boss node.
    EntityPtr Boss(float health) {
        auto boss = Unit(health, health, "boss");
        boss->Add<Brevane::HealthBonusComponent>();
        boss->Add<Brevane::SkillsGroupComponent>();
        boss->Add<Brevane::BossComponent>();
        boss->Add<Brevane::UnitStagesComponent>();
        boss->Add<Brevane::StunComponent>();
        boss->Add<Brevane::ActiveComponent>();
        boss->Add<Brevane::UIGroupComponent>();
        boss->Add<Brevane::AIComponent>();
        return boss;
    }
    // Only BossLevels is set; with the other components at their defaults, the first list entry is
    // the level used. An empty list still creates the campaign entity, which is a different case
    // from having no campaign.
    void Campaign(std::vector<int32_t> bossLevels) {
        auto campaign = OstrumEcs::Ecs::CreateEntity(std::string("campaign"));
        campaign->Add<Brevane::LevelComponent>();
        campaign->Add<Brevane::CampaignSelectedLevelComponent>();
        campaign->Add<Brevane::CurrentLocationComponent>();
        campaign->Add<Brevane::CampaignBossLevelsComponent>()->BossLevels = std::move(bossLevels);
        campaign->Add<Brevane::CampaignDifficultyComponent>();
        campaign->Add<Brevane::CampaignModsComponent>();
        campaign->Add<Brevane::CampaignLevelsPoolComponent>();
    }
    static EntityPtr Skill(float overhealDamageFactor) {
        auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
        // A negative factor leaves the component off, while 0 adds it with a zero factor, so the
        // two ways of dealing no damage are tested apart.
        if (overhealDamageFactor >= 0)
            skill->Add<Brevane::OverhealDamageComponent>()->DamageFactor = overhealDamageFactor;
        return skill;
    }
    // Flattens the damage parts of the hits on this boss into one list in recorded order. An empty
    // result means the boss was never hit.
    std::vector<float> BossHits(const EntityPtr& boss) const {
        std::vector<float> out;
        for (const auto& hit : rec.Hits)
            if (hit.Unit == boss->Id())
                for (const auto& d : hit.Damages) {
                    EXPECT_EQ(d.DamageType, DamageType::PURE);
                    out.push_back(d.Value);
                }
        return out;
    }
};

TEST_F(OverhealTest, OverhealBecomesPureBossDamageScaledByTheBossLevel) {
    // The target stands at 90 of 100, so a heal of 30 leaves 20 over. Level 3 takes the last
    // entry: 20 x 2 x 1.5 = 60, where the list's second value, 0, would have given 40. Level -2
    // with a heal of 15 gives 5 x 1 x 1.0 = 5. A heal of 10 just fills the target.
    struct Case {
        const char* name;
        bool campaign;
        std::vector<int32_t> bossLevels;
        float damageFactor; // below 0: no OverhealDamageComponent in the chain
        float heal;
        std::vector<float> bossHits;
    } cases[] = {
        {"level past the list uses the last entry", true, {3, 0}, 2, 30, {60}},
        {"level 0", true, {0}, 2, 30, {40}},
        {"negative level clamps to the first", true, {-2}, 1, 15, {5}},
        {"no campaign", false, {}, 2, 30, {}},
        {"campaign without boss levels", true, {}, 2, 30, {}},
        {"factor 0", true, {1}, 0, 30, {}},
        {"no component in the chain", true, {1}, -1, 30, {}},
        {"no overheal", true, {1}, 2, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Google Test runs SetUp once per test, not per row, so the loop repeats it. The rows
        // without a campaign rely on none being left from the rows before.
        VitalsFixture::SetUp();
        rec = Record{};
        auto boss = Boss(1000);
        if (c.campaign) Campaign(c.bossLevels);
        auto healer = Unit(100, 100, "healer");
        auto target = Unit(90, 100, "target");
        target->SendEvent(HealthChangeEvent({healer, Skill(c.damageFactor)}, c.heal, false, true));
        EXPECT_EQ(BossHits(boss), c.bossHits);
        float total = 0;
        for (float v : c.bossHits) total += v;
        EXPECT_FLOAT_EQ(Health(boss).CurrentHealth, 1000 - total) << "through the boss's own pipeline";
        EXPECT_EQ(Health(target).CurrentHealth, 100.0f);
    }
}

// The boss damage pays the healer back through vampirism; the healer is at full health, so that heal
// overheals again. The repetition converts no further.
TEST_F(OverhealTest, VampiricPaybackDoesNotConvertAgain) {
    auto boss = Boss(100000);
    Campaign({1});
    auto healer = Unit(100, 100, "healer");
    // A factor of 1 returns the full 60 damage as healing, and at 100 of 100 all of it is
    // overheal. Converting that too could feed itself without end.
    healer->Add<Brevane::VampiricComponent>()->VampiricFactor = 1;
    auto target = Unit(90, 100, "target");
    target->SendEvent(HealthChangeEvent({healer, Skill(2)}, 30, false, true));
    EXPECT_EQ(BossHits(boss), (std::vector<float>{60}));
    ASSERT_EQ(rec.Overheals.size(), 2u) << "the target's and the healer's";
    EXPECT_EQ(rec.Overheals[0].Unit, healer->Id()) << "nested inside the first conversion";
    EXPECT_FLOAT_EQ(rec.Overheals[0].Overheal, 60);

    // A later, separate overheal converts again.
    Health(target).CurrentHealth = 90;
    // Health was written directly, without an event. The second 60 shows that the block on
    // repeated conversion ends with the first event.
    target->SendEvent(HealthChangeEvent({healer, Skill(2)}, 30, false, true));
    EXPECT_EQ(BossHits(boss), (std::vector<float>{60, 60}));
}

TEST_F(OverhealTest, ALoweredMaximumOverhealsWithHealZero) {
    auto boss = Boss(1000);
    Campaign({0});
    auto target = Unit(100, 100, "target");
    // The maximum drops from 100 to 70 while health is 100, so 30 is cut off and counts as
    // overheal: 30 x 1 x 1.0 = 30.
    target->SendEvent(HealthChangeEvent({Skill(1)}, 0, -30, false, false));
    EXPECT_EQ(BossHits(boss), (std::vector<float>{30}));
}

} // namespace
} // namespace BattleTest

namespace BattleTest {
namespace {

class OverhealShieldTest : public VitalsFixture {};

TEST_F(OverhealShieldTest, OverhealOfAShieldHealerBecomesAShieldBuffOnTheHealedUnit) {
    auto healer = configs->CreateEntity("units/healer");
    auto knight = configs->CreateEntity("units/knight");
    // The expected shield size depends on the record starting the knight at 90 of 100.
    ASSERT_EQ(Health(knight).CurrentHealth, 90.0f);
    knight->SendEvent(HealthChangeEvent({healer}, 30, false, true));
    EXPECT_EQ(Health(knight).CurrentHealth, 100.0f);
    ASSERT_EQ(rec.BuffUses.size(), 1u);
    EXPECT_EQ(rec.BuffUses[0].Target, knight);
    EXPECT_FLOAT_EQ(rec.BuffUses[0].ShieldSize, 10.0f) << "20 overheal x 0.5";
    EXPECT_FALSE(rec.BuffUses[0].HasSlot);
    EXPECT_EQ(rec.BuffUses[0].Buff->ConfigPath, "buffs/overheal-shield");
    EXPECT_EQ(configs->ReadEntity("buffs/overheal-shield")->Get<Brevane::ShieldDataComponent>()->ShieldSize, 0.0f)
        << "the record's own value is untouched";

    rec = Record{};
    // The knight is already full, so this whole heal is overheal and only the missing component
    // prevents a shield.
    knight->SendEvent(HealthChangeEvent({OstrumEcs::Ecs::CreateEntity(std::string("plain"))}, 30, false, true));
    knight->SendEvent(HealthChangeEvent({healer}, -5, false, true));
    EXPECT_TRUE(rec.BuffUses.empty()) << "no matching component, or no overheal";
}

TEST_F(OverhealShieldTest, ABuffRecordWithoutShieldDataIsReportedAndDropped) {
    auto healer = configs->CreateEntity("units/broken-healer");
    auto knight = configs->CreateEntity("units/knight");
    // Counted after both units exist, so an equal count later means the rejected buff left no
    // entity behind.
    const std::size_t entities = OstrumEcs::Ecs::EntitiesCount();
    Platform::ScopedLogCapture logged;
    knight->SendEvent(HealthChangeEvent({healer}, 30, false, true));
    EXPECT_EQ(logged.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(rec.BuffUses.empty());
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), entities);
    EXPECT_EQ(Health(knight).CurrentHealth, 100.0f);
}

// The boss damage of the previous tests, with the per-level table read from its record.
TEST_F(OverhealShieldTest, BossDamageReadsTheOverhealConfigRecord) {
    EXPECT_EQ(Brevane::OverhealConfig::INSTANCE()->DamagePerOverhealForBossLvl, (std::vector<float>{1.0f, 1.5f}));
}

} // namespace
} // namespace BattleTest

namespace BattleTest {
namespace {

class OverhealWithoutConfigTest : public OverhealTest {};

TEST_F(OverhealWithoutConfigTest, AMissingOverhealConfigIsReportedAndTheHealStands) {
    // Both resets come before the heal, since the conversion must fail when it asks for the table.
    Kolvent::Configs::ConfigServices::Reset(); // no service to read "overheal-config" through
    Kolvent::Configs::SingleConfigs::Reset();
    auto boss = Boss(100);
    Campaign({1});
    auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
    skill->Add<Brevane::OverhealDamageComponent>()->DamageFactor = 1;
    auto target = Unit(90, 100);
    Platform::ScopedLogCapture logged;
    auto e = target->SendEvent(HealthChangeEvent({skill}, 30, false, true));
    // The returned event carries the health really gained, 100 - 90 = 10 of the 30 sent, even
    // though the conversion failed.
    EXPECT_EQ(e.RealHPDelta, 10.0f);
    EXPECT_EQ(logged.Count(Platform::LogLevel::Error), 1);
    EXPECT_EQ(Health(boss).CurrentHealth, 100.0f);
}

} // namespace
} // namespace BattleTest
