#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "buffs/bonus_duration_component.h"
#include "buffs/buff_duration_timer.h"
#include "classes/shaman/totem_component.h"
#include "platform/time.h"
#include "tests/buffs/buffs_fixture.h"
#include "ui/battle/health_ui.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/ui_group_components.h"

namespace BuffsTest {
namespace {

using Brevane::ChangeStackEvent;
using Brevane::DurationComponent;
using Brevane::StackComponent;

class BuffDurationTest : public BuffsFixture {
protected:
    // A unit whose buffs last two seconds longer, and a skill that it used.
    EntityPtr Caster(float bonus) {
        auto caster = Unit("caster");
        caster->AddComponent(With(bonus));
        return caster;
    }
    static std::shared_ptr<Brevane::BonusDurationComponent> With(float bonus) {
        auto c = OstrumEcs::NewComponent<Brevane::BonusDurationComponent>();
        c->DurationDelta = bonus;
        return c;
    }
    // Steps until the buff's time is up; answers the frames that took, or -1 when it never came.
    int FramesUntilTimeUp(int limit) {
        const int before = rec.DurationEnds;
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (rec.DurationEnds != before) return frame;
        }
        return -1;
    }
};

TEST_F(BuffDurationTest, CasterBonusIsAddedAtTheJoinAndAgainAtEachRestart) {
    auto unit = Unit();
    auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
    // The bonus of the first source that holds one counts, here the caster after a skill without.
    auto buff = Use("restartable", unit, {skill, Caster(2.0f), Caster(5.0f)});
    EXPECT_EQ(Duration(buff).Duration, 12.0f);
    EXPECT_EQ(Duration(buff).CurrentDuration, 12.0f);
    EXPECT_EQ(FramesUntilTimeUp(64 * 20), 12 * 64);

    // Once ended by time the buff is gone; a second one is restarted twice along its way.
    auto again = Use("restartable", unit, {Caster(2.0f)});
    Step(64);
    again->SendEvent(ChangeStackEvent(1, false));
    EXPECT_EQ(Duration(again).Duration, 14.0f);
    EXPECT_EQ(Duration(again).CurrentDuration, 14.0f);
    Step(64);
    again->SendEvent(ChangeStackEvent(1, false));
    EXPECT_EQ(Duration(again).Duration, 16.0f);
    EXPECT_EQ(FramesUntilTimeUp(64 * 20), 16 * 64);
}

TEST_F(BuffDurationTest, PauseHoldsTheTimeLeft) {
    auto buff = Use("plain", Unit());
    Step(64);
    EXPECT_EQ(Duration(buff).CurrentDuration, 9.0f);
    Platform::Time::SetTimeScale(0.0f);
    Step(640);
    EXPECT_EQ(Duration(buff).CurrentDuration, 9.0f);
    EXPECT_EQ(rec.DurationEnds, 0);
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntilTimeUp(64 * 10), 9 * 64);
}

TEST_F(BuffDurationTest, EndComesOnTheFirstFrameThatFindsNothingLeftNeverInTheStartFrame) {
    auto buff = Make("plain");
    Duration(buff).Duration = 0.001f;
    buff->SendEvent(Brevane::UseBuffEvent(Unit(), std::nullopt));
    EXPECT_EQ(rec.DurationEnds, 0);
    EXPECT_EQ(FramesUntilTimeUp(4), 1);
    // The end proper ran: the buff left its group and its timer entry is gone.
    EXPECT_FALSE(buff->Has<Brevane::BuffGroupComponent>());
    EXPECT_FALSE(timers->DurationTimers.count(buff));
    Step();
    EXPECT_FALSE(buff->IsRegistered());
}

TEST_F(BuffDurationTest, LengthsThatGiveNoTimer) {
    struct Case {
        const char* Name;
        float Duration;
        float Bonus;
        bool Error;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {"zero", 0.0f, 0.0f, false},
        {"bonus takes it below zero", 1.0f, -2.0f, false},
        {"not a number", std::nanf(""), 0.0f, true},
        {"endless", inf, 0.0f, true},
    };
    for (const Case& c : cases) {
        errors.clear();
        auto buff = Make("plain", {Caster(c.Bonus)});
        Duration(buff).Duration = c.Duration;
        auto unit = Unit();
        buff->SendEvent(Brevane::UseBuffEvent(unit, std::nullopt));
        EXPECT_TRUE(InGroupOf(buff, unit)) << c.Name;
        EXPECT_FALSE(timers->DurationTimers.count(buff)) << c.Name;
        EXPECT_EQ(errors.size(), c.Error ? 1u : 0u) << c.Name;
        // Without a timer the buff lasts until something ends it.
        Step(4);
        EXPECT_EQ(rec.DurationEnds, 0) << c.Name;
    }
}

TEST_F(BuffDurationTest, WithoutTimersControllerTheBonusIsStillAddedButNoTimerRuns) {
    OstrumEcs::Ecs::RemoveEntity(timersEntity);
    auto buff = Use("plain", Unit(), {Caster(2.0f)});
    EXPECT_EQ(Duration(buff).Duration, 12.0f);
    Step(64 * 13);
    EXPECT_EQ(rec.DurationEnds, 0);
}

// Three stacks, one lost each time the duration runs out, restarted on every change.
TEST_F(BuffDurationTest, StacksLostOverTimeEndTheBuffByTimeWithTheLast) {
    auto buff = Use("stacks-over-time", Unit());
    EXPECT_EQ(FramesUntilTimeUp(64 * 3), 2 * 64);
    EXPECT_EQ(buff->Get<StackComponent>()->Count, 2);
    EXPECT_EQ(FramesUntilTimeUp(64 * 3), 2 * 64);
    EXPECT_EQ(FramesUntilTimeUp(64 * 3), 2 * 64);
    EXPECT_EQ(buff->Get<StackComponent>()->Count, 0);
    EXPECT_EQ(rec.Log.back(), "leave stacks-over-time");
    EXPECT_NE(std::find(rec.Log.begin(), rec.Log.end(), "revert stacks-over-time by time"), rec.Log.end());
}

TEST_F(BuffDurationTest, StacksLostOverTimeWithoutRestartOnLossKeepTwoAndNoTimer) {
    auto unit = Unit();
    auto buff = Use("stacks-over-time-on-gain", unit);
    EXPECT_EQ(FramesUntilTimeUp(64 * 3), 2 * 64);
    EXPECT_EQ(buff->Get<StackComponent>()->Count, 2);
    EXPECT_FALSE(timers->DurationTimers.IsRunning(buff));
    EXPECT_EQ(FramesUntilTimeUp(64 * 5), -1);
    EXPECT_TRUE(InGroupOf(buff, unit));
}

// Records what a totem's health bars were given.
class RecordingHealthUI : public Platform::BehaviourOf<RecordingHealthUI, Brevane::HealthUI> {
public:
    std::vector<std::vector<float>> Calls;
    void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) override {
        Calls.push_back({maxHealth, currentHealth, potentialHeal, shield});
    }
};

class TotemDurationTest : public BuffDurationTest {
protected:
    // A totem whose frame (a user-interface entity of its group) has two health bars, or none.
    EntityPtr Totem(bool withDisplay) {
        auto totem = Unit("totem");
        totem->Add<Brevane::TotemComponent>();
        totem->Add<Brevane::UIGroupComponent>();
        auto frame = OstrumEcs::Ecs::CreateEntity(std::string("frame"));
        if (withDisplay) {
            bars = {Platform::SceneObject::Create("HealthBar")->AddBehaviour<RecordingHealthUI>(),
                    Platform::SceneObject::Create("HealthText")->AddBehaviour<RecordingHealthUI>()};
            auto views = OstrumEcs::NewComponent<Brevane::HealthUIComponent>();
            for (auto* bar : bars) views->HealthUIs.emplace_back(bar);
            frame->AddComponent(views);
        }
        frame->AddComponent(totem->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
        return totem;
    }
    std::vector<RecordingHealthUI*> bars;
};

TEST_F(TotemDurationTest, LifeDurationBuffShowsItsTimeOnTheTotemsBarsAndEndsByTime) {
    auto buff = Use("totem-life", Totem(true));
    Step();
    for (auto* bar : bars) EXPECT_EQ(bar->Calls.back(), (std::vector<float>{3.0f, 3.0f - FRAME, 0.0f, 0.0f}));
    EXPECT_EQ(FramesUntilTimeUp(64 * 4), 3 * 64 - 1);
    for (auto* bar : bars) {
        // One draw of the totem's health when the frame joined its group, then one per frame.
        EXPECT_EQ(bar->Calls.size(), 3u * 64u + 1u);
        EXPECT_EQ(bar->Calls.back(), (std::vector<float>{3.0f, 0.0f, 0.0f, 0.0f}));
    }
    (void)buff;
}

TEST_F(TotemDurationTest, WithoutADisplayTheTotemBuffNeverEndsByTime) {
    auto totem = Totem(false);
    auto buff = Use("totem-life", totem);
    EXPECT_EQ(FramesUntilTimeUp(64 * 5), -1);
    EXPECT_TRUE(InGroupOf(buff, totem));
    // The same buff on a unit that is no totem runs the plain timer.
    Use("totem-life", Unit());
    EXPECT_EQ(FramesUntilTimeUp(64 * 4), 3 * 64);
}

} // namespace
} // namespace BuffsTest
