// The buffs that step into a hit: hand-over, transfer, safe death and the burn.
#include <cmath>
#include <string>
#include <vector>

#include "tests/buffs/catalogue/hit_buffs_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;
using DT = DamageType;

// Sends hits straight to a single buff and reads back the entries it leaves, together with what
// the recorder saw leave by other ways: hand-overs, target queries and dealt damage. Affect raises
// the event on the buff alone, so the health a hit would cost is not taken; a unit loses health
// here through the burn's ticks. Target queries and aura answers are static fields of the
// recorder, so a test sets them before the hit that needs them, and TearDown clears them. The burn
// tests also step the frame clock, since a burn's share comes back over later seconds.
class HitBuffs : public HitBuffsFixture {};

TEST_F(HitBuffs, ReceiverHandsHitsOfItsTypeToTheBuffThatPlacedIt) {
    auto unit = LivingUnit("unit");
    // The aura is built by hand as a bare buff entity. It stands in the source chain behind the
    // caster, and that is where the receiver finds the buff to hand its hit to.
    auto aura = OstrumEcs::Ecs::CreateEntity(std::string("aura"));
    aura->Add<BuffComponent>();
    aura->Add<SourceComponent>();
    auto caster = LivingUnit("caster");
    auto buff = Buff("receiver-fire", {caster, aura});
    Join(buff, unit);

    // The first entry decides: a STORM-first hit is not handed on.
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::STORM, 5}, {DT::FIRE, 10}})->Damages), "STORM:5,FIRE:10");
    EXPECT_TRUE(handedOver.empty());

    // Nobody answers: the hit stays as it was.
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::FIRE, 10}, {DT::STORM, 5}})->Damages), "FIRE:10,STORM:5");
    // The whole hit goes over, the STORM entry included, once its first entry is FIRE. The
    // recorder notes the entries before it puts in an answer, so this text shows what was offered,
    // not what came back.
    EXPECT_EQ(handedOver, std::vector<std::string>{"FIRE:10,STORM:5"});

    // The aura absorbs part and answers one entry: that is the whole hit now.
    HitsRecorder::auraAnswer = std::vector<DamageTypeFloatTuple>{{DT::FIRE, 3}};
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::FIRE, 10}, {DT::STORM, 5}})->Damages), "FIRE:3");

    // Empty hits, and a chain without a buff, are left alone.
    EXPECT_TRUE(Affect(buff, {})->Damages.empty());
    // auraAnswer is still set at this point, so a hand-over would come back as FIRE:3. FIRE:10
    // shows that a chain holding just a caster asks nobody.
    auto orphan = Buff("receiver-fire", {caster});
    Join(orphan, LivingUnit("other"));
    EXPECT_EQ(EntriesText(Affect(orphan, {{DT::FIRE, 10}})->Damages), "FIRE:10");
    // Two hand-overs in total: the unanswered hit and the absorbed one. The STORM-first hit, the
    // empty hit and the orphan's hit added none.
    EXPECT_EQ(handedOver.size(), 2u);
}

TEST_F(HitBuffs, TransferCopiesTheSumAsPureOntoTheChosenUnit) {
    struct Case {
        const char* record;
        std::vector<DamageTypeFloatTuple> hit;
        const char* sent; // nullptr: nothing sent
    };
    // The entries are summed, scaled by the record's factor and sent as one PURE entry: -40 + 10 =
    // -30, halved to -15. A factor of 0 still sends a hit, PURE:0, which differs from the nullptr
    // case where nothing is dealt.
    const std::vector<Case> cases = {
        {"transfer-health", {{DT::HEALTH, -40}}, "PURE:-20"},
        {"transfer-health", {{DT::HEALTH, -40}, {DT::FIRE, 10}}, "PURE:-15"},
        {"transfer-health", {{DT::FIRE, 10}, {DT::HEALTH, -40}}, nullptr}, // the first entry decides
        {"transfer-storm-zero", {{DT::STORM, 30}}, "PURE:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        dealt.clear();
        auto owner = LivingUnit("owner");
        auto ally = LivingUnit("ally", 50.0f);
        // The ally starts at 10 of 50, so it has room for the health that a negative PURE amount
        // gives.
        ally->Get<HealthComponent>()->CurrentHealth = 10.0f;
        HitsRecorder::queryAnswer = ally;
        auto caster = LivingUnit("caster");
        auto buff = Buff(c.record, {caster});
        Join(buff, owner);
        auto hit = Affect(buff, c.hit);
        EXPECT_EQ(EntriesText(hit->Damages), EntriesText(c.hit)) << "the owner's hit is not changed";
        if (!c.sent) {
            EXPECT_TRUE(dealt.empty());
            continue;
        }
        ASSERT_EQ(dealt.size(), 1u);
        EXPECT_EQ(dealt[0].Unit, "ally");
        EXPECT_EQ(dealt[0].Entries, c.sent);
        // The copy carries the buff's own source chain, so it counts as the caster's; the buff
        // does not add itself.
        EXPECT_EQ(dealt[0].Sources, std::vector<EntityPtr>{caster});
    }
}

TEST_F(HitBuffs, TransferRemovesAFilterEntityTheCacheDidNotKeep) {
    auto owner = LivingUnit("owner");
    HitsRecorder::queryAnswer = LivingUnit("ally");
    auto buff = Buff("transfer-health", {LivingUnit("caster")});
    Join(buff, owner);
    Affect(buff, {{DT::HEALTH, -40}});
    Affect(buff, {{DT::HEALTH, -40}});
    // Two hits make two queries, each with a filter entity of its own. The recorder holds pointers
    // to both, so the first cannot be freed and its address reused, which keeps the comparison
    // below meaningful.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_NE(filters[0], filters[1]);
    // Being unregistered is the sign of removal: the pointer held by the recorder keeps the object
    // alive, but the registry has let it go.
    EXPECT_FALSE(filters[0]->IsRegistered());
    EXPECT_FALSE(filters[1]->IsRegistered());
}

TEST_F(HitBuffs, TransferWithoutSourceUnitTargetOrFilterSendsNothing) {
    auto owner = LivingUnit("owner");
    auto noSource = Buff("transfer-health", {});
    Join(noSource, owner);
    // An ally is ready to be answered, so the missing source is what stops this transfer and not
    // an empty query.
    HitsRecorder::queryAnswer = LivingUnit("ally");
    Affect(noSource, {{DT::HEALTH, -40}});
    EXPECT_TRUE(filters.empty()) << "no query without the unit that placed the buff";

    auto noTarget = Buff("transfer-health", {LivingUnit("caster")});
    Join(noTarget, LivingUnit("owner2"));
    // Now the buff has its caster, but the query comes back with no results, so there is nobody to
    // send the copy to.
    HitsRecorder::queryAnswer = nullptr;
    Affect(noTarget, {{DT::HEALTH, -40}});

    auto missing = Buff("transfer-missing-filter", {LivingUnit("caster2")});
    Join(missing, LivingUnit("owner3"));
    EXPECT_EQ(EntriesText(Affect(missing, {{DT::STORM, 40}})->Damages), "STORM:40");
    // Checked once for the three buffs above, as dealt is not cleared between them.
    EXPECT_TRUE(dealt.empty());
    EXPECT_FALSE(errors.empty()) << "a filter without a record is logged";
}

TEST_F(HitBuffs, SafeDeathTurnsTheFirstLethalHitIntoAZeroHealAndEnds) {
    struct Case {
        std::vector<DamageTypeFloatTuple> hit;
        bool fires;
    };
    // The entries are summed and compared with the unit's 100 health, and reaching it exactly is
    // lethal. 60 + 50 = 110 fires though neither entry would kill alone; 150 - 60 = 90 does not,
    // because the heal in the same hit counts.
    const std::vector<Case> cases = {
        {{{DT::FIRE, 100}}, true},
        {{{DT::STORM, 60}, {DT::EARTH, 50}}, true},
        {{{DT::FIRE, 99.9f}}, false},
        {{{DT::FIRE, 150}, {DT::HEALTH, -60}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EntriesText(c.hit));
        auto unit = LivingUnit("unit");
        auto buff = Buff("safe-death");
        Join(buff, unit);
        auto hit = Affect(buff, c.hit);
        if (c.fires) {
            EXPECT_EQ(EntriesText(hit->Damages), "HEALTH:0");
            // Leaving its buff group is how the spent buff shows. The 500 sent to it afterwards is
            // far above the unit's health and still passes unchanged.
            EXPECT_FALSE(buff->Has<BuffGroupComponent>()) << "spent";
            EXPECT_EQ(EntriesText(Affect(buff, {{DT::FIRE, 500}})->Damages), "FIRE:500") << "the next one passes";
        } else {
            EXPECT_EQ(EntriesText(hit->Damages), EntriesText(c.hit));
            EXPECT_TRUE(buff->Has<BuffGroupComponent>());
        }
    }
}

TEST_F(HitBuffs, SafeDeathOnAnOwnerWithoutHealthIsSkipped) {
    auto buff = Buff("safe-death");
    // This unit comes from Unit and not LivingUnit, so it has no HealthComponent to compare the
    // 1000 with.
    Join(buff, Unit("no-health"));
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::FIRE, 1000}})->Damages), "FIRE:1000");
}

// The burn: the FIRE ticks dealt to one unit.
std::vector<DealtHit> TicksOf(const std::vector<DealtHit>& dealt, const std::string& unit) {
    std::vector<DealtHit> out;
    // Searching with rfind from position 0 is a prefix test: it keeps hits whose first entry is
    // FIRE. The order of arrival is kept, and the tests index into it.
    for (const auto& d : dealt)
        if (d.Unit == unit && d.Entries.rfind("FIRE:", 0) == 0) out.push_back(d);
    return out;
}
// The tolerance is a little over two frames of 1/64 s (0.031 s), so a tick landing just beside the
// second passes: 2.02 does, 1.95 does not. It suits the fixture's default frame, not the longer
// ones used further down.
bool OnWholeSecond(float t) { return std::fabs(t - std::round(t)) < 0.035f; }

TEST_F(HitBuffs, BurnTakesItsShareAndDealsItOnWholeSeconds) {
    auto unit = LivingUnit("unit");
    auto buff = Buff("burn");
    Join(buff, unit);
    Step(10); // a little past the start
    // A quarter of the hit, 20, is taken out and owed as five ticks of 4.
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::STORM, 80}})->Damages), "STORM:60");
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::FIRE, 30}, {DT::HEALTH, -50}})->Damages), "FIRE:30,HEALTH:-50")
        << "a net heal is not converted";
    // Seven seconds outlast the five ticks, so a sixth would be caught by the count below.
    Step(64 * 7);
    auto ticks = TicksOf(dealt, "unit");
    ASSERT_EQ(ticks.size(), 5u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].Entries, "FIRE:4");
        EXPECT_TRUE(OnWholeSecond(ticks[i].GameTime)) << ticks[i].GameTime;
        EXPECT_NEAR(ticks[i].GameTime, static_cast<float>(i + 1), 0.035f);
        // Ticks name the buff as their source, and the last check of this test passes the same
        // source to stand for a tick coming back.
        EXPECT_EQ(ticks[i].Sources, std::vector<EntityPtr>{buff});
    }
    // Five ticks of 4 take 20 from 100. The STORM:60 left in the hit is not dealt by Affect, so it
    // does not show here.
    EXPECT_FLOAT_EQ(unit->Get<HealthComponent>()->CurrentHealth, 80);
    // Its own ticks are not burnt again.
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::FIRE, 4}}, {buff})->Damages), "FIRE:4");
}

TEST_F(HitBuffs, BurnTicksHitsAndUnitsSideBySide) {
    auto a = LivingUnit("a");
    auto b = LivingUnit("b");
    auto burnA = Buff("burn");
    auto burnB = Buff("burn");
    Join(burnA, a);
    Join(burnB, b);
    Step(10);
    // A quarter over five ticks gives 80 -> 4, 40 -> 2 and 20 -> 1 per tick. A second hit on the
    // same buff runs as a burn of its own: it is neither merged with the first nor does it restart
    // it.
    Affect(burnA, {{DT::STORM, 80}});
    Affect(burnA, {{DT::STORM, 40}});
    Affect(burnB, {{DT::EARTH, 20}});
    Step(64 * 2);
    auto ticksA = TicksOf(dealt, "a");
    auto ticksB = TicksOf(dealt, "b");
    // 138 frames are about 2.16 s, so the seconds 1 and 2 have passed: two burns on a make four
    // ticks, one burn on b makes two.
    ASSERT_EQ(ticksA.size(), 4u);
    ASSERT_EQ(ticksB.size(), 2u);
    EXPECT_EQ(ticksA[0].Entries, "FIRE:4");
    EXPECT_EQ(ticksA[1].Entries, "FIRE:2");
    EXPECT_EQ(ticksA[0].Frame, ticksA[1].Frame);
    EXPECT_EQ(ticksA[0].Frame, ticksB[0].Frame) << "one instant for every buff of the kind";
    EXPECT_EQ(ticksB[0].Entries, "FIRE:1");

    // One of the two ends: its burn is lost, the other goes on; then the last one ends.
    End(burnA);
    // The clock goes from about 2.16 to 3.16 s and crosses second 3 once: b gains its third tick
    // while a stays at four.
    Step(64);
    EXPECT_EQ(TicksOf(dealt, "a").size(), 4u);
    EXPECT_EQ(TicksOf(dealt, "b").size(), 3u);
    End(burnB);
    Step(64 * 3);
    // b had two ticks still to come; ending the buff drops them.
    EXPECT_EQ(TicksOf(dealt, "b").size(), 3u);
}

TEST_F(HitBuffs, BurnWaitsThroughAPause) {
    auto unit = LivingUnit("unit");
    auto buff = Buff("burn");
    Join(buff, unit);
    Step(10);
    Affect(buff, {{DT::STORM, 80}});
    Step(64); // the first tick
    ASSERT_EQ(TicksOf(dealt, "unit").size(), 1u);
    // With a scale of 0 the frames go on but game time stands still, so these 192 frames bring no
    // tick. The scale has to be back at 1 before the next step.
    Platform::Time::SetTimeScale(0.0f);
    Step(64 * 3);
    EXPECT_EQ(TicksOf(dealt, "unit").size(), 1u);
    Platform::Time::SetTimeScale(1.0f);
    // Game time resumes at about 1.16 s and reaches 2.16 s, crossing one whole second. The ticks
    // missed during the pause are not made up in a burst.
    Step(64);
    auto ticks = TicksOf(dealt, "unit");
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_TRUE(OnWholeSecond(ticks[1].GameTime));
}

// A frame of game time long enough to step over the whole second still deals its tick.
TEST_F(HitBuffs, BurnDealsEveryTickWhateverTheFrameLength) {
    // With frames of 0.3 s the clock can go from 0.95 to 1.25 without coming near 1.0, so a tick
    // has to follow from crossing the second, not from being close to it.
    for (const float frame : {0.15f, 0.1f, 0.3f}) {
        SCOPED_TRACE(frame);
        // The units of the three rounds share one name, so the old ticks must go or TicksOf would
        // count them again.
        dealt.clear();
        auto unit = LivingUnit("unit");
        auto buff = Buff("burn");
        Join(buff, unit);
        Step(1, 0.05f); // started past a whole second
        Affect(buff, {{DT::STORM, 80}});
        // Rounded up to cover at least about seven seconds whatever the frame: 0.3 s gives 24
        // frames, or 7.2 s.
        Step(static_cast<int>(std::ceil(7.0f / frame)), frame);
        auto ticks = TicksOf(dealt, "unit");
        EXPECT_EQ(ticks.size(), 5u);
        End(buff);
    }
}

TEST_F(HitBuffs, BurnOfNoTicksConvertsNothing) {
    auto buff = Buff("burn-no-ticks");
    Join(buff, LivingUnit("unit"));
    // With no tick to pay the share back, the share is not taken either: the hit keeps its full 80
    // and an error is logged.
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::STORM, 80}})->Damages), "STORM:80");
    EXPECT_FALSE(errors.empty());
    Step(64 * 2);
    EXPECT_TRUE(TicksOf(dealt, "unit").empty());
}

} // namespace
} // namespace CatalogueTest
