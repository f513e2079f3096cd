// The bone skill: its heal, the bones it lends and their return, its perks and its description.
#include <optional>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "presentation/description_events.h"
#include "tests/classes/necro/necro_bones_fixture.h"
#include "tests/support/plain_description.h"

namespace NecroBonesTest {
namespace {

using namespace Brevane;

// Runs the bone skill against small parties and follows each cast from the heal dealt at once,
// through the bone buff left on the target, to the mana given back when that buff ends. Hits and
// logged errors pile up in lists shared by the whole test, so loops that count them must clear
// them between cases, while later casts in one test expect running totals. Time moves only through
// Step, so buffs are inspected between a cast and the step that ends them. Perks are given before
// the cast whose numbers they change.
class NecroBoneSkill : public NecroBonesFixture {};

TEST_F(NecroBoneSkill, HealsAndLendsItsCostAsBonesThatComeBackWhenTheBuffRunsOut) {
    struct Case {
        float manaBefore;
        float manaAfter; // 20 back, less what the clamp to 100 takes
    };
    // 50 + 20 gives 70. 85 + 20 would be 105 and stops at 100, so the second case gets only 15 of
    // its 20 back.
    for (const Case& c : {Case{50.0f, 70.0f}, Case{85.0f, 100.0f}}) {
        SCOPED_TRACE(c.manaBefore);
        // Hits from the first case would otherwise still be listed, and the check for exactly one
        // hit would fail in the second.
        hits.clear();
        EntityPtr necro = Necro(100, c.manaBefore);
        EntityPtr ally = Member("ally", 500.0f);
        AffectionBuff(necro, "double-out", false);
        EntityPtr skill = BoneSkill(necro);
        Cast(skill, necro, ally);

        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].Target, "ally");
        EXPECT_EQ(hits[0].Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::HEALTH, -100.0f}}))
            << "-0.5 x 100, doubled by the caster's outgoing buff";
        EXPECT_EQ(hits[0].Sources, (std::vector<std::string>{"necro", "bone"}));
        EXPECT_FALSE(hits[0].Record->IsCrit);
        // A negative HEALTH value raises health: 500 - (-100) = 600.
        EXPECT_FLOAT_EQ(Health(ally), 600.0f);

        const auto bones = BuffsOf(ally, "bones/bone-buff");
        ASSERT_EQ(bones.size(), 1u);
        EXPECT_EQ(Bones(bones[0]), 20) << "the record's 3 are overwritten by the cost";
        EXPECT_EQ(bones[0]->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{necro, skill}));
        const auto* slot = bones[0]->Get<EquippedComponent>();
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->Slot.SlotType, EquipmentSlotType::SKILL);
        EXPECT_EQ(slot->Slot.SlotNumber, 2);

        // The two steps bracket the buff's duration of 10: at 9.9 it must still hold the bones, at
        // 10.1 it must have returned them.
        Step(9.9f);
        EXPECT_FLOAT_EQ(Mana(necro), c.manaBefore) << "the mana stays away while the bones last";
        Step(0.2f);
        EXPECT_TRUE(BuffsOf(ally, "bones/bone-buff").empty());
        EXPECT_FLOAT_EQ(Mana(necro), c.manaAfter);
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneSkill, TwoCastsLendTwiceAndEachBuffReturnsItsOwnBones) {
    EntityPtr necro = Necro(100, 0.0f);
    EntityPtr ally = Member("ally");
    EntityPtr skill = BoneSkill(necro);
    Cast(skill, necro, ally);
    // The casts fall at 0 and 4, so the buffs run out at 10 and 14. The later steps look at 10.1,
    // with one buff gone and 20 mana back, and at 14.1, with both gone and 40 back.
    Step(4.0f);
    Cast(skill, necro, ally);
    EXPECT_EQ(BuffsOf(ally, "bones/bone-buff").size(), 2u) << "no UniqueComponent: both stay";
    Step(6.1f);
    EXPECT_FLOAT_EQ(Mana(necro), 20.0f);
    EXPECT_EQ(BuffsOf(ally, "bones/bone-buff").size(), 1u);
    Step(4.0f);
    EXPECT_FLOAT_EQ(Mana(necro), 40.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneSkill, DispelDeathOrAnyEndReturnsTheBonesAtOnceAndOnlyOnce) {
    enum class End { Dispel, Death, Ended };
    for (const End end : {End::Dispel, End::Death, End::Ended}) {
        SCOPED_TRACE(static_cast<int>(end));
        EntityPtr necro = Necro(100, 10.0f);
        EntityPtr ally = Member("ally");
        Cast(BoneSkill(necro), necro, ally);
        // The handle is kept because the buff can no longer be looked up on the ally once it has
        // ended, yet it is ended again and removed below.
        const EntityPtr bone = BuffsOf(ally, "bones/bone-buff").at(0);
        Step(1.0f);
        if (end == End::Dispel) bone->SendEvent(ChangeStackEvent(-1, true));
        // Nothing is sent to the buff here: the death of its bearer alone has to end it.
        if (end == End::Death) ally->Add<DeadComponent>();
        if (end == End::Ended) bone->SendEvent(EndBuffEvent(false, false));
        EXPECT_FALSE(bone->Has<BuffGroupComponent>());
        // 10 + 20, reached after a single step of 1, so the return does not wait for the duration.
        EXPECT_FLOAT_EQ(Mana(necro), 30.0f);
        // Ending it again, removing it and outliving its duration give nothing more.
        bone->SendEvent(EndBuffEvent(false, true));
        OstrumEcs::Ecs::RemoveEntity(bone);
        // Brings the clock to 11, past the 10 at which the buff would have run out by itself.
        Step(10.0f);
        EXPECT_FLOAT_EQ(Mana(necro), 30.0f);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneSkill, BonesGoBackToTheFirstUnitOfTheBuffsChain) {
    EntityPtr first = Necro(100, 0.0f);
    first->Name = "first";
    EntityPtr second = Necro(100, 0.0f);
    EntityPtr ally = Member("ally");
    EntityPtr skill = Skill<SkillComponent>("not-a-unit");
    // The skill stands first in the chain but is no unit, so it is passed over and the bones go to
    // the next entry. No cast sets the bone count here, which leaves the record's own 3.
    EntityPtr bone = Give(ally, "bones/bone-buff", {skill, first, second});
    bone->SendEvent(EndBuffEvent(false, false));
    EXPECT_FLOAT_EQ(Mana(first), 3.0f) << "the record's three bones";
    EXPECT_FLOAT_EQ(Mana(second), 0.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A chain without a unit returns nothing, and says so.
    EntityPtr lost = Give(ally, "bones/bone-buff", {skill});
    lost->SendEvent(EndBuffEvent(false, false));
    EXPECT_FLOAT_EQ(Mana(first), 3.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bones/bone-buff"), std::string::npos);
}

TEST_F(NecroBoneSkill, FastBoneShortensTheBonesAndTheHotBoneHealLastsAsLong) {
    struct Case {
        float delta;
        float returnsAfter;
        bool logged; // a delta leaving no time is not taken
    };
    // 10 - 2 leaves 8. 10 - 10 leaves 0 and 10 - 12 leaves -2, so both of those keep the full 10
    // and log an error.
    for (const Case& c : {Case{2.0f, 8.0f, false}, Case{10.0f, 10.0f, true}, Case{12.0f, 10.0f, true}}) {
        SCOPED_TRACE(c.delta);
        // The second case logs an error by design, which would spoil the count of the third.
        errors.clear();
        EntityPtr necro = Necro(100, 0.0f);
        GivePerk<FastBonePerkComponent>(necro, [&](auto& p) { p.Delta = c.delta; });
        GivePerk<BoneHotPerkComponent>(necro, [](auto& p) { p.HotBuffConfig = "bones/hot-bone"; });
        EntityPtr ally = Member("ally");
        EntityPtr skill = BoneSkill(necro);
        Cast(skill, necro, ally);

        const auto buffs = BuffsUtils::GetBuffs(ally);
        ASSERT_EQ(buffs.size(), 2u);
        EXPECT_EQ(buffs[0]->ConfigPath, "bones/hot-bone") << "the heal over time goes on first";
        EXPECT_EQ(buffs[1]->ConfigPath, "bones/bone-buff");
        EXPECT_FLOAT_EQ(buffs[0]->Get<DurationComponent>()->Duration, c.returnsAfter);
        EXPECT_FLOAT_EQ(buffs[1]->Get<DurationComponent>()->Duration, c.returnsAfter);
        EXPECT_EQ(buffs[0]->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{necro, skill}));
        EXPECT_EQ(buffs[0]->Get<EquippedComponent>()->Slot.SlotNumber, 2);

        Step(c.returnsAfter - 0.1f);
        EXPECT_FLOAT_EQ(Mana(necro), 0.0f);
        EXPECT_EQ(BuffsUtils::GetBuffs(ally).size(), 2u);
        Step(0.2f);
        EXPECT_FLOAT_EQ(Mana(necro), 20.0f);
        EXPECT_TRUE(BuffsUtils::GetBuffs(ally).empty()) << "both end together";
        // Two buffs take their duration from the same cast, yet a refused delta is logged once,
        // not once per buff.
        EXPECT_EQ(errors.size(), c.logged ? 1u : 0u);
    }
}

TEST_F(NecroBoneSkill, StrongBoneAndSummonMasteryOverTheSkeletonsInThePartyStrengthenTheHeal) {
    EntityPtr necro = Necro(100);
    GivePerk<StrongBonePerkComponent>(necro, [](auto& p) { p.Delta = -0.1f; });
    GivePerk<SummonMasteryPerkComponent>(necro, [](auto& p) {
        p.BoneFactorDelta = -0.05f;
        // Added for three skeletons by mistake, this would turn the heal of 75 into 375, so a
        // mix-up of the two deltas cannot pass.
        p.ShieldFactorDelta = -1.0f; // the skulls shield's, not read here
    });
    std::vector<EntityPtr> skeletons;
    for (const char* name : {"skeleton-1", "skeleton-2", "skeleton-3"}) {
        EntityPtr skeleton = Member(name);
        skeleton->Add<AggroComponent>();
        skeleton->Add<SkeletonComponent>();
        skeletons.push_back(skeleton);
    }
    // Neither an enemy skeleton nor a party member that is no skeleton counts.
    EntityPtr enemy = Unit("enemy-skeleton");
    enemy->Add<AggroComponent>();
    enemy->Add<SkeletonComponent>();
    Member("fighter")->Add<AggroComponent>();

    EntityPtr ally = Member("ally", 100.0f);
    EntityPtr skill = BoneSkill(necro);
    Cast(skill, necro, ally);
    // The count is taken at every cast.
    skeletons[2]->Remove<ActiveComponent>();
    Cast(skill, necro, ally);

    ASSERT_EQ(hits.size(), 2u);
    // Compared with a tolerance because 0.1 and 0.05 have no exact float form and their sum may be
    // slightly off.
    EXPECT_NEAR(hits[0].Damages[0].Value, -75.0f, 1e-3f) << "(-0.5 - 0.1 - 3 x 0.05) x 100";
    EXPECT_NEAR(hits[1].Damages[0].Value, -70.0f, 1e-3f) << "two skeletons left";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroBoneSkill, CasterIsTheEventsElseTheChainsFirstAndWithoutOneNothingHappens) {
    EntityPtr necro = Necro(100);
    EntityPtr ally = Member("ally", 100.0f);
    EntityPtr skill = BoneSkill(necro);
    // With no caster in the event, the skill falls back to the first entry of its own source
    // chain, the necro it was built for. The buff's chain must start with that necro too, or the
    // bones would have nobody to return to.
    Apply(skill, nullptr, ally);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].Damages[0].Value, -50.0f);
    EXPECT_EQ(BuffsOf(ally, "bones/bone-buff").at(0)->Get<SourceComponent>()->Sources.front(), necro);
    EXPECT_TRUE(errors.empty()) << errors.front();

    EntityPtr nobodys = BoneSkill(nullptr);
    EntityPtr other = Member("other", 100.0f);
    Apply(nobodys, nullptr, other);
    // Still the one hit of the first cast: the second added none.
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_TRUE(BuffsUtils::GetBuffs(other).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no caster"), std::string::npos);
}

TEST_F(NecroBoneSkill, RecordsThatAreNoBoneBuffOrCastersWithoutPowerAreLogged) {
    // No bone buff: the heal still lands, nothing is lent.
    EntityPtr necro = Necro(100, 0.0f);
    EntityPtr ally = Member("ally", 100.0f);
    // The last argument names the record to lend, and this one is not a bone buff.
    Cast(BoneSkill(necro, -0.5f, 20, "bones/not-a-bone-buff"), necro, ally);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_TRUE(BuffsUtils::GetBuffs(ally).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bones/not-a-bone-buff"), std::string::npos);

    // A caster without hero power heals nobody, but the mana it paid still comes back.
    EntityPtr powerless = Necro(100, 0.0f);
    powerless->Remove<HeroPowerStatComponent>();
    EntityPtr other = Member("other", 100.0f);
    Cast(BoneSkill(powerless), powerless, other);
    EXPECT_EQ(hits.size(), 1u);
    // One error from the wrong record above and one from the missing power.
    EXPECT_EQ(errors.size(), 2u);
    ASSERT_EQ(BuffsOf(other, "bones/bone-buff").size(), 1u);
    Step(10.1f);
    EXPECT_FLOAT_EQ(Mana(powerless), 20.0f);
}

TEST_F(NecroBoneSkill, DescribesTheHealOfTheOwnersPowerAndTheRecordsDurationWithoutPerks) {
    // 80 x 0.75 = 60, shown without its sign. With the perks counted it would be 80 x 1.25 = 100
    // and a duration of 10 - 4 = 6, so the expected 60 and 10 show that neither is read.
    EntityPtr necro = Necro(80);
    GivePerk<StrongBonePerkComponent>(necro, [](auto& p) { p.Delta = -0.5f; });
    GivePerk<FastBonePerkComponent>(necro, [](auto& p) { p.Delta = 4.0f; });
    EntityPtr skill = BoneSkill(necro, -0.75f);
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.bone");
    using P = MultiLanguage::TextParameter;
    EXPECT_EQ(request.Result[0].Parameters, (std::vector<P>{P(60.0), P(10.0)}));
    EXPECT_TRUE(request.IsCanceled);

    // A fresh request is needed, since the first already holds a result and is canceled.
    GetDescriptionEvent other(DescriptionTypes::LEVEL_UP);
    skill->SendEvent(other);
    TestSupport::ExpectPlainDescriptionOrNone(skill, other);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace NecroBonesTest
