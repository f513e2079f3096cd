// The AI rotation: the queue a refill builds, its countdown in game time, and the ways it ends.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_system.h"
#include "ai/skill_ai_using_logic_data.h"
#include "battle/battle_events.h"
#include "battle/source_component.h"
#include "config/reflection/yaml_reader.h"
#include "ecs/group.h"
#include "meta/level_components.h"
#include "platform/random.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/one_off_skill_component.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "tests/ai/ai_fixture.h"

namespace AITest {
namespace {

using Brevane::SkillQueueData;

TEST_F(AIFixture, FirstRefillOfTheWorkedExample) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);

    const auto& queue = Queue(unit);
    ASSERT_EQ(QueuePaths(unit), (std::vector<std::string>{"delay-skill", "skills/a", "skills/a"}));
    EXPECT_FLOAT_EQ(queue[0].Delay, 2.0f);
    EXPECT_EQ(queue[0].SpriteId, std::optional<std::string>(""));
    EXPECT_TRUE(queue[0].IsVisible);
    EXPECT_EQ(queue[0].QueueSkillId, 0u);
    EXPECT_FLOAT_EQ(queue[1].Delay, 0.5f);
    EXPECT_EQ(queue[1].QueueSkillId, 0u);
    EXPECT_FLOAT_EQ(queue[1].CastTime, 1.0f);
    EXPECT_EQ(queue[1].SpriteId, std::optional<std::string>("skill-a"));
    // The second A waits for the first one's cooldown: ready 6.5 s from now, the queue adds up to 2.5.
    EXPECT_FLOAT_EQ(queue[2].Delay, 4.0f);
    EXPECT_EQ(queue[2].QueueSkillId, 1u);
    EXPECT_FLOAT_EQ(unit->Get<Brevane::UnitStagesComponent>()->Delay, 0.0f);

    // The stage skill: made for this activation, at the unit's level, its chain the unit's plus the
    // unit, in the unit's skills group.
    const auto& stageSkills = unit->Get<Brevane::UnitStagesComponent>()->CurrentRotationSkills;
    ASSERT_EQ(stageSkills.size(), 1u);
    const EntityPtr a = stageSkills[0];
    EXPECT_EQ(queue[1].Skill, a);
    EXPECT_EQ(a->Get<Brevane::LevelComponent>()->Level, 3);
    EXPECT_EQ(a->Get<Brevane::SourceComponent>()->Sources, std::vector<EntityPtr>{unit});
    EXPECT_TRUE(OstrumEcs::EcsGroupController::GetGrouppedEntities(*unit->Get<Brevane::SkillsGroupComponent>())
                    .Contains(a->Id()));
    EXPECT_TRUE(queue[0].Skill->Has<Brevane::OneOffSkillComponent>());

    // timeToWait is 0.5: the next refill comes once half a second has passed.
    StepSeconds(0.5f);
    EXPECT_EQ(Queue(unit).size(), 3u);
    Step(2);
    EXPECT_EQ(Queue(unit).size(), 4u);
}

struct DueCase {
    const char* unit;
    float stunnedFor;
    float due;
};

TEST_F(AIFixture, FirstSkillComesDueByGameTimeScaledBySpeedAndFrozenByStun) {
    for (const DueCase c : {DueCase{"units/staged", 0.0f, 2.5f}, DueCase{"units/fast", 0.0f, 1.25f},
                            DueCase{"units/staged", 1.0f, 3.5f}}) {
        SCOPED_TRACE(std::string(c.unit) + " stunned " + std::to_string(c.stunnedFor));
        rec.Requests.clear();
        Enemy();
        const EntityPtr unit = ActiveUnit(c.unit);
        const EntityPtr stunBuff = OstrumEcs::Ecs::CreateEntity(std::string("stun"));
        if (c.stunnedFor > 0) unit->Get<Brevane::StunComponent>()->Sources.Insert(stunBuff->Id(), stunBuff);
        const float start = Platform::Time::GameTime();
        Activate(unit, 0);
        for (int frame = 0; frame < 64 * 5 && UsesOf("skills/a", unit).empty(); ++frame) {
            if (c.stunnedFor > 0 && Platform::Time::GameTime() - start >= c.stunnedFor - FRAME / 2)
                unit->Get<Brevane::StunComponent>()->Sources = {};
            Step();
        }
        const auto uses = UsesOf("skills/a", unit);
        ASSERT_FALSE(uses.empty());
        EXPECT_NEAR(uses.front() - start, c.due, 1.5f * FRAME);
        Kill(unit);
        Step();
    }
}

TEST_F(AIFixture, UsedEntryStaysForItsCastTime) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);
    const uint64_t firstA = Queue(unit)[1].Skill->Id();
    while (UsesOf("skills/a", unit).empty()) Step();
    ASSERT_FALSE(Queue(unit).empty());
    EXPECT_EQ(Queue(unit).front().QueueSkillId, 0u);
    EXPECT_EQ(Queue(unit).front().Skill->Id(), firstA);
    EXPECT_TRUE(Queue(unit).front().IsAlreadyUsed);
    // Counting on into the negative until below minus its 1 s cast.
    StepSeconds(0.95f);
    ASSERT_TRUE(Queue(unit).front().IsAlreadyUsed);
    EXPECT_LT(Queue(unit).front().Delay, -0.9f);
    StepSeconds(0.1f);
    EXPECT_NE(Queue(unit).front().QueueSkillId, 0u);
}

// Every entry over its cast time leaves in the frame it gets there, wherever it stands, even one
// queued below zero behind the head that never counted down; the rest keep their order and delays.
TEST_F(AIFixture, EveryEntryOverItsCastTimeLeavesTheQueueAndTheRestKeepTheirOrder) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);
    auto& queue = Queue(unit);
    ASSERT_EQ(QueuePaths(unit), (std::vector<std::string>{"delay-skill", "skills/a", "skills/a"}));
    const EntityPtr a = queue[1].Skill; // a cast of 1 s
    const auto entry = [&](uint64_t id, float delay, bool used) {
        SkillQueueData data;
        data.Skill = a;
        data.Delay = delay;
        data.IsAlreadyUsed = used;
        data.QueueSkillId = id;
        return data;
    };
    queue = {entry(10, -0.5f, true), entry(11, -3.0f, true), entry(12, 4.0f, false), entry(13, -2.0f, false)};
    Step();
    std::vector<uint64_t> ids;
    for (const SkillQueueData& left : Queue(unit)) ids.push_back(left.QueueSkillId);
    EXPECT_EQ(ids, (std::vector<uint64_t>{10, 12}));
    ASSERT_EQ(Queue(unit).size(), 2u);
    EXPECT_FLOAT_EQ(Queue(unit)[0].Delay, -0.5f - FRAME) << "still within its cast";
    EXPECT_FLOAT_EQ(Queue(unit)[1].Delay, 4.0f - FRAME) << "the head counts down";
    EXPECT_TRUE(UsesOf("skills/a", unit).empty());

    // A frame with nothing over leaves the queue as it is but for the countdown.
    Step();
    ASSERT_EQ(Queue(unit).size(), 2u);
    EXPECT_FLOAT_EQ(Queue(unit)[0].Delay, -0.5f - 2 * FRAME);
    EXPECT_FLOAT_EQ(Queue(unit)[1].Delay, 4.0f - 2 * FRAME);
}

// Entries behind the head never count down, so the rotation looks at them again only when they
// may have changed: one still within its cast below zero comes over as its skill's cast shortens,
// and one put over its cast in another's place with the queue's revision moved; each leaves in
// that frame.
TEST_F(AIFixture, AnEntryBehindTheHeadLeavesInTheFrameItComesOverItsCast) {
    struct Case {
        const char* what;
        float behind; // the delay of the entry behind the head
        std::function<void(std::vector<SkillQueueData>&, const EntityPtr& skill)> change;
    } cases[] = {
        {"its cast shortens", -0.5f,
         [](std::vector<SkillQueueData>&, const EntityPtr& skill) {
             skill->Get<Brevane::CastComponent>()->CastDuration = 0.2f;
         }},
        {"another entry in its place", 1.0f,
         [](std::vector<SkillQueueData>& queue, const EntityPtr& skill) {
             queue[1].Skill = skill;
             queue[1].Delay = -3.0f;
             queue[1].QueueSkillId = 12;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy();
        const EntityPtr unit = ActiveUnit("units/staged");
        Activate(unit, 0);
        auto& queue = Queue(unit);
        const EntityPtr a = queue[1].Skill; // a cast of 1 s
        ASSERT_FLOAT_EQ(a->Get<Brevane::CastComponent>()->CastDuration, 1.0f);
        const auto entry = [&](uint64_t id, float delay) {
            SkillQueueData data;
            data.Skill = a;
            data.Delay = delay;
            data.QueueSkillId = id;
            return data;
        };
        queue = {entry(10, 4.0f), entry(11, c.behind)};
        ++unit->Get<Brevane::UnitStagesComponent>()->QueueRevision;
        Step(3);
        ASSERT_EQ(Queue(unit).size(), 2u) << "within its cast: it stays";

        c.change(queue, a);
        if (c.behind >= 0.0f) ++unit->Get<Brevane::UnitStagesComponent>()->QueueRevision;
        Step();
        ASSERT_EQ(Queue(unit).size(), 1u);
        EXPECT_EQ(Queue(unit)[0].QueueSkillId, 10u);
        EXPECT_FLOAT_EQ(Queue(unit)[0].Delay, 4.0f - 4 * FRAME) << "the head counts down";
        Kill(unit);
        Step();
    }
}

// Whoever shows the queue rebuilds what it made of it only when the queue's revision moves: through
// a fight of two stages, with skills queued, used and leaving, it moves at every frame the queue's
// entries change.
TEST_F(AIFixture, TheQueueRevisionMovesAtEveryFrameTheQueuedEntriesChange) {
    const EntityPtr boss = ActiveUnit("units/boss");
    Fighter();
    Fighter();
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    ASSERT_TRUE(IsRunning(boss));
    const auto* stages = boss->Get<Brevane::UnitStagesComponent>();
    using Shape = std::vector<std::pair<const OstrumEcs::Entity*, uint64_t>>;
    const auto shape = [&] {
        Shape entries;
        for (const SkillQueueData& entry : stages->SkillsQueue)
            entries.emplace_back(entry.Skill.get(), entry.QueueSkillId);
        return entries;
    };
    Shape before = shape();
    uint64_t revision = stages->QueueRevision;
    int changes = 0;
    for (int frame = 0; frame < 64 * 20; ++frame) {
        if (frame == 64 * 6) {
            // Half its health gone: the trigger moves it to stage 1.
            auto data = std::make_shared<Brevane::DamageData>(
                std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 6000.0f}}, false);
            boss->SendEvent(Brevane::DealDamageEvent({}, data));
            ASSERT_EQ(stages->CurrentStage, std::optional<int32_t>(1));
        }
        Step();
        const Shape now = shape();
        if (now != before) {
            SCOPED_TRACE(frame);
            ++changes;
            EXPECT_NE(stages->QueueRevision, revision);
        }
        before = now;
        revision = stages->QueueRevision;
    }
    EXPECT_GE(UsesOf("skills/boss-fury", boss).size(), 3u);
    EXPECT_GE(changes, 10) << "skills joined and left the queue";
}

struct ChoiceCase {
    const char* name;
    Brevane::UnitStageData stage;
    std::vector<int> draws;
    std::vector<std::string> firstEntries;
};

TEST_F(AIFixture, RefillChoosesByTimeThenPriorityThenChance) {
    const std::vector<ChoiceCase> cases{
        {"priority beats none", Stage(0, {"skills/plain-a", "skills/prio2-a"}), {}, {"skills/prio2-a"}},
        {"equal priorities, draw 0", Stage(0, {"skills/prio2-a", "skills/prio2-b"}), {0}, {"skills/prio2-a"}},
        {"equal priorities, draw 1", Stage(0, {"skills/prio2-a", "skills/prio2-b"}), {1}, {"skills/prio2-b"}},
        {"no priorities: group order", Stage(0, {"skills/plain-a", "skills/plain-b"}), {}, {"skills/plain-a"}},
        // 0.01 s later is never chosen, whatever its priority.
        {"earliest time wins", Stage(1, {"skills/late", "skills/early"}), {}, {"delay-skill", "skills/early"}},
        // A one-off skill is queued once; the rest of the horizon is filled by the other skill.
        {"one-off once", Stage(0, {"skills/once", "skills/filler"}), {},
         {"skills/once", "skills/filler", "skills/filler", "skills/filler", "skills/filler", "skills/filler"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EntityPtr unit = ActiveUnit("units/staged");
        SetStages(unit, {c.stage});
        Platform::Random::ScriptInts(c.draws);
        Activate(unit, 0);
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);
        std::vector<std::string> paths = QueuePaths(unit);
        paths.resize(std::min(paths.size(), c.firstEntries.size()));
        EXPECT_EQ(paths, c.firstEntries);
        const std::vector<std::string> all = QueuePaths(unit);
        if (std::string(c.name) == "one-off once") {
            EXPECT_EQ(std::count(all.begin(), all.end(), "skills/once"), 1);
        }
        Kill(unit);
    }
}

TEST_F(AIFixture, HiddenSkillAtTheHorizonExtendsTheRefill) {
    SetConfig(5.0f, 1.0f);
    const EntityPtr unit = ActiveUnit("units/staged");
    SetStages(unit, {Stage(0, {"skills/hidden", "skills/filler"})});
    Activate(unit, 0);
    // The horizon is reached with the hidden skill last: one visible skill more ends the queue.
    EXPECT_EQ(QueuePaths(unit), (std::vector<std::string>{"skills/hidden", "skills/filler", "skills/filler",
                                                           "skills/filler", "skills/hidden", "skills/filler"}));
    EXPECT_FALSE(Queue(unit)[0].IsVisible);
    EXPECT_TRUE(IsRunning(unit));
}

struct EndCase {
    const char* name;
    Brevane::UnitStageData stage;
    float defaultDelay;
    const char* line;
    std::size_t queued;
};

TEST_F(AIFixture, RotationEndsWithALineWhenNothingCanFollowOrTheRefillNeverReachesItsHorizon) {
    const std::vector<EndCase> cases{
        {"names no follower", Stage(0, {"skills/dead-end"}), 1.0f, "No possible skills for skills/dead-end", 1},
        {"no follow-up component", Stage(0, {"skills/no-next"}), 1.0f, "No possible skills for skills/no-next", 1},
        {"every wait 0", Stage(0, {"skills/zero-wait"}), 0.0f, "without reaching its horizon",
         Brevane::AISystem::MAX_REFILL_ENTRIES},
        {"only hidden skills", Stage(0, {"skills/hidden-only"}), 1.0f, "without reaching its horizon",
         Brevane::AISystem::MAX_REFILL_ENTRIES},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        SetConfig(6.0f, c.defaultDelay);
        Enemy();
        const EntityPtr unit = ActiveUnit("units/staged");
        SetStages(unit, {c.stage});
        Activate(unit, 0);
        EXPECT_TRUE(Logged(c.line));
        if (std::string(c.line).find("horizon") != std::string::npos) {
            EXPECT_TRUE(Logged("units/staged"));
        }
        EXPECT_EQ(Queue(unit).size(), c.queued);
        // Ended for the battle, its entry kept: another activation does not start it again.
        EXPECT_FALSE(IsRunning(unit));
        EXPECT_EQ(Timers().UpdateRoutines.count(unit), 1u);
        Activate(unit, 0);
        EXPECT_FALSE(IsRunning(unit));
        StepSeconds(3.0f);
        EXPECT_TRUE(UsesOf(c.stage.RotationSkills[0], unit).size() <= 1u);
        Kill(unit);
    }
}

TEST_F(AIFixture, StageChangeKeepsTheQueuedEntries) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    Activate(unit, 0);
    const EntityPtr oldA = unit->Get<Brevane::UnitStagesComponent>()->CurrentRotationSkills.at(0);
    const std::vector<std::string> before = QueuePaths(unit);

    Activate(unit, 1);
    const auto* stages = unit->Get<Brevane::UnitStagesComponent>();
    EXPECT_EQ(stages->CurrentStage, std::optional<int32_t>(1));
    EXPECT_EQ(QueuePaths(unit), before);
    EXPECT_FLOAT_EQ(stages->Delay, 1.0f);
    ASSERT_EQ(stages->CurrentRotationSkills.size(), 1u);
    EXPECT_EQ(stages->CurrentRotationSkills[0]->ConfigPath, std::optional<std::string>("skills/prio2-a"));
    // The skill of the stage left may be queued once more.
    ASSERT_TRUE(oldA->Has<Brevane::OneOffSkillComponent>());
    EXPECT_FALSE(oldA->Get<Brevane::OneOffSkillComponent>()->IsUsed);

    // The queued A is still used; the new stage's wait follows the old entries at the next refill.
    StepSeconds(3.0f);
    EXPECT_EQ(UsesOf("skills/a", unit).size(), 1u);
    const std::vector<std::string> after = QueuePaths(unit);
    const auto wait = std::find(after.begin(), after.end(), "delay-skill");
    ASSERT_NE(wait, after.end());
    ASSERT_NE(wait, after.begin());
    ASSERT_NE(wait + 1, after.end());
    EXPECT_EQ(*(wait - 1), "skills/a");
    EXPECT_EQ(*(wait + 1), "skills/prio2-a");
}

TEST_F(AIFixture, StageSkillStartsOnItsInitialCooldown) {
    Enemy();
    const EntityPtr unit = ActiveUnit("units/staged");
    SetStages(unit, {Stage(0, {"skills/first-cooldown"})});
    Activate(unit, 0);
    const EntityPtr skill = unit->Get<Brevane::UnitStagesComponent>()->CurrentRotationSkills.at(0);
    ASSERT_TRUE(skill->Has<Brevane::CooldowningComponent>());
    EXPECT_FLOAT_EQ(skill->Get<Brevane::CooldowningComponent>()->TimeLeft, 3.0f);
    EXPECT_FLOAT_EQ(skill->Get<Brevane::CooldownComponent>()->Time, 4.0f);
    // Its first entry waits for that cooldown.
    ASSERT_FALSE(Queue(unit).empty());
    EXPECT_FLOAT_EQ(Queue(unit)[0].Delay, 3.0f);
}

// A record of how a skill leads on: read entry by entry, the absent wait left as none.
TEST(SkillAIUsingLogicDataTest, ReadsFromItsEntries) {
    Brevane::SkillAIUsingLogicData data;
    Kolvent::Converting::ReadYamlText("DelayRandom: 0.5\nDelayAfterSkill: 2\nNextPossibleSkills: [a, b]\n", data);
    EXPECT_EQ(data.DelayRandom, 0.5f);
    EXPECT_EQ(data.DelayAfterSkill, 2.0f);
    EXPECT_EQ(data.NextPossibleSkills, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(data.DynamicSkillDelay);
    Kolvent::Converting::ReadYamlText("DynamicSkillDelay: 1.25\n", data);
    EXPECT_EQ(data.DynamicSkillDelay, 1.25f);
    EXPECT_EQ(data.DelayAfterSkill, 2.0f);
}

} // namespace
} // namespace AITest
