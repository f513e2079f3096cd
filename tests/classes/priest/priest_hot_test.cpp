/*
 * Checks the priest's heal over time from its tick period to its end. A skill puts the buff on a
 * unit, the duration is divided into ticks, and on a tick a cached skill common to these buffs
 * does the healing, which the fixture records in dealt. Tests move time forward by stepping
 * frames, so a result depends on how far they step past a tick's due time. Perks let the buff jump
 * to an injured member, raise armor or bring another buff.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/armor_component.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_hot_buff_logic_system.h"
#include "classes/priest/priest_hot_skills.h"
#include "classes/priest/priest_perk_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "tests/classes/priest/priest_fixture.h"
#include "presentation/description_events.h"

namespace PriestTest {
namespace {

using namespace Brevane;
using Strings = std::vector<std::string>;

class PriestHotTest : public PriestFixture {
protected:
    void SetUp() override {
        PriestFixture::SetUp();
        hero = Hero("priest", 100);
    }
    // The time scale is global and one test sets it to zero. Resetting it here works even when a
    // failed ASSERT leaves the test early.
    void TearDown() override {
        Platform::Time::SetTimeScale(1.0f);
        PriestFixture::TearDown();
    }
    // A party member the heal over time may jump to.
    static EntityPtr Ally(const std::string& name, float current = 1000.0f) {
        EntityPtr unit = Member(name, current);
        unit->Add<AggroComponent>();
        auto armor = OstrumEcs::NewComponent<ArmorComponent>();
        unit->AddComponent(armor);
        return unit;
    }
    // The hero's heal-over-time skill putting the buff of `buffPath` on the target.
    EntityPtr HotSkill(const EntityPtr& caster, const std::string& buffPath = "hot") {
        EntityPtr skill = configs->CreateEntity("hot-skill");
        skill->Name = "hot-skill";
        skill->Get<PriestHotSkillComponent>()->BuffConfigPath = buffPath;
        skill->Get<SourceComponent>()->Sources = {caster};
        skill->AddComponent(caster->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
    static std::vector<EntityPtr> BuffsOf(const EntityPtr& unit, const std::string& path) {
        std::vector<EntityPtr> out;
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit))
            if (buff->ConfigPath == path) out.push_back(buff);
        return out;
    }
    static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }
    static float Armor(const EntityPtr& unit) { return unit->Get<ArmorComponent>()->ArmorPercent; }
    void GiveArmorPerk(float bonus) {
        armorPerk = Perk<HotArmorPerkBuffComponent>(hero, [bonus](auto& p) { p.ArmorPercentBonus = bonus; });
    }

    EntityPtr hero;
    EntityPtr armorPerk;
};

// A fixed 0.15 seconds is held back from the duration: 10 becomes 9.85, and five ticks give a
// period of 1.97. With a count of 0, the count is the whole periods in the full duration: 10 / 3
// gives 3, so the period is 9.85 / 3. With no duration the record's own period is kept, and where
// no tick fits or no period is known there is no result.
TEST_F(PriestHotTest, PeriodSharesTheDurationLessAFractionAmongTheTicks) {
    struct Case {
        float duration;
        int32_t count;
        float period;
        std::optional<float> expected;
    };
    const std::vector<Case> cases = {
        {10.0f, 5, 2.0f, 1.97f},    {10.0f, 0, 2.0f, 1.97f}, {10.0f, 0, 3.0f, 9.85f / 3.0f}, {0.0f, 4, 2.0f, 2.0f},
        {1.0f, 0, 2.0f, std::nullopt}, // shorter than one period
        {0.1f, 2, 1.0f, std::nullopt}, // shorter than the fraction
        {0.0f, 0, 0.0f, std::nullopt}, // no end and no period
        {5.0f, 0, 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        BuffTicksComponent ticks;
        ticks.TicksCount = c.count;
        ticks.TicksPeriod = c.period;
        DurationComponent duration;
        duration.Duration = c.duration;
        const std::optional<float> period = Logic::PriestHotBuffLogicSystem::GetPeriod(ticks, duration);
        // Has to stop the test on a mismatch, because the next line reads c.expected whenever
        // there is a period.
        ASSERT_EQ(period.has_value(), c.expected.has_value()) << c.duration << " " << c.count << " " << c.period;
        if (period) EXPECT_NEAR(*period, *c.expected, 1e-4f);
    }
}

// Each tick falls on the first frame at or after its time from the buff's start (1.97, 3.94 …
// 9.85 s), so the rounding of the frames does not add up and the fifth still lands before the end.
TEST_F(PriestHotTest, FiveTicksHealOnTheirTimesFromTheStartAtEveryFrameRate) {
    // At 30 frames a second the first tick, due at 1.97, falls on frame 60 at 2.0. Counting the
    // next period from there, and so on, would put the fifth tick at 10.0, the very end of the
    // buff; counted from the start it is due at 9.85 and falls on frame 296, about 9.87.
    for (const float fps : {30.0f, 64.0f}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        const float frame = 1.0f / fps;
        dealt.clear();
        EntityPtr ally = Ally("ally", 100.0f);
        const float start = Platform::Time::GameTime();
        Apply(HotSkill(hero), hero, ally);
        ASSERT_EQ(BuffsOf(ally, "hot").size(), 1u);
        Platform::Engine::StepFrames(static_cast<int>(std::lround(1.9f * fps)), frame);
        EXPECT_TRUE(dealt.empty()) << "none at the start";
        Platform::Engine::StepFrames(static_cast<int>(std::lround(8.6f * fps)), frame);
        ASSERT_EQ(dealt.size(), 5u);
        for (size_t i = 0; i < dealt.size(); ++i) {
            const float due = 1.97f * static_cast<float>(i + 1);
            EXPECT_GE(dealt[i].GameTime - start, due - 1e-3f) << "tick " << i;
            EXPECT_LT(dealt[i].GameTime - start, due + frame + 1e-3f) << "tick " << i;
            EXPECT_EQ(dealt[i].Damages[0].Value, -50.0f);
            EXPECT_EQ(dealt[i].Sources.front(), "priest");
        }
        EXPECT_TRUE(BuffsOf(ally, "hot").empty());
        Platform::Engine::StepFrames(static_cast<int>(3.0f * fps), frame);
        EXPECT_EQ(dealt.size(), 5u);
    }
}

TEST_F(PriestHotTest, NoTickAtTimeScaleZeroAndEndlessHotTicksUntilEnded) {
    EntityPtr ally = Ally("ally", 100.0f);
    Platform::Time::SetTimeScale(0.0f);
    Apply(HotSkill(hero), hero, ally);
    StepSeconds(30.0f);
    EXPECT_TRUE(dealt.empty());
    Platform::Time::SetTimeScale(1.0f);
    // The paused hot is ended first, or its ticks would be counted with those of the endless one.
    BuffsUtils::EndBuff(ally, "hot", false);

    Apply(HotSkill(hero, "hot-endless"), hero, ally);
    // The extra tenth keeps the tick due at 30 seconds from being missed through rounding.
    StepSeconds(30.1f);
    EXPECT_EQ(dealt.size(), 30u);
    BuffsUtils::EndBuff(ally, "hot-endless", false);
    StepSeconds(3.0f);
    EXPECT_EQ(dealt.size(), 30u);
}

TEST_F(PriestHotTest, PeriodlessRecordIsLoggedAndNeverTicks) {
    EntityPtr ally = Ally("ally", 100.0f);
    Apply(HotSkill(hero, "hot-short"), hero, ally);
    StepSeconds(2.0f);
    EXPECT_TRUE(dealt.empty());
    // One error for two seconds of frames: the missing period is not logged again on each frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("hot-short"), std::string::npos) << errors[0];
}

TEST_F(PriestHotTest, FullHealthUnitHandsTheHotToTheMostInjuredMemberWithoutOne) {
    // dead has the least health but is dead, covered comes next but already has a hot, and low is
    // more injured than light, so low is the one to receive it.
    EntityPtr full = Ally("full");
    EntityPtr light = Ally("light", 900.0f);
    EntityPtr low = Ally("low", 500.0f);
    EntityPtr covered = Ally("covered", 200.0f);
    EntityPtr dead = Ally("dead", 100.0f);
    dead->Add<DeadComponent>();
    // A skill's own chain is emptied after each use: one skill per use.
    auto jumping = [this] {
        EntityPtr skill = HotSkill(hero);
        skill->Add<HotJumpBuffComponent>();
        return skill;
    };
    Apply(jumping(), hero, covered);
    Apply(jumping(), hero, full);
    const EntityPtr old = BuffsOf(full, "hot").front();

    // Just past the first tick at 1.97, which is where full health is noticed, and well before the
    // second at 3.94.
    StepSeconds(2.0f);
    EXPECT_TRUE(BuffsOf(full, "hot").empty());
    ASSERT_EQ(BuffsOf(low, "hot").size(), 1u);
    EXPECT_TRUE(DealtTo("full").empty());
    ASSERT_EQ(DealtTo("low").size(), 1u) << "the new unit is healed at once";
    EXPECT_EQ(DealtTo("low")[0].Sources, (Strings{"priest", "hot-skill", "hot-tick"}));
    const EntityPtr moved = BuffsOf(low, "hot").front();
    // The remaining time goes along: about 8 seconds are left, not a new 10.
    EXPECT_NEAR(moved->Get<DurationComponent>()->CurrentDuration, 10.0f - 2.0f, 2 * FRAME);
    EXPECT_EQ(Names(moved->Get<SourceComponent>()->Sources), (Strings{"priest", "hot-skill"}));
    EXPECT_FALSE(old->Has<BuffGroupComponent>());

    // With nobody injured left to take it, a full-health unit is ticked where it is.
    EntityPtr lone = Ally("lone");
    for (const EntityPtr& unit : {light, low, covered})
        unit->Get<HealthComponent>()->CurrentHealth = unit->Get<HealthComponent>()->MaxHealth;
    // Without hots these units would be open to a jump, so only their full health keeps the hot on
    // lone.
    BuffsUtils::EndBuff(low, "hot", false);
    BuffsUtils::EndBuff(covered, "hot", false);
    Apply(jumping(), hero, lone);
    dealt.clear();
    StepSeconds(2.0f);
    ASSERT_EQ(DealtTo("lone").size(), 1u);
    EXPECT_EQ(BuffsOf(lone, "hot").size(), 1u);
}

TEST_F(PriestHotTest, ArmorPerkRaisesArmorPerHotAndEachEndTakesBackWhatItGave) {
    EntityPtr ally = Ally("ally");
    EntityPtr foe = Unit("foe");
    foe->AddComponent(OstrumEcs::NewComponent<ArmorComponent>());
    GiveArmorPerk(10.0f);
    Apply(HotSkill(hero, "hot"), hero, ally);
    Apply(HotSkill(hero, "hot-other"), hero, ally);
    Apply(HotSkill(hero, "hot"), hero, foe);
    EXPECT_EQ(Armor(ally), 20.0f);
    EXPECT_EQ(Armor(foe), 0.0f) << "only party members";
    BuffsUtils::EndBuff(ally, "hot", false);
    EXPECT_EQ(Armor(ally), 10.0f);
    BuffsUtils::EndBuff(ally, "hot-other", false);
    EXPECT_EQ(Armor(ally), 0.0f);

    // A caster that loses the perk meanwhile still takes back what its heal gave; one that gains
    // it meanwhile takes nothing it never gave.
    Apply(HotSkill(hero, "hot"), hero, ally);
    armorPerk->Remove<BuffGroupComponent>();
    Apply(HotSkill(hero, "hot-other"), hero, ally);
    // Only the first hot gave armor; hot-other came while the hero had no perk. The amount has to
    // be remembered per hot, since the perk has changed by the time each ends: ending hot-other
    // with the perk back takes nothing, and ending hot without the perk takes back 10.
    EXPECT_EQ(Armor(ally), 10.0f);
    GiveArmorPerk(10.0f);
    BuffsUtils::EndBuff(ally, "hot-other", false);
    EXPECT_EQ(Armor(ally), 10.0f);
    armorPerk->Remove<BuffGroupComponent>();
    BuffsUtils::EndBuff(ally, "hot", false);
    EXPECT_EQ(Armor(ally), 0.0f);
}

TEST_F(PriestHotTest, AttackPerkBuffLastsAsLongAsTheHot) {
    EntityPtr ally = Ally("ally");
    EntityPtr skill = HotSkill(hero);
    auto perk = OstrumEcs::NewComponent<HotAttackPerkBuffComponent>();
    perk->BuffConfigPath = "plain-buff";
    skill->AddComponent(perk);
    Apply(skill, hero, ally);
    const auto given = BuffsOf(ally, "plain-buff");
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(Names(given[0]->Get<SourceComponent>()->Sources), (Strings{"priest", "hot-skill"}));
    // No frame passes before the check, so plain-buff goes because the hot ended, not because its
    // own time ran out.
    BuffsUtils::EndBuff(ally, "hot", false);
    EXPECT_TRUE(BuffsOf(ally, "plain-buff").empty());
}

TEST_F(PriestHotTest, SharedTickSkillKeepsItsChainWhateverTheGateDecides) {
    EntityPtr other = Hero("other", 300);
    EntityPtr fallen = Ally("fallen", 100.0f);
    fallen->Add<DeadComponent>();
    EntityPtr ally = Ally("ally", 100.0f);
    Apply(HotSkill(hero), hero, fallen);
    StepSeconds(4.5f); // two refused ticks
    EXPECT_TRUE(dealt.empty());
    // The one cached tick skill serves these hots, whoever cast them. A chain left over from a
    // refused tick would put priest in front of the next caster.
    const EntityPtr tick = OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("hot-tick");
    EXPECT_TRUE(tick->Get<SourceComponent>()->Sources.empty());

    Apply(HotSkill(other), other, ally);
    // The fallen unit's third tick, due at 5.91, comes shortly before ally's first at about 6.47,
    // so a chain left over from it would show.
    StepSeconds(2.0f);
    ASSERT_EQ(DealtTo("ally").size(), 1u);
    EXPECT_EQ(DealtTo("ally")[0].Sources.front(), "other") << "each tick is its own caster's";
    EXPECT_EQ(DealtTo("ally")[0].Damages[0].Value, -150.0f);
    EXPECT_TRUE(tick->Get<SourceComponent>()->Sources.empty());
}

TEST_F(PriestHotTest, NarrativeCountsEveryPeriodOfTheDuration) {
    EntityPtr skill = HotSkill(hero);
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.hot.narrative");
    ASSERT_TRUE(request.Result[0].Parameters);
    // Five ticks of 50 make 250; the second parameter is the duration in seconds.
    EXPECT_EQ(std::get<double>(request.Result[0].Parameters->at(0)), 250.0);
    EXPECT_EQ(std::get<double>(request.Result[0].Parameters->at(1)), 10.0);
}

} // namespace
} // namespace PriestTest
