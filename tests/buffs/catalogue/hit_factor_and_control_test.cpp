// Damage factors, the fixed order of the hit kinds on one buff, execution, stun, silence and AI speed.
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/damage_buffs.h"
#include "skills/unit_skill_components.h"
#include "tests/buffs/catalogue/hit_buffs_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;
using DT = DamageType;

// Checks how buffs scale a hit, in which order one buff applies its hit kinds, and how execution,
// stun, silence and AI speed act on the unit that holds them. The factor tests send a hit to the
// buff and read the entries it leaves. The execution tests change the unit's health instead and
// let the buff react through its link to that event. The control tests join and end overlapping
// buffs and read the unit's components after each change. Components and stack counts are put on a
// buff before it joins.
class HitFactors : public HitBuffsFixture {};

TEST_F(HitFactors, DamageFactorsScaleTheEntriesOfTheirTypes) {
    struct Case {
        const char* record;
        int stacks; // -1: no stack component
        std::vector<DamageTypeFloatTuple> hit;
        const char* expected;
    };
    // Factors add to the amount and leave other types alone: 40 FIRE plus a quarter is 50, 40
    // STORM less a half is 20. Heals scale by size, so -30 grows to -45.
    const std::vector<Case> cases = {
        {"damage-fire-quarter", -1, {{DT::FIRE, 40}, {DT::STORM, 10}}, "FIRE:50,STORM:10"},
        {"damage-storm-half", -1, {{DT::STORM, 40}, {DT::FIRE, 10}}, "STORM:20,FIRE:10"},
        {"damage-heal-half", -1, {{DT::HEALTH, -30}}, "HEALTH:-45"},
        {"damage-stacked", 5, {{DT::FIRE, 100}}, "FIRE:130"}, // the last factor serves 5 stacks
        {"damage-stacked", -1, {{DT::FIRE, 100}}, "FIRE:110"}, // index 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto buff = Buff(c.record);
        // -1 leaves the buff as its record made it, which is a different case from a count of 0.
        if (c.stacks >= 0) buff->AddComponentIfAbsent(OstrumEcs::NewComponent<StackComponent>())->Count = c.stacks;
        Join(buff, LivingUnit("unit"));
        EXPECT_EQ(EntriesText(Affect(buff, c.hit)->Damages), c.expected);
    }
}

TEST_F(HitFactors, TransferCopiesTheHitBeforeItsOwnFactorHalvesIt) {
    HitsRecorder::queryAnswer = LivingUnit("ally");
    auto buff = Buff("transfer-halving", {LivingUnit("caster")});
    Join(buff, LivingUnit("owner"));
    EXPECT_EQ(EntriesText(Affect(buff, {{DT::STORM, 40}})->Damages), "STORM:20");
    ASSERT_EQ(dealt.size(), 1u);
    // The copy holds the full 40 while the owner's hit is left with 20. Had the factor come first,
    // the ally would have been sent PURE:20.
    EXPECT_EQ(dealt[0].Entries, "PURE:40");
}

TEST_F(HitFactors, OneBuffRunsItsHitKindsInTheFixedOrder) {
    HitsRecorder::queryAnswer = LivingUnit("ally");
    auto aura = OstrumEcs::Ecs::CreateEntity(std::string("aura"));
    aura->Add<BuffComponent>();
    aura->Add<SourceComponent>();
    // A transfer that halves, carrying the burn, safe death and a hand-over besides.
    auto buff = Buff("transfer-halving", {LivingUnit("caster"), aura});
    // The burn is set by hand to a quarter over 5, filled in before the buff receives it.
    auto dot = OstrumEcs::NewComponent<DamageToDotBuffComponent>();
    dot->ConversionFactor = 0.25f;
    dot->Duration = 5;
    buff->AddComponent(dot);
    buff->Add<SafeDeathDamageBuffComponent>();
    buff->Add<DamageReceiverBuffComponent>()->DamageType = DT::STORM;
    Join(buff, LivingUnit("owner"));
    // Traced through: 80 is copied to the ally, halved to 40, and the burn takes 10, which leaves
    // 30. That is below the owner's 100 health, so safe death stays out, and 30 is handed over.
    auto hit = Affect(buff, {{DT::STORM, 80}});
    // Transfer on the whole hit, then the halving, the burn's quarter, safe death (not lethal) and
    // last the hand-over of what is left.
    ASSERT_FALSE(dealt.empty());
    EXPECT_EQ(dealt[0].Entries, "PURE:80");
    // A hand-over at the start would have shown STORM:80. No answer is set for the aura, so the
    // hit also ends as STORM:30.
    EXPECT_EQ(handedOver, std::vector<std::string>{"STORM:30"});
    EXPECT_EQ(EntriesText(hit->Damages), "STORM:30");
    // Still in its group, so safe death was not used up by a hit that does not kill.
    EXPECT_TRUE(buff->Has<BuffGroupComponent>());
}

// Changes health by sending HealthChangeEvent to the unit itself, the event the execution buff is
// linked to, and not through a dealt hit. Hit takes a positive amount and negates it; Heal passes
// its amount as it is.
class Execution : public HitBuffsFixture {
protected:
    static void Hit(const EntityPtr& unit, float damage) { unit->SendEvent(HealthChangeEvent({}, -damage, false, false)); }
    // The unit keeps its linked entities by event type. A type without an entry counts as not
    // linked, so the end check must come before the entry is read.
    static bool Linked(const EntityPtr& owner, const EntityPtr& buff) {
        auto& links = owner->GetLinkedEntities();
        auto found = links.find(HealthChangeEvent::TYPE_ID);
        return found != links.end() && found->second.Contains(buff->Id());
    }
    static float Health(const EntityPtr& unit) { return unit->Get<HealthComponent>()->CurrentHealth; }
    static void Heal(const EntityPtr& unit, float amount) { unit->SendEvent(HealthChangeEvent({}, amount, false, false)); }
};

TEST_F(Execution, KillsOnceAtOrBelowItsShare) {
    auto unit = LivingUnit("unit");
    auto buff = Buff("execution");
    Join(buff, unit);
    // 79.5 and 0.5 are exact as floats, so health lands on 20.5 and then on exactly 20, which
    // tests the boundary itself: the share is inclusive.
    Hit(unit, 79.5f);
    EXPECT_FLOAT_EQ(Health(unit), 20.5f) << "above the share";
    Hit(unit, 0.5f);
    EXPECT_FLOAT_EQ(Health(unit), 0.0f) << "20 of 100 executes";
    EXPECT_TRUE(buff->Get<ExecutionBuffComponent>()->IsExecuted);
    // Its own kill came back through the link and stopped there; later changes send nothing more.
    Heal(unit, 10);
    Hit(unit, 1);
    EXPECT_TRUE(buff->Get<ExecutionBuffComponent>()->IsExecuted);
}

TEST_F(Execution, WaitsForTheNextHealthChange) {
    auto unit = LivingUnit("unit");
    // Already under the share of 20 before the buff arrives, so a check made on joining would kill
    // at once.
    unit->Get<HealthComponent>()->CurrentHealth = 10;
    auto buff = Buff("execution");
    Join(buff, unit);
    EXPECT_FLOAT_EQ(Health(unit), 10.0f) << "nothing happens on arrival";
    // The heal brings health to 15, still under 20. A change upwards sets the check off just as
    // damage does.
    Heal(unit, 5);
    EXPECT_FLOAT_EQ(Health(unit), 0.0f);
}

TEST_F(Execution, KeepsWatchingUntilATenthOfASecondAfterItsEnd) {
    auto unit = LivingUnit("unit");
    auto buff = Buff("execution");
    Join(buff, unit);
    EXPECT_TRUE(Linked(unit, buff));
    End(buff);
    // The link outlives the buff for a moment: 5 frames are 0.078 s and 7 are 0.109 s, one on each
    // side of the tenth of a second.
    Step(5); // 0.078 s
    EXPECT_TRUE(Linked(unit, buff));
    Step(2);
    EXPECT_FALSE(Linked(unit, buff));
    // 15 is below the share of 20, so a buff still watching would have brought it to 0.
    Hit(unit, 85);
    EXPECT_FLOAT_EQ(Health(unit), 15.0f) << "an ended buff executes nobody";
}

class Control : public HitBuffsFixture {};

TEST_F(Control, OverlappingStunsAndSilencesEndWithTheLast) {
    auto unit = LivingUnit("unit");
    // The unit needs both sets beforehand: the buffs enter themselves into an existing set and do
    // not create one, as the bare unit at the end shows.
    unit->Add<StunComponent>();
    unit->Add<SilenceComponent>();
    for (const char* record : {"stun", "silence"}) {
        SCOPED_TRACE(record);
        // Reads the size anew at each call, from the set that belongs to the current record.
        auto sources = [&] {
            return std::string(record) == "stun" ? unit->Get<StunComponent>()->Sources.Size()
                                                 : unit->Get<SilenceComponent>()->Sources.Size();
        };
        auto first = Buff(record);
        auto second = Buff(record);
        Join(first, unit);
        Join(second, unit);
        EXPECT_EQ(sources(), 2u);
        End(first);
        EXPECT_EQ(sources(), 1u) << "still held by the second";
        End(second);
        EXPECT_EQ(sources(), 0u);
    }
    // A unit without the set is not touched; a skill's group holds no unit.
    auto bare = LivingUnit("bare");
    Join(Buff("stun"), bare);
    EXPECT_FALSE(bare->Has<StunComponent>());
}

TEST_F(Control, AISpeedSetsTheInverseCastFactor) {
    auto unit = LivingUnit("unit");
    // A value for the AI speed buff to overwrite. It is not multiplied in and does not come back
    // when the buffs end: the factor finishes at 1, not 0.8.
    unit->Add<CastSpeedComponent>()->CastDurationFactor = 0.8f; // from a cast speed buff
    auto up = Buff("ai-speed-up");
    Join(up, unit);
    EXPECT_FLOAT_EQ(unit->Get<AISpeedComponent>()->SpeedFactor, 1.5f);
    EXPECT_NEAR(unit->Get<CastSpeedComponent>()->CastDurationFactor, 0.6667f, 1e-4) << "overwritten";
    auto down = Buff("ai-speed-down");
    Join(down, unit);
    // The changes add up on a base of 1: 1 + 0.5 - 0.25 = 1.25, where multiplying would give
    // 1.125. The cast factor is the inverse, 1 / 1.25 = 0.8.
    EXPECT_FLOAT_EQ(unit->Get<AISpeedComponent>()->SpeedFactor, 1.25f);
    EXPECT_FLOAT_EQ(unit->Get<CastSpeedComponent>()->CastDurationFactor, 0.8f);
    // The earlier buff ends first and the later one keeps its effect: 1 - 0.25 = 0.75, whose
    // inverse is 1.3333.
    End(up);
    EXPECT_FLOAT_EQ(unit->Get<AISpeedComponent>()->SpeedFactor, 0.75f);
    EXPECT_NEAR(unit->Get<CastSpeedComponent>()->CastDurationFactor, 1.3333f, 1e-4);
    End(down);
    EXPECT_FLOAT_EQ(unit->Get<AISpeedComponent>()->SpeedFactor, 1.0f);
    EXPECT_FLOAT_EQ(unit->Get<CastSpeedComponent>()->CastDurationFactor, 1.0f);

    // A speed reaching 0 has no inverse: the cast factor stays, an error is logged.
    auto stop = Buff("ai-speed-stop");
    Join(stop, unit);
    EXPECT_FLOAT_EQ(unit->Get<AISpeedComponent>()->SpeedFactor, 0.0f);
    // Keeps the 1 left by the buffs that ended before, while the speed itself does go to 0.
    EXPECT_FLOAT_EQ(unit->Get<CastSpeedComponent>()->CastDurationFactor, 1.0f);
    EXPECT_FALSE(errors.empty());
}

} // namespace
} // namespace CatalogueTest
