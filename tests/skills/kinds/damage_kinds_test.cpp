/*
 * Checks how the damage skill kinds turn a damage record into the hits that land. A test builds a
 * skill with one of the helpers, applies it through the fixture, and compares the recorded hits,
 * buff calls and errors. Values pass from the skill's record through the caster's factor and any
 * finishing or stack factor, then through outgoing and incoming buffs, to the target. The hits,
 * affects and errors lists are shared by all steps of a test, so they are cleared wherever a later
 * step counts from zero. The area tests reuse the same helpers and add the choice of targets.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "platform/engine.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_stack_components.h"
#include "buffs/factor_per_buff_stacks_component.h"
#include "buffs/tick_buff_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "meta/progression_stat_components.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/kinds/finishing_skill_system.h"
#include "tests/skills/kinds/kinds_fixture.h"
#include "presentation/description_events.h"

namespace KindsTest {
namespace {

using namespace Brevane;
using Names = std::vector<std::string>;

DamageTypeFloatTuple Fire(float v) { return {DamageType::FIRE, v}; }

class DamageKindsTest : public KindsFixture {
protected:
    // The name matters beyond the entity: it closes the source chain of a hit and forms the
    // description key, so "bolt" is expected again as "skills.bolt". The owner, when given, starts
    // the chain.
    EntityPtr SimpleSkill(const std::string& name, const EntityPtr& owner, DamageData record) {
        EntityPtr skill = Skill<SimpleDamageSkillComponent>(name, owner);
        auto data = OstrumEcs::NewComponent<DamageDataComponent>();
        data->DamageData = std::move(record);
        skill->AddComponent(data);
        return skill;
    }
    // Same shape as SimpleSkill, but the record sits in a LevelableDamageDataComponent. Later code
    // must fetch that type to change it.
    EntityPtr LevelSkill(const std::string& name, const EntityPtr& owner, DamageData record) {
        EntityPtr skill = Skill<SimpleDamageSkillLevelComponent>(name, owner);
        auto data = OstrumEcs::NewComponent<LevelableDamageDataComponent>();
        data->DamageData = std::move(record);
        skill->AddComponent(data);
        return skill;
    }
    // FIRE 10 per cent of the target's maximum health.
    EntityPtr PercentSkill(const EntityPtr& owner) {
        EntityPtr skill = Skill<PercentDamageSkillLevelComponent>("share", owner);
        auto data = OstrumEcs::NewComponent<LevelableDamageDataComponent>();
        data->DamageData = Record({Fire(10.0f)});
        skill->AddComponent(data);
        // True takes the share from maximum health, false from current health. Tests flip the flag
        // on the built skill to compare the two.
        skill->Get<PercentDamageSkillLevelComponent>()->IsFromTotal = true;
        return skill;
    }
    // The bonus that results is maxBonus × (dead / (total − 1)) ^ power over the party, and it is
    // added to the caster's factor instead of multiplying it.
    static void Finishing(const EntityPtr& skill, float maxBonus, float power) {
        auto c = OstrumEcs::NewComponent<FinishingSkillComponent>();
        c->MaxBonusFactor = maxBonus;
        c->FactorPower = power;
        skill->AddComponent(c);
    }
    // The list is indexed by stack count, starting at zero stacks. Counts past its end use the
    // last factor, so {1, 1.5, 2} gives 2 for five stacks. An empty path makes the levelled kind
    // look for a tick buff in the source chain instead.
    static void Stacks(const EntityPtr& skill, const std::string& path, std::vector<float> factors) {
        auto c = OstrumEcs::NewComponent<FactorPerBuffStacksComponent>();
        c->BuffConfigPath = path;
        c->FactorPerStack = std::move(factors);
        skill->AddComponent(c);
    }
    static void SetStacks(const EntityPtr& buff, int32_t count) {
        auto c = OstrumEcs::NewComponent<StackComponent>();
        c->Count = count;
        c->MaxCount = 10;
        buff->AddComponent(c);
    }
    // Party members on the field, `dead` of them dead.
    static void Party(int total, int dead) {
        for (int i = 0; i < total; ++i) {
            EntityPtr member = Unit("member" + std::to_string(i));
            member->Add<PartyMemberComponent>();
            if (i < dead) member->Add<DeadComponent>();
        }
    }
    // Gives the translation key and the first parameter of the first NARRATIVE result, joined by a
    // colon, for example "skills.bolt:100". The context entities are handed on with the request,
    // since a skill may take its caster's factor from them.
    static std::string Narrative(const EntityPtr& skill, std::vector<EntityPtr> context = {}) {
        GetDescriptionEvent e(DescriptionTypes::NARRATIVE, std::move(context));
        skill->SendEvent(e);
        // The empty check comes first because the parameters are read from the first result.
        // "none" therefore covers both an unanswered request and an answer without parameters.
        if (e.Result.empty() || !e.Result[0].Parameters) return "none";
        // std::get throws when the parameter holds another type, so a damage description has to
        // supply a whole number as int64_t.
        return *e.Result[0].TranslationKey + ":" + std::to_string(std::get<int64_t>((*e.Result[0].Parameters)[0]));
    }
};

TEST_F(DamageKindsTest, SimpleKindScalesACopyByTheCastersBonusAndNamesTheChain) {
    EntityPtr caster = Unit("caster");
    SetBonusFactor(caster, 1.5f);
    EntityPtr target = Unit("target");
    EntityPtr skill = SimpleSkill("bolt", caster, Record({Fire(100.0f)}));
    Apply(skill, caster, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages, std::vector<DamageTypeFloatTuple>{Fire(150.0f)});
    EXPECT_EQ(hits[0].Sources, (Names{"caster", "bolt"}));
    // The bonus went into a copy: the skill still holds 100. Scaling the stored record would
    // compound with every use, 150 and then 225.
    EXPECT_EQ(skill->Get<DamageDataComponent>()->DamageData.Damages[0].Value, 100.0f);
    // With no context the description shows the plain record value, although the caster has a
    // factor of 1.5.
    EXPECT_EQ(Narrative(skill), "skills.bolt:100");

    // Without a NARRATIVE entry: logged, and the request stays open for later handlers.
    skill->Get<DescriptionComponent>()->Descriptions.clear();
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    EXPECT_TRUE(request.Result.empty());
    EXPECT_FALSE(request.IsCanceled);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bolt"), std::string::npos);
}

TEST_F(DamageKindsTest, WithoutCasterTheFirstOfTheChainCastsAndAnEmptyChainUsesFactorOne) {
    EntityPtr caster = Unit("caster");
    SetBonusFactor(caster, 2.0f);
    AffectionBuff(caster, "out", false);
    EntityPtr tick = OstrumEcs::Ecs::CreateEntity(std::string("tick"));
    EntityPtr target = Unit("target");
    EntityPtr skill = SimpleSkill("bolt", nullptr, Record({Fire(10.0f)}));
    // With no caster passed in, the first source takes that role. Its factor 2 turns 10 into 20
    // and its outgoing buff runs, while the tick stays in the chain between it and the skill.
    skill->Get<SourceComponent>()->Sources = {caster, tick};
    Apply(skill, nullptr, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 20.0f);
    EXPECT_EQ(hits[0].Sources, (Names{"caster", "tick", "bolt"}));
    ASSERT_EQ(affects.size(), 1u);
    EXPECT_EQ(affects[0].Buff, "out");

    // An empty chain leaves nobody to act as caster, so the factor is 1 and the chain of the hit
    // holds the skill alone.
    skill->Get<SourceComponent>()->Sources.clear();
    hits.clear();
    Apply(skill, nullptr, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 10.0f);
    EXPECT_EQ(hits[0].Sources, (Names{"bolt"}));
    EXPECT_EQ(affects.size(), 1u); // no caster, no outgoing buffs
}

TEST_F(DamageKindsTest, OutgoingThenIncomingBuffsRewriteTheOneRecordThatIsDealt) {
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target");
    AffectionBuff(caster, "double-out", false);
    // Added before "double-in" but with the higher order, 5 against 1. The expected sequence
    // therefore follows the order value and not the order of adding.
    AffectionBuff(target, "in-late", true, 5);
    AffectionBuff(target, "double-in", true, 1);
    EntityPtr skill = SimpleSkill("bolt", caster, Record({Fire(10.0f)}));
    Apply(skill, caster, target);
    ASSERT_EQ(affects.size(), 3u);
    EXPECT_EQ(affects[0].Buff, "double-out");
    EXPECT_EQ(affects[1].Buff, "double-in");
    // The entry holds the value as the buff received it: 10 was doubled on the way out to 20, and
    // this buff then doubles it to the 40 that lands.
    EXPECT_EQ(affects[1].Damages[0].Value, 20.0f);
    EXPECT_EQ(affects[2].Buff, "in-late");
    EXPECT_EQ(affects[2].Sources, (Names{"caster", "bolt"}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 40.0f);
    // Buffs change the record in place, so the record seen by the first buff must be the very one
    // that is dealt. A copy made in between would lose later changes.
    EXPECT_EQ(hits[0].Record, affects[0].Record);
}

TEST_F(DamageKindsTest, LevelledKindDealsOneRecordAtEveryLevelWithTheFinishingBonusAdded) {
    Party(5, 0);
    EntityPtr caster = Unit("caster");
    SetBonusFactor(caster, 1.2f);
    EntityPtr target = Unit("target");
    EntityPtr skill = LevelSkill("strike", caster, Record({Fire(100.0f)}));
    // The record is not a per-level list: level 0 and level 9 must give the same 1.2 × 100 = 120.
    // The party is complete here, and no finishing component is attached yet.
    for (int level : {0, 9}) {
        skill->Get<LevelComponent>()->Level = level;
        Apply(skill, caster, target);
    }
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Damages, hits[1].Damages);
    EXPECT_FLOAT_EQ(hits[0].Damages[0].Value, 120.0f);

    // Two of five dead, MaxBonusFactor 1, power 1: B = 2/4.
    hits.clear();
    Finishing(skill, 1.0f, 1.0f);
    // The list of members is taken before two of them are marked dead, which makes the dead share
    // 2 / (5 − 1) = 0.5.
    auto members = OstrumEcs::Ecs::NodesOf<FinishingSkillSystem::PartyMemberNode>();
    members[0]->EntityPtr()->Add<DeadComponent>();
    members[1]->EntityPtr()->Add<DeadComponent>();
    Apply(skill, caster, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Damages[0].Value, 170.0f, 1e-3f); // (1.2 + 0.5) × 100, not 1.2 × 1.5
    // The first context entity has no bonus factor and is passed over; the caster's 1.2 gives 120.
    // The finishing bonus stays out of the text, or it would read 170. Without any context the
    // plain 100 is shown.
    EXPECT_EQ(Narrative(skill, {OstrumEcs::Ecs::CreateEntity(std::string("plain")), caster}), "skills.strike:120");
    EXPECT_EQ(Narrative(skill), "skills.strike:100");
}

TEST_F(DamageKindsTest, StackFactorByTheNamedBuffOrTheLatestTickBuffOfTheChain) {
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target");
    EntityPtr skill = LevelSkill("strike", caster, Record({Fire(10.0f)}));
    Stacks(skill, "buffs/mark", {1.0f, 1.5f, 2.0f});
    EntityPtr mark = PathBuff(target, "buffs/mark");
    struct Case {
        std::optional<int32_t> stacks;
        float expected;
    };
    // Five stacks run past the three factors and take the last, 10 × 2 = 20. Zero stacks and a
    // buff without a StackComponent both give factor 1, and one stack gives 1.5.
    for (const Case& c : {Case{5, 20.0f}, Case{0, 10.0f}, Case{std::nullopt, 10.0f}, Case{1, 15.0f}}) {
        // SetStacks adds a new component, so the one from the previous row has to go first. The
        // row without a count also needs it gone.
        mark->RemoveIfPresent<StackComponent>();
        if (c.stacks) SetStacks(mark, *c.stacks);
        hits.clear();
        Apply(skill, caster, target);
        ASSERT_EQ(hits.size(), 1u);
        // -1 in a failure message marks the row without a StackComponent.
        EXPECT_EQ(hits[0].Damages[0].Value, c.expected) << (c.stacks ? *c.stacks : -1);
    }

    // No path: the later tick buff of the chain counts.
    EntityPtr first = OstrumEcs::Ecs::CreateEntity(std::string("first-tick"));
    first->Add<BuffTicksComponent>();
    SetStacks(first, 2);
    EntityPtr later = OstrumEcs::Ecs::CreateEntity(std::string("later-tick"));
    later->Add<BuffTicksComponent>();
    SetStacks(later, 1);
    skill->Get<FactorPerBuffStacksComponent>()->BuffConfigPath.clear();
    // The order of the chain decides. "first-tick" with two stacks would give 2 and a hit of 20,
    // but "later-tick" comes after it and its single stack gives 1.5, hence 15.
    skill->Get<SourceComponent>()->Sources = {caster, first, later};
    hits.clear();
    Apply(skill, caster, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 15.0f);

    // An empty factor list is a record error: logged, no factor, the hit still lands.
    skill->Get<FactorPerBuffStacksComponent>()->FactorPerStack.clear();
    hits.clear();
    Apply(skill, caster, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 10.0f);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("strike"), std::string::npos);
}

TEST_F(DamageKindsTest, SpellPowerBranchBuildsAHealFromHeroPower) {
    EntityPtr caster = Unit("caster");
    auto power = OstrumEcs::NewComponent<HeroPowerStatComponent>();
    power->HeroPowerStat = 40;
    caster->AddComponent(power);
    EntityPtr target = Unit("target");
    // No damage record is attached, which leaves the spell power branch to build one: 40 × −1.25 =
    // −50 of type HEALTH. The negative sign makes it a heal.
    EntityPtr skill = Skill<SimpleDamageSkillLevelComponent>("light", caster);
    auto factor = OstrumEcs::NewComponent<SpellPowerFactorComponent>();
    factor->SpellPowerFactor = -1.25f;
    skill->AddComponent(factor);
    Apply(skill, caster, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages, std::vector<DamageTypeFloatTuple>{DamageTypeFloatTuple(DamageType::HEALTH, -50.0f)});
    EXPECT_EQ(Narrative(skill), "none"); // the record branch alone is described
}

TEST_F(DamageKindsTest, FinishingBonusTable) {
    struct Case {
        int total, dead;
        float maxBonus, power, expected;
    };
    // Four of five dead is a full share, 4/4, and reaches the maximum of 0.8, because the total is
    // reduced by one. Two dead give 2/4 × 0.8 = 0.4, and with power 2 the share becomes 0.25 and
    // the bonus 0.2. Parties of one or none would divide by zero or a negative number and must
    // give 0.
    for (const Case& c : {Case{5, 0, 0.8f, 1.0f, 0.0f}, Case{5, 4, 0.8f, 1.0f, 0.8f}, Case{5, 2, 0.8f, 1.0f, 0.4f},
                          Case{5, 2, 0.8f, 2.0f, 0.2f}, Case{1, 0, 0.8f, 1.0f, 0.0f}, Case{1, 1, 0.8f, 1.0f, 0.0f},
                          Case{0, 0, 0.8f, 1.0f, 0.0f}}) {
        // The function counts the party members that exist, so members left from an earlier row
        // would change the share. The reset also clears what the fixture set up, which is why
        // SetUp runs again.
        TestSupport::ResetGameState();
        SetUp();
        Party(c.total, c.dead);
        const float bonus = FinishingSkillSystem::GetPartyAliveDamageBonus(c.power, c.maxBonus);
        EXPECT_TRUE(std::isfinite(bonus));
        EXPECT_NEAR(bonus, c.expected, 1e-5f) << c.total << " " << c.dead << " " << c.power;
    }
    // Everyone alive with a negative power: 0 to that power is no number; it counts 0, logged.
    Party(3, 0);
    // The last row of the table had no members, so the three just added are the whole party.
    // Clearing the errors makes the count below cover this one call.
    errors.clear();
    EXPECT_EQ(FinishingSkillSystem::GetPartyAliveDamageBonus(-1.0f, 0.8f), 0.0f);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DamageKindsTest, PercentAndFromHealthEntries) {
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target", 500.0f, 2000.0f);
    EntityPtr skill = PercentSkill(caster);
    // The pointer is kept so that the record can be swapped on the same skill further down.
    auto* data = skill->Get<LevelableDamageDataComponent>();
    Apply(skill, caster, target);
    skill->Get<PercentDamageSkillLevelComponent>()->IsFromTotal = false;
    Apply(skill, caster, Unit("second", 500.0f, 2000.0f));
    ASSERT_EQ(hits.size(), 2u);
    // 10 per cent of the maximum 2000 is 200; with the flag off, 10 per cent of the current 500 is
    // 50. Each use has a fresh target, so the first hit cannot lower the health the second one
    // reads.
    EXPECT_EQ(hits[0].Damages[0].Value, 200.0f);
    EXPECT_EQ(hits[1].Damages[0].Value, 50.0f);

    hits.clear();
    SetBonusFactor(caster, 1.5f);
    EntityPtr big = Unit("big", 1000.0f, 1000.0f);
    data->DamageData = Record({Fire(10.0f), DamageTypeFloatTuple(DamageType::PURE, 5.0f)});
    skill->Get<PercentDamageSkillLevelComponent>()->IsFromTotal = true;
    Apply(skill, caster, big);
    ASSERT_EQ(hits.size(), 1u);
    // Each entry is its own share of the 1000 maximum health, scaled by 1.5: 10 per cent gives 150
    // and 5 per cent gives 75.
    EXPECT_EQ(hits[0].Damages[0].Value, 150.0f);
    EXPECT_EQ(hits[0].Damages[1].Value, 75.0f);
    // The exact product is 22.5, and the description carries the whole number 22.
    EXPECT_EQ(Narrative(skill), "skills.share:22"); // 1.5 × 15 from the owning unit

    // No health: nothing dealt.
    hits.clear();
    EntityPtr ghost = Unit("ghost");
    // A share of health needs a HealthComponent on the target. Without one there is no hit at all,
    // which differs from a hit of 0.
    ghost->Remove<HealthComponent>();
    Apply(skill, caster, ghost);
    EXPECT_TRUE(hits.empty());

    struct Case {
        float current, max, percent;
        bool lost;
        float expected;
    };
    // A new caster without a bonus factor keeps the 1.5 set above out of the table below.
    EntityPtr plain = Unit("plain-caster");
    EntityPtr fromHealth = Skill<DamageFromHealthSkillComponent>("drain", plain);
    fromHealth->Get<DamageFromHealthSkillComponent>()->DamageType = DamageType::FIRE;
    // Lost health is the maximum less the current: (1000 − 300) × 0.15 = 105. A target at full
    // health has lost nothing, yet a hit of 0 is still dealt. From current health, 100 × 0.333 =
    // 33.3 lands as 33.
    for (const Case& c : {Case{300, 1000, 0.15f, true, 105}, Case{1000, 1000, 0.15f, true, 0},
                          Case{100, 1000, 0.333f, false, 33}}) {
        hits.clear();
        EntityPtr victim = Unit("victim", c.current, c.max);
        fromHealth->Get<DamageFromHealthSkillComponent>()->DamagePercent = c.percent;
        fromHealth->Get<DamageFromHealthSkillComponent>()->IsFromLostHealth = c.lost;
        Apply(fromHealth, plain, victim);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].Damages[0].Value, c.expected);
        OstrumEcs::Ecs::RemoveEntity(victim);
    }
    EXPECT_EQ(Narrative(fromHealth), "none");
}

TEST_F(DamageKindsTest, PercentStackFactorReadsOnlyTheNamedBuff) {
    EntityPtr caster = Unit("caster");
    EntityPtr target = Unit("target", 1000.0f, 1000.0f);
    EntityPtr skill = PercentSkill(caster);
    // The named buff is on nobody, while the chain holds a tick buff with one stack. Reading that
    // stack would give factor 3 and a hit of 300; the expected 100 is the plain 10 per cent of
    // 1000.
    Stacks(skill, "buffs/absent", {1.0f, 3.0f});
    EntityPtr tick = OstrumEcs::Ecs::CreateEntity(std::string("tick"));
    tick->Add<BuffTicksComponent>();
    SetStacks(tick, 1);
    skill->Get<SourceComponent>()->Sources = {caster, tick};
    Apply(skill, caster, target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages[0].Value, 100.0f);
}

class AreaKindsTest : public DamageKindsTest {};

TEST_F(AreaKindsTest, AreaKindHitsEveryActiveNonBossUnitWithItsOwnCopy) {
    EntityPtr caster = Unit("caster");
    EntityPtr ally = Unit("ally");
    EntityPtr boss = Unit("boss");
    boss->Add<BossComponent>();
    AffectionBuff(caster, "double-out", false);
    AffectionBuff(ally, "double-in", true);
    EntityPtr skill = Skill<SimpleAoeDamageSkillComponent>("nova", caster);
    auto data = OstrumEcs::NewComponent<DamageDataComponent>();
    data->DamageData = Record({Fire(10.0f)});
    skill->AddComponent(data);
    // Area kinds find their own targets, so none is passed. The caster is among the units hit, and
    // the boss is not.
    Apply(skill, caster, nullptr);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Target, "caster");
    EXPECT_EQ(hits[0].Damages[0].Value, 20.0f);
    EXPECT_EQ(hits[1].Target, "ally");
    EXPECT_EQ(hits[1].Damages[0].Value, 40.0f);
    // Separate records keep one target's incoming buffs off the others. The caster takes 20, and
    // the ally's own buff doubles its copy to 40.
    EXPECT_NE(hits[0].Record, hits[1].Record);
    EXPECT_TRUE(hits[0].Sources.empty());
    // Two entries for two targets show that the outgoing buff ran once, before the copies were
    // made, and not once per target. The third call would otherwise appear here.
    ASSERT_EQ(affects.size(), 2u);
    EXPECT_EQ(affects[0].Sources, (Names{"caster", "nova"}));

    GetDescriptionEvent target(DescriptionTypes::SKILL_TARGET);
    skill->SendEvent(target);
    ASSERT_EQ(target.Result.size(), 1u);
    EXPECT_EQ(*target.Result[0].TranslationKey, "description.targets.all");
    // This target text is a bare key, so the parameters are absent rather than an empty list.
    EXPECT_FALSE(target.Result[0].Parameters.has_value());
    EXPECT_EQ(Narrative(skill), "skills.nova:10");
}

TEST_F(AreaKindsTest, LevelledAreaTakesFixedCastTargetsAndSkipsBossAndCaster) {
    EntityPtr caster = Unit("caster");
    EntityPtr a = Unit("a");
    EntityPtr b = Unit("b");
    EntityPtr boss = Unit("boss");
    boss->Add<BossComponent>();
    EntityPtr skill = Skill<SimpleAoeDamageSkillLevelComponent>("rain", caster);
    auto data = OstrumEcs::NewComponent<LevelableDamageDataComponent>();
    data->DamageData = Record({Fire(10.0f)});
    skill->AddComponent(data);
    skill->Add<CustomAoeComponent>()->TargetFiltersPath = "kinds/area-all";
    auto fixed = OstrumEcs::NewComponent<CastTargetDefinitionComponent>();
    // The fixed list takes the place of the filter search: "a" is not on it and is not hit. Being
    // listed does not override the other rules, so the boss and the caster are still left out. The
    // pointer is kept because the test empties this same list later.
    fixed->Targets = {b, boss, caster};
    skill->AddComponent(fixed);
    Apply(skill, caster, nullptr);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Target, "b");
    // Unlike the simple area kind, whose hits carry no sources, the levelled one names the caster
    // and the skill.
    EXPECT_EQ(hits[0].Sources, (Names{"caster", "rain"}));

    // Fixed but empty: nothing, even though the filters would find units.
    hits.clear();
    fixed->Targets.clear();
    Apply(skill, caster, nullptr);
    EXPECT_TRUE(hits.empty());

    // No fixed list, a filter path naming no record: logged, nothing hit.
    skill->Remove<CastTargetDefinitionComponent>();
    skill->Get<CustomAoeComponent>()->TargetFiltersPath = "kinds/no-such-filter";
    Apply(skill, caster, nullptr);
    EXPECT_TRUE(hits.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("rain"), std::string::npos);
}

TEST_F(AreaKindsTest, LevelledAreaFromItsRecordHitsItsCasterOnlyWithTheFlagAndLeavesNoFilterEntity) {
    EntityPtr caster = Unit("caster");
    Unit("ally");
    EntityPtr boss = Unit("boss");
    boss->Add<BossComponent>();
    EntityPtr skill = configs->CreateEntity("kinds/area-fire-self");
    skill->Get<SourceComponent>()->Sources = {caster};
    // Guards the record's own setting, since the first half of the test depends on the flag being
    // on.
    ASSERT_TRUE(skill->Get<SimpleAoeDamageSkillLevelComponent>()->IsAffectCaster);
    // Creating the cache storage before counting keeps it from being mistaken for a leftover
    // filter entity.
    OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    Apply(skill, caster, nullptr);
    // No frames are stepped first, so whatever the filter search creates must be gone by the time
    // the application returns.
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
    std::vector<std::string> targets;
    for (const Hit& h : hits) targets.push_back(h.Target);
    EXPECT_EQ(targets, (Names{"caster", "ally"}));

    hits.clear();
    skill->Get<SimpleAoeDamageSkillLevelComponent>()->IsAffectCaster = false;
    Apply(skill, caster, nullptr);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Target, "ally");
}

TEST_F(AreaKindsTest, AUnitKilledMidWalkIsReplacedAndEveryOtherUnitIsHitOnce) {
    EntityPtr caster = Unit("caster");
    EntityPtr weak = Unit("weak", 5.0f, 100.0f);
    EntityPtr last = Unit("last");
    auto field = OstrumEcs::NewComponent<BattleFieldComponent>();
    // One row of three columns: the caster at 0, "weak" at 1 and "last" at 2. The unit that dies
    // therefore has one neighbour already visited and one still to come.
    field->Units = HexGrid<EntityPtr>::Empty(3, 1, true, false);
    int column = 0;
    for (const EntityPtr& unit : {caster, weak, last}) {
        unit->Add<HexUnitComponent>();
        unit->Add<LivingComponent>();
        unit->Add<PartyMemberComponent>();
        field->Units->SetItem(column++, 0, unit);
    }
    OstrumEcs::Ecs::CreateEntity(std::string("BattleField"))->AddComponent(field);
    EntityPtr skill = Skill<SimpleAoeDamageSkillComponent>("nova", caster);
    auto data = OstrumEcs::NewComponent<DamageDataComponent>();
    // 10 damage against 5 health kills "weak" in the middle of the walk.
    data->DamageData = Record({DamageTypeFloatTuple(DamageType::PURE, 10.0f)});
    skill->AddComponent(data);
    Apply(skill, caster, nullptr);
    std::vector<std::string> targets;
    for (const Hit& h : hits) targets.push_back(h.Target);
    // The empty unit put in the freed cell must not turn up as a target, and "last" must be
    // neither skipped nor hit twice. Its health of 990 below confirms a single hit of 10.
    EXPECT_EQ(targets, (Names{"caster", "weak", "last"}));
    // Column 1 was the dead unit's cell. It is filled again at once, while the dead entity itself
    // goes on a later frame.
    const EntityPtr replacement = BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(replacement);
    EXPECT_NE(replacement, weak);
    EXPECT_TRUE(replacement->Has<EmptyUnitComponent>());
    EXPECT_EQ(last->Get<HealthComponent>()->CurrentHealth, 990.0f);
    Platform::Engine::StepFrames(4, 1.0f / 64.0f); // the dead unit's deferred removal
    EXPECT_FALSE(weak->IsRegistered());
}

} // namespace
} // namespace KindsTest
