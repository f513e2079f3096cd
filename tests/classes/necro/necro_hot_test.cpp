/*
 * Checks the timing, strength and source chains of the Necro's heal over time. A buff made from a
 * fixture record is applied to an ally with the caster in its chain, game time is advanced in
 * fixed frames, and the recorder's list of dealt hits is compared with the expected ticks. Time
 * moves just through the stepping helpers, so a test must apply the buff, step past the due time
 * and then read the list. Further tests cover the shared tick skill, removal of uncached tick
 * entities and incomplete records.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/hit_modifier_components.h"
#include "buffs/bonus_duration_component.h"
#include "buffs/buffs_utils.h"
#include "classes/necro/necro_hot_buff_logic_system.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/ecs.h"
#include "platform/time.h"
#include "tests/classes/necro/necro_fixture.h"

namespace NecroTest {
namespace {

using namespace Brevane;

// Adds a caster of power 100 to the class fixture. With the plain record each of its ticks heals
// 50, which the list stores as -50.
class NecroHotTest : public NecroFixture {
protected:
    void SetUp() override {
        NecroFixture::SetUp();
        necro = Hero("necro", 100);
    }
    // Seconds are rounded to a whole number of frames, so a step can end up to half a frame away
    // from the time asked for.
    static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / PriestTest::FRAME))); }
    // Game times of the ticks dealt to the unit since `start`.
    std::vector<float> TickTimes(const std::string& unit, float start) const {
        std::vector<float> out;
        for (const Dealt& d : DealtTo(unit)) out.push_back(d.GameTime - start);
        return out;
    }
    // Tick i, counted from zero, is due at period x (i + 1). Ticks are dealt on frames, so one may
    // come up to a frame late but not early, with a millisecond allowed for float error. The size
    // assertion leaves this helper before the loop, but the calling test carries on.
    static void ExpectTimes(const std::vector<float>& times, float period, size_t count) {
        ASSERT_EQ(times.size(), count);
        for (size_t i = 0; i < times.size(); ++i) {
            const float due = period * static_cast<float>(i + 1);
            EXPECT_GE(times[i], due - 1e-3f) << "tick " << i;
            EXPECT_LT(times[i], due + PriestTest::FRAME + 1e-3f) << "tick " << i;
        }
    }

    EntityPtr necro;
};

TEST_F(NecroHotTest, PeriodIsTheSharedOneOfTheHealOverTime) {
    struct Case {
        float duration;
        int32_t count;
        float period;
        std::optional<float> expected;
    };
    // The expected values fit a duration shortened by 0.15 s: 9.85 / 5 = 1.97, and three whole
    // periods of 3 s in 9.85 / 3 = 3.2833. A duration of zero keeps the stored period of 2. No
    // period results when 1 s cannot hold a period of 2, when duration, count and period are all
    // zero, or when 0.1 s is shorter than the 0.15 s taken off.
    const std::vector<Case> cases = {
        {10.0f, 5, 2.0f, 1.97f},       {10.0f, 0, 3.0f, 3.2833f},   {0.0f, 4, 2.0f, 2.0f},
        {1.0f, 0, 2.0f, std::nullopt}, {0.0f, 0, 0.0f, std::nullopt}, {0.1f, 2, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        BuffTicksComponent ticks;
        ticks.TicksCount = c.count;
        ticks.TicksPeriod = c.period;
        DurationComponent duration;
        duration.Duration = c.duration;
        const std::optional<float> period = Logic::NecroHotBuffLogicSystem::GetPeriod(duration, ticks);
        ASSERT_EQ(period.has_value(), c.expected.has_value()) << c.duration << " " << c.count << " " << c.period;
        if (period) EXPECT_NEAR(*period, *c.expected, 1e-4f);
    }
}

// None at the apply; 10 s over 5 ticks at 1.97 … 9.85 s; 10 s by periods of 3 gives three at
// 3.2833 s; a buff without end ticks every period until it is ended.
TEST_F(NecroHotTest, TicksFallOnePeriodApartFromOnePeriodAfterTheApply) {
    struct Case {
        const char* path;
        float period;
        size_t count;
    };
    for (const Case& c : {Case{"hot", 1.97f, 5}, Case{"hot-three", 9.85f / 3.0f, 3}, Case{"hot-endless", 2.0f, 10}}) {
        SCOPED_TRACE(c.path);
        // The cases share one battle and one list of hits, so the list is emptied and each case
        // gets an ally of its own.
        dealt.clear();
        EntityPtr ally = Member(std::string("ally-") + c.path, 100.0f);
        const float start = Platform::Time::GameTime();
        Use(c.path, ally, {necro});
        StepSeconds(c.period - 0.05f);
        EXPECT_TRUE(dealt.empty()) << "none at the apply nor before one period";
        // Together with the step above this makes 20.5 s. The endless buff then has its tenth tick
        // at 20 s and its eleventh still ahead at 22 s.
        StepSeconds(20.5f - c.period + 0.05f);
        ExpectTimes(TickTimes(PriestTest::NameOf(ally), start), c.period, c.count);
        for (const Dealt& d : dealt) {
            EXPECT_EQ(d.Damages.at(0).Value, -50.0f);
            EXPECT_FALSE(d.IsCrit);
            EXPECT_EQ(d.Sources, (std::vector<std::string>{"necro", "tick"}));
        }
        // This is what stops the endless buff. The next five seconds would otherwise hold its
        // ticks at 22 s and 24 s.
        BuffsUtils::EndBuff(ally, c.path, false);
        const size_t before = dealt.size();
        StepSeconds(5.0f);
        EXPECT_EQ(dealt.size(), before);
    }
}

// The caster's duration bonus lengthens the buff and so the period; a duration written into the
// buff before it is applied is the one the period comes from.
TEST_F(NecroHotTest, ABonusOrAWrittenDurationSetsThePeriod) {
    EntityPtr ally = Member("ally", 100.0f);
    // The bonus has to be on the caster before the buff is applied. The buff keeps its five ticks
    // and spreads them over 15 s instead of 10: 14.85 / 5 = 2.97 s apart.
    necro->AddComponent(std::make_shared<BonusDurationComponent>())->DurationDelta = 5.0f;
    float start = Platform::Time::GameTime();
    Use("hot", ally, {necro});
    StepSeconds(16.0f);
    ExpectTimes(TickTimes("ally", start), 14.85f / 5.0f, 5);

    necro->Remove<BonusDurationComponent>();
    dealt.clear();
    // Built by hand so that the duration can be written before the use event goes out. Five ticks
    // in 5 s give 4.85 / 5 = 0.97 s between them.
    EntityPtr buff = configs->CreateEntity("hot");
    buff->Get<SourceComponent>()->Sources = {necro};
    buff->Get<DurationComponent>()->Duration = 5.0f;
    start = Platform::Time::GameTime();
    buff->SendEvent(UseBuffEvent(ally, std::nullopt));
    StepSeconds(6.0f);
    ExpectTimes(TickTimes("ally", start), 4.85f / 5.0f, 5);
}

TEST_F(NecroHotTest, ATickRollsTheCastersCriticalChance) {
    auto crit = OstrumEcs::NewComponent<CritComponent>();
    crit->CritChance = 100.0f;
    // A certain critical with power 2 doubles the plain tick, from -50 to -100. The two seconds
    // stepped below hold just the first tick, due at 1.97 s.
    crit->CritPower = 2.0f;
    necro->AddComponent(crit);
    EntityPtr ally = Member("ally", 100.0f);
    Use("hot", ally, {necro});
    StepSeconds(2.0f);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].Damages.at(0).Value, -100.0f);
    EXPECT_TRUE(dealt[0].IsCrit);
}

// A refused tick (the unit is dead) leaves the shared tick skill's chain as it was: the next
// passing tick is its own caster's, and no refused caster is kept.
TEST_F(NecroHotTest, ARefusedTickLeavesTheSharedTickChainUnchanged) {
    EntityPtr fallen = Member("fallen", 100.0f);
    fallen->Add<DeadComponent>();
    Use("hot", fallen, {necro});
    StepSeconds(4.5f); // two refused ticks
    EXPECT_TRUE(dealt.empty());
    // The cached entity is the one the ticks share, so a caster left in its chain would be carried
    // into the next tick of any other buff.
    const EntityPtr tick = OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate("tick");
    EXPECT_TRUE(tick->Get<SourceComponent>()->Sources.empty());

    // Power 300 tells the casters apart, since its tick heals 150 and the Necro's 50. The fallen
    // unit's third tick is due at 5.91 s and the ally's first at about 6.47 s, so a refused tick
    // again comes right before the passing one.
    EntityPtr other = Hero("other", 300);
    EntityPtr ally = Member("ally", 100.0f);
    Use("hot", ally, {other});
    StepSeconds(2.0f);
    ASSERT_EQ(DealtTo("ally").size(), 1u);
    EXPECT_EQ(DealtTo("ally")[0].Sources.front(), "other");
    EXPECT_EQ(DealtTo("ally")[0].Damages.at(0).Value, -150.0f);
    EXPECT_TRUE(tick->Get<SourceComponent>()->Sources.empty());
}

// Each tick of a record the cache does not keep makes its entity; it is removed after its use.
TEST_F(NecroHotTest, AHundredUncachedTicksLeaveNoEntityBehind) {
    EntityPtr ally = Member("ally", 100.0f);
    const EntityPtr buff = Use("hot-once", ally, {necro});
    // Counted with the ally and the buff already present, so any growth comes from the ticks that
    // follow.
    const size_t before = OstrumEcs::Ecs::EntitiesCount();
    StepSeconds(10.05f);
    BuffsUtils::EndBuff(ally, "hot-once", false);
    Step(4);
    EXPECT_EQ(dealt.size(), 100u);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
}

TEST_F(NecroHotTest, ARecordWithoutATickSkillOrAPeriodIsLoggedByNameAndNeverTicks) {
    EntityPtr ally = Member("ally", 100.0f);
    for (const char* path : {"hot-no-skill", "hot-no-period"}) {
        SCOPED_TRACE(path);
        errors.clear();
        Use(path, ally, {necro});
        StepSeconds(3.0f);
        EXPECT_TRUE(dealt.empty());
        // Exactly one error after three seconds means the fault is not reported again on later
        // frames.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        BuffsUtils::EndBuff(ally, path, false);
    }
}

} // namespace
} // namespace NecroTest
