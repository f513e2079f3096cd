/*
 * Follows skills from their records to their use. The loading tests create units and check which
 * skills end up in their group, at which level and slot. The others clone skills for a single use,
 * run channels whose ticks come by timer, and trigger the tap skill of a party member. They share
 * a recorder that notes uses, applications and target queries, and can also answer those queries
 * with scripted targets.
 */
#include <gtest/gtest.h>

#include "battle/battle_timers.h"
#include "battle/unit_kind_markers.h"
#include "items/equipment_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/skills_utils.h"
#include "skills/tap_skill_component.h"
#include "skills/targeting/target_rules.h"
#include "skills/unit_skill_components.h"
#include "skills/channeling_components.h"
#include "skills/cooldown_components.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;
using OstrumEcs::SkillsUtils;

class SkillLoadingTest : public SkillsFixture {
protected:
    EntityPtr Create(const char* path) { return configs->CreateEntity(path); }
    // GetSkills returns the unit along with its skills, so the unit is filtered out; the group
    // order is kept.
    static std::vector<EntityPtr> SkillsOf(const EntityPtr& unit) {
        std::vector<EntityPtr> skills;
        for (const auto& member : SkillsUtils::GetSkills(unit))
            if (member != unit) skills.push_back(member);
        return skills;
    }
};

TEST_F(SkillLoadingTest, UnitRecordGivesEquippedSkillsAtItsLevelAndItsAutoAttackAtSlot10) {
    // Must exist before the unit is created, since the missing skill is logged during loading.
    Platform::ScopedLogCapture log;
    auto unit = Create("units/fighter");
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1) << "skills/missing is logged and skipped";
    const auto skills = SkillsOf(unit);
    // One auto-attack and three equipped skills; the missing path leaves no gap in the list.
    ASSERT_EQ(skills.size(), 4u);
    // The auto-attack comes first: its component comes first in the record's order.
    const std::vector<std::string> paths = {"skills/auto-attack", "skills/strike", "skills/ward", "skills/strike"};
    for (size_t i = 0; i < skills.size(); ++i) {
        EXPECT_EQ(skills[i]->ConfigPath, paths[i]);
        ASSERT_TRUE(skills[i]->Has<EquippedComponent>()) << paths[i];
    }
    EXPECT_NE(skills[1], skills[3]) << "a path twice gives two skills";
    // Index 0 is the auto-attack, so the equipped skills at 1, 2 and 3 take slots 0, 1 and 2.
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(LevelUtils::GetLevel(skills[i]), 7) << "the unit's level over the record's";
        EXPECT_EQ(skills[i]->Get<EquippedComponent>()->Slot.SlotNumber, i - 1) << "the equip picks free slots";
    }
    EXPECT_EQ(LevelUtils::GetLevel(skills[0]), 3) << "the auto-attack keeps its record's level";
    EXPECT_EQ(skills[0]->Get<EquippedComponent>()->Slot.SlotNumber, 10);
    // The cache holds the very entity found in the group, not a second copy.
    EXPECT_EQ(unit->Get<AutoAttackComponent>()->Cache, skills[0]);
}

TEST_F(SkillLoadingTest, EmptyListStillGivesAGroupAndAnOwnedGroupKeepsItsId) {
    auto bare = Create("units/bare");
    ASSERT_TRUE(bare->Has<SkillsGroupComponent>());
    EXPECT_TRUE(bare->Get<SkillsGroupComponent>()->IsGroupOwner);
    EXPECT_TRUE(SkillsOf(bare).empty());

    auto grouped = Create("units/grouped");
    const auto skills = SkillsOf(grouped);
    ASSERT_EQ(skills.size(), 1u);
    // The unit's group and its skill's share one id, which is what makes the skill a member.
    EXPECT_EQ(skills[0]->Get<SkillsGroupComponent>()->GroupId, grouped->Get<SkillsGroupComponent>()->GroupId);
}

TEST_F(SkillLoadingTest, SkillLeftOutsideItsGroupIsLogged) {
    Platform::ScopedLogCapture log;
    auto unit = Create("units/ungiven");
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    // The skill is not silently added to the unit: the error is the sole trace of it here.
    EXPECT_TRUE(SkillsOf(unit).empty());
}

class SkillsUtilsTest : public SkillsBattleFixture {
protected:
    void SetUp() override {
        SkillsBattleFixture::SetUp();
        source = Skill("source");
        auto root = Unit("root");
        // Gives the source a chain of its own, so the tests can tell whether a use extends that
        // chain or starts a new one.
        source->Get<SourceComponent>()->Sources = {root};
    }
    EntityPtr source;
};

TEST_F(SkillsUtilsTest, OneShotUsesAimAndRemoveTheirClones) {
    SkillsUtils::UseSkill(caster, target, source, "skills/quick-strike");
    ASSERT_EQ(rec.Applies.size(), 1u);
    const EntityPtr root = source->Get<SourceComponent>()->Sources[0];
    // The chain is the source's own, then the source, then the caster: root, source, caster.
    EXPECT_EQ(rec.Applies[0].Sources, (std::vector<EntityPtr>{root, source, caster}));
    EXPECT_EQ(rec.Applies[0].Target, target);
    EXPECT_TRUE(rec.TargetQueries.empty()) << "the given target needs no selection";

    // The clone's own selection: its first result, else nothing (or the fallback).
    auto chosen = Unit("chosen");
    // Makes the caster count as a raid member, which the target query below must report.
    caster->Add<PartyMemberComponent>();
    // From here on the recorder answers target queries with the scripted list. Two targets are
    // given so that taking the first one can be seen.
    SkillsRecorder::answerTargets = true;
    SkillsRecorder::scriptedTargets = {chosen, target};
    SkillsUtils::UseSkillWithAITarget(caster, source, "skills/quick-strike");
    ASSERT_EQ(rec.Applies.size(), 2u);
    EXPECT_EQ(rec.Applies[1].Target, chosen);
    ASSERT_EQ(rec.TargetQueries.size(), 1u);
    EXPECT_TRUE(rec.TargetQueries[0].IsCasterRaidMember);
    EXPECT_EQ(rec.TargetQueries[0].Caster, caster);

    SkillsRecorder::scriptedTargets.clear();
    // Remembered because the earlier uses already left requests; what matters is that the count
    // stays the same.
    const size_t requests = rec.Requests.size();
    SkillsUtils::UseSkillWithAITarget(caster, source, "skills/quick-strike");
    EXPECT_EQ(rec.Requests.size(), requests) << "no target: no use";
    // The scripted list is still empty, so the clone finds nothing and the target passed in is
    // used.
    SkillsUtils::UseSkillWithAITargetIfNeed(caster, target, source, "skills/quick-strike");
    ASSERT_EQ(rec.Applies.size(), 3u);
    EXPECT_EQ(rec.Applies[2].Target, target) << "the fallback";

    // Every clone is queued for deferred removal, one per frame from the next.
    const size_t before = OstrumEcs::Ecs::EntitiesCount();
    Frames(4);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before - 4);

    Platform::ScopedLogCapture log;
    SkillsUtils::UseSkill(caster, target, source, "skills/none");
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

class ChannelTest : public SkillsUtilsTest {
protected:
    struct Tick {
        std::string Path;
        EntityPtr Caster;
        float Time;
    };
    // The tick applications since `start`, in order.
    std::vector<Tick> Ticks(float start) const {
        // Other applications, such as that of the channel itself, are left out by path. Times are
        // counted from the given start, so a test can compare them with the delays directly.
        std::vector<Tick> out;
        for (const auto& a : rec.Applies)
            if (a.Path == "skills/tick-a" || a.Path == "skills/tick-b") out.push_back({a.Path, a.Caster, a.GameTime - start});
        return out;
    }
    // Each call makes a new channel entity and applies it directly, with no cast before it. Two
    // calls for one caster therefore test that the caster, and not the skill entity, decides which
    // channel is cut.
    void Channel(const EntityPtr& who, const char* path = "skills/channel") {
        auto channel = configs->CreateEntity(path);
        channel->SendEvent(ApplySkillEvent(who, target));
    }
};

TEST_F(ChannelTest, TicksFollowTheirDelaysAndANewChannelCutsTheOldOne) {
    const float start = Now();
    Channel(caster);
    Seconds(2.0f);
    auto ticks = Ticks(start);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].Path, "skills/tick-a");
    EXPECT_NEAR(ticks[0].Time, 0.5f, 1e-4f);
    EXPECT_EQ(ticks[1].Path, "skills/tick-b");
    EXPECT_NEAR(ticks[1].Time, 1.5f, 1e-4f);
    EXPECT_EQ(ticks[0].Caster, caster);

    // A second channel 0.7 s into the first, and another caster's channel beside them.
    rec.Applies.clear();
    auto other = Unit("other");
    const float second = Now();
    Channel(caster);
    Channel(other);
    // Between the first channel's ticks at 0.5 and 1.5, so one has come and one is still due when
    // the next channel starts.
    Seconds(0.7f);
    Channel(caster);
    Seconds(3.0f);
    std::vector<float> mine, theirs;
    for (const Tick& t : Ticks(second)) (t.Caster == caster ? mine : theirs).push_back(t.Time);
    // The first channel gives its tick at 0.5. The second starts at 0.7 and gives both of its own,
    // at 1.2 and 2.2. A fourth at 1.5 would mean that the old channel went on.
    ASSERT_EQ(mine.size(), 3u) << "B of the first channel never comes";
    EXPECT_NEAR(mine[0], 0.5f, 1e-4f);
    // The tolerance is a whole frame here, because the second channel starts wherever the 0.7
    // seconds ended on the frame grid.
    EXPECT_NEAR(mine[1], 0.7f + 0.5f, kDt);
    EXPECT_NEAR(mine[2], 0.7f + 1.5f, kDt);
    EXPECT_EQ(theirs.size(), 2u) << "another caster's channel runs in full";
}

TEST_F(ChannelTest, PauseHoldsTicksUnloadStopsThemAndABadTickIsSkipped) {
    const float start = Now();
    Channel(caster);
    // With the scale at zero, three seconds of frames add nothing to the ticks' delays. After the
    // scale is restored the first tick still needs its full 0.5 seconds.
    Platform::Time::SetTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_TRUE(Ticks(start).empty());
    Platform::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    ASSERT_EQ(Ticks(start).size(), 1u);
    BattleTimers::StopAll(); // the battle is unloaded between the two ticks
    Seconds(3.0f);
    EXPECT_EQ(Ticks(start).size(), 1u);
    // Stopping the timers must also clear the controller's list of running channels, or it would
    // keep entries whose ticks can no longer come.
    EXPECT_TRUE(OstrumEcs::Ecs::FirstNode<Nodes::ChannelingSkillSystem_ChannelingControllerNode>()
                    ->Get<ChannelingControllerComponent>()
                    .ChannelingProcesses.empty());

    Platform::ScopedLogCapture log;
    Channel(caster, "skills/broken-channel");
    Seconds(0.5f);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    // The count runs from the start of the test: one tick from before the stop and one from this
    // channel.
    EXPECT_EQ(Ticks(start).size(), 2u) << "the tick after the broken one still comes";
}

class TapTest : public SkillsUtilsTest {
protected:
    EntityPtr Member(const char* name) {
        auto member = Unit(name);
        member->Add<PartyMemberComponent>();
        return member;
    }
    // Allowed to target units, so that a refusal in these tests comes from something else than the
    // kind of target.
    static EntityPtr TapSkill(const EntityPtr& member) {
        auto skill = Skill("tap", member);
        skill->Add<TapSkillComponent>();
        skill->Add<CanTargetUnitComponent>();
        return skill;
    }
    // Returns what the event holds after sending. A unit that nobody answers for therefore gives
    // the event's initial value.
    static bool Available(const EntityPtr& unit) {
        CheckTapSkillAvailabilityEvent e;
        unit->SendEvent(e);
        return e.Result;
    }
};

TEST_F(TapTest, TapUsesTheMembersTapSkillOnItsOwnChoice) {
    auto member = Member("member");
    // Comes before the tap skill in the group, so taking simply the first skill would be noticed.
    Skill("plain", member)->Add<CanTargetUnitComponent>();
    auto tap = TapSkill(member);
    SkillsRecorder::answerTargets = true;
    SkillsRecorder::scriptedTargets = {target};
    PlayerUnit("healer");

    member->SendEvent(UseTapSkillEvent());
    ASSERT_EQ(rec.Applies.size(), 1u);
    EXPECT_EQ(rec.Applies[0].Skill, tap->Id());
    EXPECT_EQ(rec.Applies[0].Caster, member) << "never the player's healer";
    EXPECT_EQ(rec.Applies[0].Target, target);
    ASSERT_EQ(rec.TargetQueries.size(), 1u);
    EXPECT_TRUE(rec.TargetQueries[0].IsCasterRaidMember);

    // Cooling down: the search still runs, the gate refuses without a notice.
    tap->Add<CooldowningComponent>();
    EXPECT_FALSE(Available(member));
    member->SendEvent(UseTapSkillEvent());
    // The second query proves that the target was looked for before the cooldown stopped the use.
    EXPECT_EQ(rec.TargetQueries.size(), 2u);
    EXPECT_EQ(rec.Applies.size(), 1u);
    EXPECT_TRUE(rec.Restrictions.empty());
    tap->Remove<CooldowningComponent>();
    EXPECT_TRUE(Available(member));

    // No target: nothing happens, no cooldown starts.
    tap->Add<CooldownComponent>()->Time = 5.0f;
    SkillsRecorder::scriptedTargets.clear();
    member->SendEvent(UseTapSkillEvent());
    EXPECT_EQ(rec.Applies.size(), 1u);
    EXPECT_FALSE(tap->Has<CooldowningComponent>());
}

// The in-place reading of a skills group answers what the snapshot would: the first match in group
// order, a removed member no more, and nothing for an owner without a group or a match.
TEST_F(TapTest, TheFirstSkillIsReadInGroupOrderFromTheLiveGroup) {
    auto member = Member("member");
    auto first = Skill("first", member);
    auto tap = TapSkill(member);
    auto second = TapSkill(member);
    const auto isTap = [](const OstrumEcs::Entity& skill) { return skill.Has<TapSkillComponent>(); };
    EXPECT_EQ(SkillsUtils::SkillSet(member).Size(), SkillsUtils::GetSkills(member).size());
    EXPECT_EQ(SkillsUtils::FirstSkill(member, isTap), tap) << "the earlier of two in group order";
    // The skill stays in the group and loses just the component, so the search must read the live
    // state and not a stored answer.
    tap->Remove<TapSkillComponent>();
    EXPECT_EQ(SkillsUtils::FirstSkill(member, isTap), second) << "a member that no longer matches is passed over";
    EXPECT_TRUE(Available(member));
    second->Remove<TapSkillComponent>();
    EXPECT_EQ(SkillsUtils::FirstSkill(member, isTap), nullptr);
    EXPECT_FALSE(Available(member));

    const auto any = [](const OstrumEcs::Entity&) { return true; };
    EXPECT_EQ(SkillsUtils::FirstSkill(nullptr, any), nullptr);
    // Has no skills group at all, which must read as an empty set and not fail.
    const EntityPtr ungrouped = OstrumEcs::Ecs::CreateEntity(std::string("ungrouped"));
    EXPECT_EQ(SkillsUtils::FirstSkill(ungrouped, any), nullptr);
    EXPECT_TRUE(SkillsUtils::SkillSet(ungrouped).Empty());
    const auto isSkill = [](const OstrumEcs::Entity& skill) { return skill.Has<SkillComponent>(); };
    // The owner is in the group too, as the size check above allows, but has no SkillComponent and
    // is passed over.
    EXPECT_EQ(SkillsUtils::FirstSkill(member, isSkill), first) << "the owner itself is no skill";
}

// Each unit lacks one condition: the boss is no party member, the second has no tap skill, and the
// third is no longer active.
TEST_F(TapTest, OnlyActivePartyMembersWithATapSkillAnswer) {
    SkillsRecorder::answerTargets = true;
    SkillsRecorder::scriptedTargets = {target};
    auto boss = Unit("boss");
    TapSkill(boss);
    boss->SendEvent(UseTapSkillEvent());
    EXPECT_FALSE(Available(boss)) << "an enemy is not answered";
    auto without = Member("without");
    EXPECT_FALSE(Available(without));
    without->SendEvent(UseTapSkillEvent());
    auto left = Member("left");
    TapSkill(left);
    left->Remove<ActiveComponent>();
    left->SendEvent(UseTapSkillEvent());
    EXPECT_TRUE(rec.Applies.empty());
    // Unlike a tap skill on cooldown, these are turned away before a target is even looked for.
    EXPECT_TRUE(rec.TargetQueries.empty());
}

} // namespace
} // namespace SkillsTest
