/*
 * Checks how a buff ends and when its end makes it jump to another unit. Each test puts a buff on
 * a unit, ends it by an event or by a cause such as time, dispel, death or replacement, then reads
 * the recorder's log and the buffs the units hold. BuffsRecorder::jumpTarget is shared static
 * state that answers the jump's target query, so it has to be set before the buff ends. An ended
 * buff leaves its group at once, but its entity goes only in a later frame, so the tests step
 * before they expect it to be unregistered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/unit_state_markers.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buffs_utils.h"
#include "config/entity_cache/entity_cache_system.h"
#include "tests/buffs/buffs_fixture.h"

namespace BuffsTest {
namespace {

using Brevane::BuffsUtils;
using Brevane::EndBuffEvent;

class BuffEndTest : public BuffsFixture {
protected:
    void SetUp() override {
        BuffsFixture::SetUp();
        caster = Unit("caster");
        caster->Add<Brevane::PartyMemberComponent>();
        skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
        unit = Unit("unit");
        ally = Unit("ally");
        // The target is static and outlives a test, so it is set anew here; otherwise a null or
        // another unit left by the previous test would decide the jump.
        BuffsRecorder::jumpTarget = ally;
    }
    // The buff of that path on the ally, made by a jump.
    EntityPtr Jumped(const std::string& path) {
        // Config paths carry the folder, so "jump-always" matches "buffs/jump-always". The first
        // match wins, and null means no such buff came to the ally.
        for (const EntityPtr& b : BuffsUtils::GetBuffs(ally))
            if (b->ConfigPath == "buffs/" + path) return b;
        return nullptr;
    }
    static bool Contains(const std::vector<std::string>& log, const std::string& line) {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    EntityPtr caster, skill, unit, ally;
};

TEST_F(BuffEndTest, HandlersRunChildCheckRevertsJumpThenTheEnd) {
    auto buff = Use("jump-always", unit, {caster, skill});
    // Drops the lines that applying the buff logged, so the exact comparison below covers the end
    // alone.
    rec.Log.clear();
    buff->SendEvent(EndBuffEvent());
    // The jumped buff is applied while the ending one is still in its group.
    const std::vector<std::string> expected = {"end -100 jump-always", "revert jump-always", "query",
                                               "affect ally", "apply jump-always in group", "leave jump-always"};
    // Comparing the whole list pins the order as well as the content: a second revert, or a leave
    // before the apply, fails here.
    EXPECT_EQ(rec.Log, expected);
    Step();
    EXPECT_FALSE(buff->IsRegistered());
}

// One way of ending a buff, paired with one jump record. Jumps stands for both the buff on the
// ally and the target query, since an end that does not jump must not ask for a target either.
struct JumpCase {
    const char* Name;
    const char* Path;
    std::function<void(BuffEndTest&, const EntityPtr& buff)> End;
    bool Jumps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// JumpCase; without it a failing case is printed as raw bytes.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.Name; }

class JumpTest : public BuffEndTest, public ::testing::WithParamInterface<JumpCase> {
public:
    // Opens the protected unit to the free functions below, which are not members of the fixture.
    EntityPtr Unit_() { return unit; }
    // A same buff arriving from the same record.
    void UseAgain(const std::string& path) { configs->CreateEntity(path)->SendEvent(Brevane::UseBuffEvent(unit, std::nullopt)); }
};

// 64 frames cover the one second that jump-always lasts, so the buff runs out by itself.
void ByTime(BuffEndTest& t, const EntityPtr&) { Platform::Engine::StepFrames(64, FRAME); }
void ByDispel(BuffEndTest&, const EntityPtr& buff) {
    // The last stacks taken by a dispel.
    buff->AddComponent(OstrumEcs::NewComponent<Brevane::NoStacksEndBuffComponent>());
    auto stack = OstrumEcs::NewComponent<Brevane::StackComponent>();
    stack->Count = 2;
    stack->MaxCount = 5;
    buff->AddComponent(stack);
    // Two stacks less five is held at zero, so the last stack goes. The true flag marks a dispel;
    // without it the end would count as one by time, and jump-not-on-time would stay put.
    buff->SendEvent(Brevane::ChangeStackEvent(-5, true));
}
// The cast is unchecked and relies on the fixture being a JumpTest, which holds because the TEST_P
// body passes itself.
void ByDeath(BuffEndTest& t, const EntityPtr&) { static_cast<JumpTest&>(t).Unit_()->Add<Brevane::DeadComponent>(); }
// The last argument says whether the end counts as one by time; false lets jump-not-on-time jump.
void ByPlainEnd(BuffEndTest& t, const EntityPtr& buff) { BuffsUtils::EndBuff(static_cast<JumpTest&>(t).Unit_(), *buff->ConfigPath, false); }
// A bare EndBuffEvent() makes jump-always jump; with the second flag set, neither record may.
void ByUnload(BuffEndTest&, const EntityPtr& buff) { buff->SendEvent(EndBuffEvent(false, true)); }
// The newcomer lands on the same unit, and Jumped() looks only at the ally, so it is not mistaken
// for a jump.
void ByReplacement(BuffEndTest& t, const EntityPtr& buff) {
    static_cast<JumpTest&>(t).UseAgain(*buff->ConfigPath);
}

// The two records differ in one row only: an end by time, where jump-always jumps and
// jump-not-on-time does not. Unload and replacement jump for neither.
const std::vector<JumpCase> JUMPS = {
    {"NotOnTimeByTime", "jump-not-on-time", ByTime, false},
    {"NotOnTimeByDispel", "jump-not-on-time", ByDispel, true},
    {"NotOnTimeByDeath", "jump-not-on-time", ByDeath, true},
    {"NotOnTimeByPlainEnd", "jump-not-on-time", ByPlainEnd, true},
    {"NotOnTimeByUnload", "jump-not-on-time", ByUnload, false},
    {"NotOnTimeByReplacement", "jump-not-on-time", ByReplacement, false},
    {"AlwaysByTime", "jump-always", ByTime, true},
    {"AlwaysByDispel", "jump-always", ByDispel, true},
    {"AlwaysByDeath", "jump-always", ByDeath, true},
    {"AlwaysByPlainEnd", "jump-always", ByPlainEnd, true},
    {"AlwaysByUnload", "jump-always", ByUnload, false},
    {"AlwaysByReplacement", "jump-always", ByReplacement, false},
};

TEST_P(JumpTest, CanJumpOnDispelDecidesWhichEndsJump) {
    const JumpCase& c = GetParam();
    auto buff = Use(c.Path, unit, {caster, skill});
    c.End(*this, buff);
    EXPECT_FALSE(buff->Has<Brevane::BuffGroupComponent>());
    EXPECT_EQ(Jumped(c.Path) != nullptr, c.Jumps);
    EXPECT_EQ(rec.Queries.size(), c.Jumps ? 1u : 0u);
    if (c.Jumps) {
        EXPECT_EQ(rec.Queries[0], caster);
    }
    // A death outside a loaded battle is the battle flow's to report; the buffs report nothing.
    std::erase_if(errors, [](const std::string& line) { return line.rfind("EndBattle:", 0) == 0; });
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

// The names become test name suffixes, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ends, JumpTest, ::testing::ValuesIn(JUMPS),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BuffEndTest, AFilterEntityTheCacheDoesNotKeepGoesAfterItsQuery) {
    // A jump's filter record is not marked cachable: every jump asks an entity of its own, and that
    // entity goes once it has answered, so jumps leave nothing behind.
    auto buff = Use("jump-always", unit, {caster});
    // Makes the cache's storage exist before the count, so that its creation during a jump is not
    // taken for something left behind.
    OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    const size_t entities = OstrumEcs::Ecs::EntitiesCount();
    buff->SendEvent(EndBuffEvent());
    ASSERT_EQ(rec.Filters.size(), 1u);
    EXPECT_FALSE(rec.Filters[0]->IsRegistered());
    // The buff now on the ally jumps back to the unit, which puts two jumps against one baseline.
    BuffsRecorder::jumpTarget = unit;
    Jumped("jump-always")->SendEvent(EndBuffEvent());
    ASSERT_EQ(rec.Filters.size(), 2u);
    EXPECT_NE(rec.Filters[1], rec.Filters[0]);
    EXPECT_FALSE(rec.Filters[1]->IsRegistered());
    EXPECT_EQ(BuffsUtils::GetBuffs(unit).size(), 1u);
    // Once the two ended buffs have left through the removal queue, one buff stands as before.
    for (int frame = 0; frame < 3; ++frame) Step();
    // Two jumps added two buffs and two filter entities; two ended buffs and both filters went, so
    // the total is back at the baseline.
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), entities);
}

// The fresh buff arrives while the ending one is still in the same group, so it could meet its
// predecessor as a same buff and end it a second time. Exactly one revert shows that this does not
// happen.
TEST_F(BuffEndTest, AJumpBackOntoItsOwnOwnerRevertsOnceAndLeavesTheFreshBuff) {
    BuffsRecorder::jumpTarget = unit;
    auto buff = Use("jump-always", unit, {caster});
    rec.Log.clear();
    buff->SendEvent(EndBuffEvent());
    EXPECT_EQ(std::count_if(rec.Log.begin(), rec.Log.end(), [](const std::string& l) { return l.rfind("revert", 0) == 0; }), 1);
    const auto buffs = BuffsUtils::GetBuffs(unit);
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_NE(buffs[0], buff);
}

TEST_F(BuffEndTest, JumpedBuffIsFreshFromItsRecordWithTheChainUnchanged) {
    auto buff = Use("jump-always", unit, {caster, skill});
    // 40 of 64 frames use up 0.625 of the one second. The jumped buff still shows a full second,
    // so its time comes from the record and not from the old buff.
    Step(40);
    buff->SendEvent(EndBuffEvent());
    auto jumped = Jumped("jump-always");
    ASSERT_NE(jumped, nullptr);
    EXPECT_NE(jumped, buff);
    EXPECT_EQ(Duration(jumped).Duration, 1.0f);
    EXPECT_EQ(Duration(jumped).CurrentDuration, 1.0f);
    EXPECT_EQ(jumped->Get<Brevane::SourceComponent>()->Sources, (std::vector<EntityPtr>{caster, skill}));
    // The query named the caster as a party member.
    ASSERT_EQ(rec.Queries.size(), 1u);
    EXPECT_EQ(rec.Queries[0], caster);
}

TEST_F(BuffEndTest, NoTargetNoUnitOrNoFilterRecordIsAPlainEnd) {
    struct Case {
        // Error tells an ordinary outcome from a faulty setup: finding no target is silent, while
        // a chain without a unit or a missing filter record is reported.
        const char* Name;
        const char* Path;
        bool WithCaster;
        bool WithTarget;
        bool Error;
    };
    for (const Case& c : std::vector<Case>{{"no target", "jump-always", true, false, false},
                                           {"no unit in the chain", "jump-always", false, true, true},
                                           {"missing filter record", "jump-missing-filter", true, true, true}}) {
        errors.clear();
        rec.Queries.clear();
        BuffsRecorder::jumpTarget = c.WithTarget ? ally : nullptr;
        // The skill is not a unit, so a chain of the skill alone leaves nobody to ask the query
        // for.
        std::vector<EntityPtr> chain = {skill};
        if (c.WithCaster) chain.push_back(caster);
        auto buff = Use(c.Path, unit, chain);
        buff->SendEvent(EndBuffEvent());
        EXPECT_FALSE(buff->Has<Brevane::BuffGroupComponent>()) << c.Name;
        EXPECT_TRUE(BuffsUtils::GetBuffs(ally).empty()) << c.Name;
        EXPECT_EQ(!errors.empty(), c.Error) << c.Name;
    }
}

TEST_F(BuffEndTest, DeathEndsOnlyBuffsRemovableOnDeath) {
    // Without a target the removable buff just ends, and no jump adds lines to the log.
    BuffsRecorder::jumpTarget = nullptr;
    auto removable = Use("jump-always", unit, {caster});
    auto lasting = Use("lasting", unit, {caster});
    rec.Log.clear();
    // Adding the component is itself the trigger: the buffs end within this call, with no frame in
    // between.
    unit->Add<Brevane::DeadComponent>();
    EXPECT_TRUE(Contains(rec.Log, "revert jump-always"));
    EXPECT_FALSE(removable->Has<Brevane::BuffGroupComponent>());
    EXPECT_TRUE(InGroupOf(lasting, unit));
}

TEST_F(BuffEndTest, EndingStopsTheTimerOfTheBuff) {
    auto buff = Use("plain", unit);
    EXPECT_TRUE(timers->DurationTimers.IsRunning(buff));
    buff->SendEvent(EndBuffEvent());
    // The timer's entry must be gone, not merely paused.
    EXPECT_FALSE(timers->DurationTimers.count(buff));
    // Eleven seconds of frames give a leftover timer time to fire and be counted.
    Step(64 * 11);
    EXPECT_EQ(rec.DurationEnds, 0);
}

TEST_F(BuffEndTest, DurationEndedOutsideAGroupIsIgnored) {
    // Make gives a buff that no unit holds, so there is no group to leave, and the event must
    // neither log anything nor remove the entity.
    auto buff = Make("plain");
    buff->SendEvent(Brevane::DurationEndedEvent{});
    EXPECT_TRUE(rec.Log.empty());
    EXPECT_TRUE(buff->IsRegistered());
}

} // namespace
} // namespace BuffsTest
