/*
 * Checks a master buff that puts child buffs and stays tied to them. Using the master creates the
 * children with its level, stack count and source chain, with the master itself added at the end
 * of that chain. Later stack changes and ends pass from master to children, and a child marked for
 * it ends its master in return. The tests drive this with events or by stepping time, then read
 * the children, the owner's group and the recorder's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffs/multi_buff_components.h"
#include "tests/buffs/buff_kinds_fixture.h"

namespace BuffsTest {
namespace {

class MultiBuffTest : public BuffKindsFixture {
protected:
    // Returns a copy of the list. A child that has ended stays in it, so a test can still look one
    // up by index after its end.
    static std::vector<EntityPtr> Children(const EntityPtr& master) {
        return master->Get<Brevane::MultiBuffComponent>()->SubBuffs;
    }
    // The reverts the recorder heard, in order.
    std::vector<std::string> Reverts() const {
        // rfind with position 0 matches only at the start of a line, so this keeps the lines that
        // begin with revert.
        std::vector<std::string> r;
        for (const std::string& line : rec.Log)
            if (line.rfind("revert", 0) == 0) r.push_back(line);
        return r;
    }
    static int32_t Stacks(const EntityPtr& buff) { return buff->Get<Brevane::StackComponent>()->Count; }
};

TEST_F(MultiBuffTest, ChildrenStartWithTheMastersCountLevelAndChain) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    // Built by hand instead of through Put, because the level has to be on the master before its
    // use creates the children.
    EntityPtr master = configs->CreateEntity("multi/counted");
    master->Get<Brevane::SourceComponent>()->Sources = {caster};
    Brevane::LevelUtils::SetLevel(master, 4);
    master->SendEvent(Brevane::UseBuffEvent(owner, std::nullopt));

    const std::vector<EntityPtr> children = Children(master);
    ASSERT_EQ(children.size(), 2u);
    for (const EntityPtr& child : children) {
        EXPECT_EQ(Stacks(child), 2);
        EXPECT_EQ(Brevane::LevelUtils::GetLevel(child), 4);
        EXPECT_EQ(child->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{caster, master}));
        EXPECT_TRUE(InGroupOf(child, owner));
    }
}

TEST_F(MultiBuffTest, AStackChangeIsPassedOnAsEachChildLeftIt) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr master = Put("multi/forwarding", owner, {caster});
    const std::vector<EntityPtr> children = Children(master);
    ASSERT_EQ(children.size(), 2u);
    ASSERT_EQ(Stacks(children[0]), 1);
    ASSERT_EQ(Stacks(children[1]), 1);

    // Kept in a variable because the handlers write to its Delta. The master takes the 1 and goes
    // from 1 to 2; the first child is full and changes by 0, which is then the Delta the second
    // child gets and the value left at the end.
    Brevane::ChangeStackEvent change(1, false);
    master->SendEvent(change);
    EXPECT_EQ(Stacks(master), 2);
    EXPECT_EQ(Stacks(children[0]), 1) << "already at its maximum";
    EXPECT_EQ(Stacks(children[1]), 1) << "it received the change the first child made: none";
    EXPECT_EQ(change.Delta, 0);
}

TEST_F(MultiBuffTest, AChildWhoseQueryFindsNobodyGoesOnTheOwner) {
    EntityPtr caster = ActiveUnit("caster");
    EntityPtr owner = ActiveUnit("owner");
    EntityPtr master = Put("multi/aimed", owner, {caster});
    ASSERT_EQ(Children(master).size(), 1u);
    EXPECT_TRUE(InGroupOf(Children(master)[0], owner));
    // There is a single query, and it is asked for the caster, not for the owner.
    EXPECT_EQ(rec.Queries, (std::vector<EntityPtr>{caster}));
}

TEST_F(MultiBuffTest, WithNoUnitInTheChainChildrenGoOnTheOwnerUnasked) {
    EntityPtr owner = ActiveUnit("owner");
    EntityPtr master = Put("multi/aimed", owner, {});
    ASSERT_EQ(Children(master).size(), 1u);
    EXPECT_TRUE(InGroupOf(Children(master)[0], owner));
    EXPECT_TRUE(rec.Queries.empty());
}

TEST_F(MultiBuffTest, AChildEndingByTimeEndsTheMasterAndEverySibling) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr master = Put("multi/ending", owner, {caster});
    const std::vector<EntityPtr> children = Children(master);
    rec.Log.clear();
    // At 64 frames a second this is one second and two frames, enough for the short child to run
    // out.
    Step(64 + 2);

    const std::vector<std::string> reverts = Reverts();
    // The first end of the ender is cancelled at -100; the master's end then ends both children.
    // (The recorder hears each end after the master's own revert has ended the children.)
    EXPECT_EQ(reverts, (std::vector<std::string>{"revert short-ender by time", "revert child-a by time",
                                                 "revert ending by time"}));
    EXPECT_FALSE(InGroupOf(master, owner));
    for (const EntityPtr& child : children) EXPECT_FALSE(InGroupOf(child, owner));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MultiBuffTest, EndingTheMasterAfterAChildEndedRevertsOnlyTheRest) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr master = Put("multi/outlived", owner, {caster});
    Step(64 + 2);
    ASSERT_FALSE(InGroupOf(Children(master)[0], owner));
    ASSERT_TRUE(InGroupOf(master, owner)) << "a child ending alone leaves the master";
    // Drops the short child's own revert from the log, so a second one caused by the master's end
    // would show below.
    rec.Log.clear();
    master->SendEvent(Brevane::EndBuffEvent(false, false));
    EXPECT_EQ(Reverts(), (std::vector<std::string>{"revert child-a", "revert outlived"}));
}

TEST_F(MultiBuffTest, ANestedEnderEndsItsOwnMasterNotTheOuterOne) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr outer = Put("multi/outer", owner, {caster});
    EntityPtr inner = Children(outer)[0];
    ASSERT_EQ(Children(inner).size(), 2u);
    // The inner master stands last, after the outer one. The ender ends the nearest master in its
    // chain, so the outer buff and its second child remain.
    EXPECT_EQ(Children(inner)[0]->Get<Brevane::SourceComponent>()->Sources,
              (std::vector<EntityPtr>{caster, outer, inner}));
    Step(64 + 2);
    EXPECT_FALSE(InGroupOf(inner, owner));
    EXPECT_TRUE(InGroupOf(outer, owner));
    EXPECT_TRUE(InGroupOf(Children(outer)[1], owner));
}

TEST_F(MultiBuffTest, TheMasterEndingFirstIsEndedOnceThroughTheEnder) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    EntityPtr master = Put("multi/ending", owner, {caster});
    const std::vector<EntityPtr> children = Children(master);
    rec.Log.clear();
    master->SendEvent(Brevane::EndBuffEvent(false, false));
    int masterReverts = 0;
    // The whole line is compared, so the reverts of the children are not counted; each match adds
    // 1.
    for (const std::string& line : rec.Log) masterReverts += line == "revert ending";
    // The second end, asked by the ender, runs fully; the rest of the first finds the master out of its group.
    EXPECT_EQ(masterReverts, 1);
    EXPECT_FALSE(InGroupOf(master, owner));
    for (const EntityPtr& child : children) EXPECT_FALSE(InGroupOf(child, owner));
    // The ender's mark is off by now, so it cannot ask for its master's end again.
    EXPECT_FALSE(children[0]->Get<Brevane::ChildBuffComponent>()->EndMasterBuffOnEnd);
}

TEST_F(MultiBuffTest, ChildrenLeadingBackToTheirMasterAreRefused) {
    EntityPtr caster = Unit("caster");
    for (const char* path : {"multi/loop", "multi/nested-loop"}) {
        errors.clear();
        // A new owner for each path keeps the counts apart: multi/loop leaves just the master, 1,
        // and multi/nested-loop leaves the master and one more buff, 2.
        EntityPtr owner = Unit("owner");
        EntityPtr master = Put(path, owner, {caster});
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find("leads back to itself"), std::string::npos);
        EXPECT_TRUE(InGroupOf(master, owner));
        EXPECT_EQ(Brevane::BuffsUtils::GetBuffs(owner).size(), std::string(path) == "multi/loop" ? 1u : 2u)
            << "no child of a looping master is applied";
    }
}

TEST_F(MultiBuffTest, AnEnderWithNoMasterInItsChainEndsNormally) {
    EntityPtr caster = Unit("caster");
    EntityPtr owner = Unit("owner");
    // Used directly, the ender has just the caster in its chain. Finding no master to end must not
    // be logged as an error.
    EntityPtr ender = Put("multi/short-ender", owner, {caster});
    Step(64 + 2);
    EXPECT_FALSE(InGroupOf(ender, owner));
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace BuffsTest
