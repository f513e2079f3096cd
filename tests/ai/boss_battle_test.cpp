// A two-stage boss fighting by itself, headless, and the unload that stops its rotation.
#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "battle/battle_timers.h"
#include "tests/ai/ai_fixture.h"

namespace AITest {
namespace {

TEST_F(AIFixture, TwoStageBossFightsByItselfAndTheUnloadStopsItsRotation) {
    const EntityPtr boss = ActiveUnit("units/boss");
    Fighter();
    Fighter();
    const float start = Platform::Time::GameTime();
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    ASSERT_TRUE(IsRunning(boss));

    // Stage 0: a 1 s wait, then its strike every 2 s (the first half a second after the wait).
    StepSeconds(6.0f);
    const auto strikes = UsesOf("skills/boss-strike", boss);
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_NEAR(strikes[0] - start, 1.5f, 2 * FRAME);
    EXPECT_NEAR(strikes[1] - strikes[0], 2.0f, 2 * FRAME);

    // Half its health gone: the trigger moves it to stage 1, whose fury follows the strikes queued.
    auto data = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 6000.0f}}, false);
    boss->SendEvent(Brevane::DealDamageEvent({}, data));
    EXPECT_EQ(boss->Get<Brevane::UnitStagesComponent>()->CurrentStage, std::optional<int32_t>(1));
    StepSeconds(12.0f);
    EXPECT_GE(UsesOf("skills/boss-fury", boss).size(), 3u);
    // The queue the bar draws: coming entries with their icons and rising serial numbers.
    const auto& queue = Queue(boss);
    ASSERT_FALSE(queue.empty());
    uint64_t lastSerial = 0;
    for (const auto& entry : queue) {
        if (entry.Skill->ConfigPath == std::optional<std::string>("skills/boss-fury")) {
            EXPECT_EQ(entry.SpriteId, std::optional<std::string>("boss-fury"));
            EXPECT_GT(entry.QueueSkillId, lastSerial);
            lastSerial = entry.QueueSkillId;
        }
    }

    // The unload stops every rotation and empties the map.
    Brevane::BattleTimers::StopAll();
    EXPECT_TRUE(Timers().UpdateRoutines.empty());
    const std::size_t used = UsesOf("skills/boss-fury", boss).size();
    StepSeconds(5.0f);
    EXPECT_EQ(UsesOf("skills/boss-fury", boss).size(), used);

    // The next battle's boss starts a fresh routine: serial numbers from 0 again.
    boss->Remove<Brevane::ActiveComponent>();
    const EntityPtr next = ActiveUnit("units/boss");
    OstrumEcs::Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    EXPECT_TRUE(IsRunning(next));
    ASSERT_GE(Queue(next).size(), 2u);
    EXPECT_EQ(Queue(next)[1].QueueSkillId, 0u);
}

} // namespace
} // namespace AITest
