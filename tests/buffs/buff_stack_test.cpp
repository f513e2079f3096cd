/*
 * Checks how ChangeStackEvent moves a stack count and what follows for the buff. The count is held
 * between zero and MaxCount, and the change really made is written into the event that SendEvent
 * returns. Reaching zero can end a buff, but only one in a group, while a gain or a repeated buff
 * can restore its duration. Use gives a buff held by a unit and Make one without a group, and the
 * tests rely on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffs/buffs_utils.h"
#include "tests/buffs/buffs_fixture.h"

namespace BuffsTest {
namespace {

using Brevane::ChangeStackEvent;
using Brevane::StackComponent;

using BuffStackTest = BuffsFixture;

TEST_F(BuffStackTest, CountRuleClampsAndWritesTheAppliedChange) {
    struct Case {
        int32_t Count, MaxCount, Requested, Now, Applied;
    };
    // In the first row 4 + 3 is 7, held at 5, so the applied change is 1 and not 3. The two INT32
    // rows ask for changes whose plain 32-bit sum or later difference could overflow, and they
    // must still end at the bounds.
    const std::vector<Case> cases = {
        {4, 5, 3, 5, 1},
        {1, 5, -2, 0, -1},
        {5, 5, 1, 5, 0},
        {0, 5, -1, 0, 0},
        {2, 5, 2, 4, 2},
        {3, 5, INT32_MAX, 5, 2},
        {3, 5, INT32_MIN, 0, -3},
    };
    // Any entity that stacks follows the rule, a buff or not.
    auto holder = OstrumEcs::Ecs::CreateEntity(std::string("counter"));
    auto stack = holder->Add<StackComponent>();
    // One holder serves all rows, so count and maximum are both set again for each.
    for (const Case& c : cases) {
        stack->Count = c.Count;
        stack->MaxCount = c.MaxCount;
        auto e = holder->SendEvent(ChangeStackEvent(c.Requested, false));
        EXPECT_EQ(stack->Count, c.Now) << c.Count << " + " << c.Requested;
        EXPECT_EQ(e.Delta, c.Applied) << c.Count << " + " << c.Requested;
        EXPECT_EQ(e.TotalDelta, c.Applied) << c.Count << " + " << c.Requested;
    }
}

TEST_F(BuffStackTest, SameBuffAtMaxCountOneStillRestoresTheDuration) {
    auto unit = Unit();
    auto present = Use("single-stack", unit);
    // Three seconds off the full 10 leave 7, so a restored duration can be told from an untouched
    // one.
    Step(64 * 3);
    EXPECT_EQ(Duration(present).CurrentDuration, 7.0f);
    auto arriving = Use("single-stack", unit);
    // The count is already at its maximum, so the applied change is 0, yet the event still has to
    // restore the duration.
    EXPECT_EQ(rec.Log.back(), "stack single-stack 0 to 1");
    EXPECT_EQ(Duration(present).CurrentDuration, 10.0f);
    Step(2);
    EXPECT_FALSE(arriving->IsRegistered());
}

TEST_F(BuffStackTest, LastStacksEndTheBuffByTimeUnlessADispelTookThem) {
    struct Case {
        const char* Name;
        int32_t Count;
        int32_t Delta;
        bool IsDispel;
        const char* Revert;
    };
    // A dispel of 5 on 2 stacks applies -2, and a loss of 1 on 1 applies -1. Both reach zero, so
    // only the dispel flag decides whether the revert counts as one by time.
    for (const Case& c : std::vector<Case>{{"dispel of 5 on 2", 2, -5, true, "revert dispelable-stacks"},
                                           {"one lost over time", 1, -1, false, "revert dispelable-stacks by time"}}) {
        rec.Log.clear();
        auto unit = Unit();
        auto buff = Use("dispelable-stacks", unit);
        buff->Get<StackComponent>()->Count = c.Count;
        auto e = buff->SendEvent(ChangeStackEvent(c.Delta, c.IsDispel));
        EXPECT_EQ(buff->Get<StackComponent>()->Count, 0) << c.Name;
        EXPECT_EQ(e.Delta, -c.Count) << c.Name;
        EXPECT_EQ(rec.Log.back(), "leave dispelable-stacks") << c.Name;
        // Whole lines are compared, so the dispel's plain revert line does not match one that ends
        // in "by time".
        EXPECT_NE(std::find(rec.Log.begin(), rec.Log.end(), std::string(c.Revert)), rec.Log.end()) << c.Name;
    }
}

TEST_F(BuffStackTest, AtZeroAChangeOfZeroEndsToo) {
    auto buff = Use("dispelable-stacks", Unit());
    buff->Get<StackComponent>()->Count = 0;
    // What ends the buff is a count of zero after the event, not a loss: 0 + 0 is enough.
    buff->SendEvent(ChangeStackEvent(0, false));
    EXPECT_FALSE(buff->Has<Brevane::BuffGroupComponent>());
}

TEST_F(BuffStackTest, BuffOutsideAGroupKeepsLivingAtZeroStacks) {
    auto buff = Make("dispelable-stacks");
    // The count still drops to zero, but with no group to leave the buff is not ended, and "stack"
    // remains the last line logged.
    buff->SendEvent(ChangeStackEvent(-5, true));
    EXPECT_EQ(buff->Get<StackComponent>()->Count, 0);
    EXPECT_TRUE(rec.Log.back().rfind("stack", 0) == 0);
    Step(2);
    EXPECT_TRUE(buff->IsRegistered());
}

TEST_F(BuffStackTest, OnlyAGainRestartsABuffThatRestartsOnGains) {
    auto buff = Use("restartable-on-gain", Unit());
    Step(64);
    // A loss leaves the 9 seconds as they are and the timer running, so another second gives 8.
    // The later gain sets 10 again, and the 9 after that shows that the timer goes on from the
    // restored value.
    buff->SendEvent(ChangeStackEvent(-1, false));
    EXPECT_EQ(Duration(buff).CurrentDuration, 9.0f);
    EXPECT_TRUE(timers->DurationTimers.IsRunning(buff));
    Step(64);
    EXPECT_EQ(Duration(buff).CurrentDuration, 8.0f);
    buff->SendEvent(ChangeStackEvent(1, false));
    EXPECT_EQ(Duration(buff).CurrentDuration, 10.0f);
    Step(64);
    EXPECT_EQ(Duration(buff).CurrentDuration, 9.0f);
}

TEST_F(BuffStackTest, RestoreNeedsNoGroup) {
    auto buff = Make("restartable");
    Duration(buff).CurrentDuration = 3.0f;
    buff->SendEvent(ChangeStackEvent(1, false));
    EXPECT_EQ(Duration(buff).CurrentDuration, 10.0f);
    // This buff was never put on a unit, so the restore has to start its timer as well as refill
    // the time.
    EXPECT_TRUE(timers->DurationTimers.IsRunning(buff));
}

} // namespace
} // namespace BuffsTest
