/*
 * Checks what becomes of a buff that reaches a unit which may already hold the same one: it joins
 * the group, with or without replacing the old one, merges into the old one, or is left unapplied.
 * A table gives each case its setup, the arriving buff, and the group, log and fate expected, and
 * one parameterized test runs them all. The setup runs before the log is cleared, so the log
 * compared covers the arrival alone. The tests after the table send events by hand to check
 * handler order, a join by group alone, and refused joins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "buffs/buff_rule_components.h"
#include "buffs/buffs_utils.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/equipment_components.h"
#include "tests/buffs/buffs_fixture.h"

namespace BuffsTest {
namespace {

using Brevane::BuffsUtils;
using Brevane::StackComponent;

// The defaults stand for missing parts: {"unit"} is a member with neither stacks nor a duration.
struct Member {
    std::string Name;
    int32_t Stacks = -1;                 // -1: not a stacking buff
    float Duration = 0, CurrentDuration = 0; // of a timed buff
};

// What became of the arriving buff.
enum class Fate { Joined, Merged, Unapplied };

// Named ahead because Arrange takes the fixture by reference, while the fixture takes Outcome as
// its parameter.
class BuffApplicationTest;

struct Outcome {
    const char* Case;
    // Puts what the case needs on the unit; answers the unit that the new buff goes to.
    std::function<EntityPtr(BuffApplicationTest&, const EntityPtr& unit)> Arrange;
    std::string Arriving;
    std::vector<Member> Members; // the unit's buff group afterwards, the unit first
    // What the recorder wrote while the new buff arrived, in order; lines from the setup are not
    // in it.
    std::vector<std::string> Log;
    // Joined means in the unit's group and still registered; Merged means neither; Unapplied means
    // registered but not in the group.
    Fate NewBuff;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the struct's bytes.
void PrintTo(const Outcome& o, std::ostream* os) { *os << o.Case; }

class BuffApplicationTest : public BuffsFixture, public ::testing::WithParamInterface<Outcome> {
public:
    // The table's lambdas are not members of the fixture, so they reach its Use through this
    // public function.
    EntityPtr UseHere(const std::string& path, const EntityPtr& unit) { return Use(path, unit); }
    // Joins a buff to the unit directly, past the same-buff test (as the cast shield does).
    EntityPtr JoinHere(const std::string& path, const EntityPtr& unit) {
        auto buff = Make(path);
        buff->SendEvent(Brevane::AddBuffEvent(unit->GetShared<Brevane::BuffGroupComponent>(), std::nullopt));
        return buff;
    }
};

// Keeps the group's own order, the unit first and then its buffs, because Same compares place by
// place.
std::vector<Member> MembersOf(const EntityPtr& unit) {
    std::vector<Member> out;
    for (const EntityPtr& e : BuffsUtils::GetBuffGroupEntities(unit).Values()) {
        Member m{NameOf(e)};
        if (auto* s = e->Get<StackComponent>()) m.Stacks = s->Count;
        if (auto* d = e->Get<Brevane::DurationComponent>()) {
            m.Duration = d->Duration;
            m.CurrentDuration = d->CurrentDuration;
        }
        out.push_back(m);
    }
    return out;
}

std::string Show(const std::vector<Member>& members) {
    std::string s;
    for (const Member& m : members)
        s += m.Name + " [" + std::to_string(m.Stacks) + " " + std::to_string(m.Duration) + "/" +
             std::to_string(m.CurrentDuration) + "] ";
    return s;
}

// Floats are compared exactly. That works because the durations are set to round values and no
// frame is stepped between the arrival and the comparison.
bool Same(const std::vector<Member>& a, const std::vector<Member>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Stacks != b[i].Stacks || a[i].Duration != b[i].Duration ||
            a[i].CurrentDuration != b[i].CurrentDuration)
            return false;
    return true;
}

EntityPtr Nothing(BuffApplicationTest&, const EntityPtr& unit) { return unit; }

// In the member lists the numbers are stacks, full duration and time left, so {"stacking", 3, 10,
// 10} has three stacks and all of its 10 seconds left.
const std::vector<Outcome> OUTCOMES = {
    {"NoUniqueComponentGivesTwoBuffs",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         f.UseHere("plain", unit);
         return unit;
     },
     "plain",
     {{"unit"}, {"plain", -1, 10, 10}, {"plain", -1, 10, 10}},
     {"affect unit", "affect plain", "apply plain in group"},
     Fate::Joined},
    {"UniqueWithoutIdReplacesItsPathRevertFirst",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         auto old = f.UseHere("jump-always", unit);
         // With the old buff down to 0.5, the 1 of 1 expected below can only belong to the new
         // one.
         old->Get<Brevane::DurationComponent>()->CurrentDuration = 0.5f;
         return unit;
     },
     "jump-always",
     {{"unit"}, {"jump-always", -1, 1, 1}},
     // Replaced without a jump: no target query.
     {"affect unit", "affect jump-always", "end -100 jump-always removing", "revert jump-always removing",
      "leave jump-always", "apply jump-always in group"},
     Fate::Joined},
    {"UniqueWithoutIdMatchesOnlyItsOwnPath",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         // The present buff has an id and the arriving one has none, so the arriving one looks for
         // its own path, finds no match and joins beside it.
         f.UseHere("unique-id-a", unit);
         return unit;
     },
     "unique",
     {{"unit"}, {"unique-id-a", -1, 10, 10}, {"unique", -1, 10, 10}},
     {"affect unit", "affect unique-id-a", "apply unique in group"},
     Fate::Joined},
    {"OneIdOnTwoPathsReplaces",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         // Two different paths share an id here. The 8 seconds expected below are those of the
         // second, which shows that the first is gone.
         f.UseHere("unique-id-a", unit);
         return unit;
     },
     "unique-id-b",
     {{"unit"}, {"unique-id-b", -1, 8, 8}},
     {"affect unit", "affect unique-id-a", "end -100 unique-id-a removing", "revert unique-id-a removing",
      "leave unique-id-a", "apply unique-id-b in group"},
     Fate::Joined},
    {"TwoMatchesTheLastIsLengthened",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         auto& t = f;
         // Joining directly allows two equal buffs side by side, with 3 and 4 seconds left. Only
         // the last is lengthened, 4 + 10 = 14, and the first keeps its 3.
         t.JoinHere("lengthening", unit)->Get<Brevane::DurationComponent>()->CurrentDuration = 3.0f;
         t.JoinHere("lengthening", unit)->Get<Brevane::DurationComponent>()->CurrentDuration = 4.0f;
         return unit;
     },
     "lengthening",
     {{"unit"}, {"lengthening", -1, 10, 3}, {"lengthening", -1, 14, 14}},
     {"affect unit", "affect lengthening", "affect lengthening"},
     Fate::Merged},
    {"StackingWithSameBuffAddsItsStep",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         // One stack with 4 seconds left, so that both the added stacks and the restarted time
         // show.
         f.UseHere("stacking", unit)->Get<Brevane::DurationComponent>()->CurrentDuration = 4.0f;
         return unit;
     },
     "stacking",
     // Two stacks more, and the time restarted.
     {{"unit"}, {"stacking", 3, 10, 10}},
     {"affect unit", "affect stacking", "stack stacking 2 to 3"},
     Fate::Merged},
    {"StackingWithoutSameBuffJoinsWithItsOwnCount",
     Nothing,
     "stacking",
     {{"unit"}, {"stacking", 1, 10, 10}},
     {"affect unit", "apply stacking in group"},
     Fate::Joined},
    {"StackingAtMaxCountChangesNothingAndStillMerges",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         auto old = f.UseHere("stacking", unit);
         // Five is the most this buff can hold. The step is cut to 0, yet the stack change is
         // still sent, as the log shows.
         old->Get<StackComponent>()->Count = 5;
         return unit;
     },
     "stacking",
     {{"unit"}, {"stacking", 5, 10, 10}},
     {"affect unit", "affect stacking", "stack stacking 0 to 5"},
     Fate::Merged},
    {"LengtheningAddsTheFullLengthToTheTimeLeft",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         // 4 seconds left plus the full length of 10 gives 14, which becomes the new full length
         // as well.
         f.UseHere("lengthening", unit)->Get<Brevane::DurationComponent>()->CurrentDuration = 4.0f;
         return unit;
     },
     "lengthening",
     {{"unit"}, {"lengthening", -1, 14, 14}},
     {"affect unit", "affect lengthening"},
     Fate::Merged},
    {"LengtheningTwiceGives24",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         auto& t = f;
         auto present = t.UseHere("lengthening", unit);
         // The length added is the present buff's own, which has already grown: 4 + 10 = 14 at the
         // second use, then 10 left + 14 = 24 when the case's buff arrives.
         present->Get<Brevane::DurationComponent>()->CurrentDuration = 4.0f;
         t.UseHere("lengthening", unit);
         present->Get<Brevane::DurationComponent>()->CurrentDuration = 10.0f;
         return unit;
     },
     "lengthening",
     {{"unit"}, {"lengthening", -1, 24, 24}},
     {"affect unit", "affect lengthening"},
     Fate::Merged},
    {"CancelledIsLeftUnapplied",
     [](BuffApplicationTest& f, const EntityPtr& unit) {
         f.UseHere("unique", unit);
         // Set only after the first use, since that buff has the same path and would be cancelled
         // too.
         BuffsRecorder::cancelPath = "buffs/unique";
         return unit;
     },
     "unique",
     // The present one is neither replaced nor touched.
     {{"unit"}, {"unique", -1, 10, 10}},
     {"affect unit", "affect unique"},
     Fate::Unapplied},
    {"NoBuffGroupIsLeftUnapplied",
     [](BuffApplicationTest&, const EntityPtr&) {
         // This unit has no buff group. The new buff goes to it, while the members are still read
         // from the fixture's unit, which must stay alone in its group.
         auto bare = OstrumEcs::Ecs::CreateEntity(std::string("bare"));
         bare->Add<Brevane::UnitComponent>();
         return bare;
     },
     "plain",
     {{"unit"}},
     {},
     Fate::Unapplied},
};

using BuffOutcomes = BuffApplicationTest;

TEST_P(BuffOutcomes, MembersCountsDurationsAndHandlerOrder) {
    const Outcome& o = GetParam();
    EntityPtr unit = Unit();
    EntityPtr target = o.Arrange(*this, unit);
    // Drops the lines written by the setup, which uses buffs of its own.
    rec.Log.clear();

    EntityPtr arriving = UseHere(o.Arriving, target);

    EXPECT_EQ(rec.Log, o.Log);
    const auto members = MembersOf(unit);
    EXPECT_TRUE(Same(members, o.Members)) << Show(members);
    EXPECT_EQ(InGroupOf(arriving, unit), o.NewBuff == Fate::Joined);
    // The fate is read only after stepping, because removal waits in a queue; the group was read
    // before, so that no time had run off.
    Step(2);
    // A merged buff is removed through the deferred queue; an unapplied one stays, unremoved.
    EXPECT_EQ(arriving->IsRegistered(), o.NewBuff != Fate::Merged);
    // A buff that is replaced must not look for a next target as one that runs out might.
    EXPECT_TRUE(rec.Queries.empty());
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SameBuffTest, BuffOutcomes, ::testing::ValuesIn(OUTCOMES),
                         [](const auto& info) { return std::string(info.param.Case); });

TEST_F(BuffsFixture, JoinRunsFirstOfAllAddBuffHandlers) {
    // The list is in running order, so its front is the handler that runs first.
    const auto& handlers = OstrumEcs::Ecs::EventHandlers(Brevane::AddBuffEvent::TYPE_ID);
    ASSERT_FALSE(handlers.empty());
    EXPECT_EQ(handlers.front().SystemName, "BuffsSystem");
    EXPECT_EQ(handlers.front().MethodName, "AddNewBuffOnUnit");
    // A kind at the same priority finds the buff already in the group, timed and equipped.
    auto unit = Unit();
    auto buff = Make("plain");
    // The slot is given so that its way from the use through the join to the equipped component
    // can be followed.
    buff->SendEvent(Brevane::UseBuffEvent(unit, Brevane::Slot{Brevane::EquipmentSlotType::BUFF, 2}));
    EXPECT_EQ(rec.Log.back(), "apply plain in group");
    auto* equipped = buff->Get<Brevane::EquippedComponent>();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->Slot.SlotType, Brevane::EquipmentSlotType::BUFF);
    EXPECT_EQ(equipped->Slot.SlotNumber, 2);
    // Compares addresses: the buff must point at the unit's own group component, not at an equal
    // copy.
    EXPECT_EQ(equipped->GroupParent.get(), unit->Get<Brevane::BuffGroupComponent>());
    EXPECT_TRUE(timers->DurationTimers.IsRunning(buff));
}

TEST_F(BuffsFixture, EmptyTargetWithAGroupGivenJoinsThatGroup) {
    auto unit = Unit();
    auto buff = Make("unique");
    // With no target unit, the group alone tells the buff where to go.
    buff->SendEvent(Brevane::UseBuffEvent(nullptr, unit->GetShared<Brevane::BuffGroupComponent>(), std::nullopt));
    EXPECT_TRUE(InGroupOf(buff, unit));
}

TEST_F(BuffsFixture, AJoinThatCannotBeMadeIsRefusedBeforeAnyKindApplies) {
    auto unit = Unit();
    auto buff = Use("plain", unit);
    rec.Log.clear();
    // Asked to join again, and asked to join nothing.
    buff->SendEvent(Brevane::AddBuffEvent(unit->GetShared<Brevane::BuffGroupComponent>(), std::nullopt));
    Make("plain")->SendEvent(Brevane::AddBuffEvent(nullptr, std::nullopt));
    EXPECT_TRUE(rec.Log.empty());
    // One error for each refused join, and the empty log shows that no kind applied its effect.
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace BuffsTest
