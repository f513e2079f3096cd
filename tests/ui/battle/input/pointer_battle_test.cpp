// The shipped battle played through the pointer alone: presses, moves and releases go into the
// platform's input, and the battle screen's gestures turn them into skills.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interfaces/api/translations.h"
#include "battle/health_components.h"
#include "battle/vitals_events.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "skills/cooldown_components.h"
#include "tests/support/battle_harness.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/duration_ui.h"
#include "ui/battle/flying_text.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"
#include "ui/battle/skill_ui.h"
#include "ui/battle/skill_using_ui_notifier.h"
#include "ui/battle/input/circle_input_controller.h"
#include "presentation/ui_group_components.h"
#include "ui/text/dialog_controller.h"
#include "ui/battle/unit_frame_view_components.h"

namespace {

using Brevane::BattleScreen;
using OstrumEcs::EntityPtr;
using Platform::Input;
using Platform::Vector2;
using TestSupport::BattleHarness;

// Each pointer helper injects one event and then steps the battle once, so a press, every move and
// the release are met in separate frames. The tests compare what the gestures did to the units
// with what the objects held in screen show, and those are filled in during set-up, before the
// battle loads.
class PointerBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<BattleHarness>(11);
        ASSERT_TRUE(battle->IsMainOpen());
        screen = battle->Main().battleScreen;
        battle->LoadBattle();
        // The wait is capped at 600 steps, so a battle that never reaches fighting fails the
        // assertion below instead of looping forever.
        for (int i = 0; i < 60 * 10 && !battle->IsFighting(); ++i) battle->Step();
        ASSERT_TRUE(battle->IsFighting());
    }
    void TearDown() override { battle.reset(); }

    // A null unit, a unit without the position component and a unit with no screen position all
    // give (-1, -1), so a failed lookup yields a point that matches no real hex rather than a
    // crash.
    static Vector2 HexOf(const EntityPtr& unit) {
        const auto* place = unit ? unit->Get<Brevane::UnitUIPositionComponent>() : nullptr;
        const auto at = place ? place->ScreenPosition() : std::nullopt;
        return at.value_or(Vector2{-1, -1});
    }
    // A living party member other than the hero, the first that passes the test.
    template <class F>
    EntityPtr Member(F&& accept) const {
        // The dead and the hero are sorted out first, so accept is called only for living members
        // besides the hero. With nobody left the result is null, which the tests assert on before
        // they use the unit.
        for (const auto& view : battle->Party())
            if (!view.Dead && view.Unit != battle->Hero() && accept(view.Unit)) return view.Unit;
        return nullptr;
    }
    void Press(Vector2 at) {
        Input::InjectPointerDown(at);
        battle->Step();
    }
    void Drag(Vector2 to) {
        Input::InjectPointerMove(to);
        battle->Step();
    }
    void Release(Vector2 at) {
        Input::InjectPointerUp(at);
        battle->Step();
    }
    // Positive y points up the screen. The path goes 30 up, then to 90 up and 4 sideways, so the
    // swipe doesn't have to be exactly vertical to count as upward. The release repeats the last
    // move's point and adds no travel of its own.
    void SwipeUp(Vector2 hex) {
        Press(hex);
        Drag(hex + Vector2{0, 30});
        Drag(hex + Vector2{4, 90});
        Release(hex + Vector2{4, 90});
    }
    // Numbers on show over the screen's frames.
    std::vector<std::pair<std::string, Vector2>> Numbers() const {
        std::vector<std::pair<std::string, Vector2>> out;
        // A number counts as on show by its horizontal scale, not by an active flag: a child whose
        // scale is zero is passed over, as is a child without the flying text behaviour.
        for (auto* o : screen.input.unitNumbers->container->Children())
            if (auto* view = o->GetBehaviour<Brevane::FlyingAnimatedText>(); view && o->Rect().localScale.x > 0)
                out.push_back({view->textMesh->GetText(), o->Rect().Position()});
        return out;
    }
    // The frame and the unit are separate entities. The frame's own entity carries a link
    // component, and the unit it points to is compared with the wanted one. A unit without a frame
    // gives null.
    Brevane::BattleUIUnit* FrameOf(const EntityPtr& unit) const {
        for (const auto& f : screen.field->Units())
            if (f && f->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity == unit) return f.Get();
        return nullptr;
    }

    std::unique_ptr<BattleHarness> battle;
    BattleScreen::Objects screen;
};

TEST_F(PointerBattleTest, ASwipeOutOfTheDeadZoneCastsThatSegmentsSkillOnTheHex) {
    const EntityPtr heal = battle->SkillInSegment(0);
    ASSERT_TRUE(heal);
    const EntityPtr ally = Member([](const EntityPtr&) { return true; });
    ASSERT_TRUE(ally);
    // The ally is hurt first, by 120 points, so that the heal has something to restore and a
    // number to show.
    auto data = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 120}}, false);
    ally->SendEvent(Brevane::DealDamageEvent({}, data));
    // Taken before the swipe, because the heal may land during any of the steps that follow.
    const int healsBefore = battle->Record().HealsLanded;

    // Straight up from the hex's middle, past the dead zone: segment 0.
    SwipeUp(HexOf(ally));
    EXPECT_TRUE(heal->Has<Brevane::CooldowningComponent>()) << "the slot's skill was cast";
    ASSERT_FALSE(screen.input.skillButtons.empty());
    battle->Step();
    EXPECT_TRUE(screen.input.skillButtons[0]->cooldownText->Owner().ActiveSelf()) << "its button counts down";

    // Again at once: refused, and the notice over the hex says how long the cooldown still runs.
    SwipeUp(HexOf(ally));
    const auto* notice = screen.input.notice;
    // Only the whole second is compared, since the tenths depend on how many frames the two swipes
    // took. A remaining time shown as 1.7 would pass, while 2.1 or 0.9 would not.
    EXPECT_TRUE(notice->notificationText->GetText().starts_with("<sprite name=cd>1.")) << notice->notificationText->GetText();
    EXPECT_EQ(notice->animator->CurrentState(), "Cooldown");
    EXPECT_NEAR(notice->movableObject->Rect().Position().x, HexOf(ally).x, 0.5f);

    // The heal lands on the hex it started from, and its "+N" rises there.
    const Vector2 spawn = FrameOf(ally)->GetSceneObject()->FindChild("NumbersSpawn")->Rect().Position();
    bool risen = false;
    for (int i = 0; i < 60 * 3 && !risen; ++i) {
        battle->Step();
        for (const auto& [text, at] : Numbers())
            risen = risen || (text.starts_with("+") && at.x == spawn.x && at.y == spawn.y);
    }
    EXPECT_TRUE(risen);
    EXPECT_GT(battle->Record().HealsLanded, healsBefore);
}

TEST_F(PointerBattleTest, AQuickTapMakesAPartyMemberUseItsTapSkill) {
    // The member is picked by whether its tap skill can be used now, so the same question asked
    // after the tap must change its answer from yes to no.
    const EntityPtr member = Member([this](const EntityPtr& u) { return battle->CanTap(u); });
    ASSERT_TRUE(member) << "the shipped party has a tap skill ready at the start";
    const Vector2 hex = HexOf(member);
    Press(hex);
    // The release lies 3 across and 2 down from the press, so a slightly unsteady finger still has
    // to count as a tap and not as a swipe.
    Release(hex + Vector2{3, -2});
    EXPECT_FALSE(battle->CanTap(member)) << "used, so reloading";
    battle->StepSeconds(0.2f);
    const auto* holder = FrameOf(member)->entity->Entity()->Get<Brevane::BattleUIUnitComponent>();
    ASSERT_TRUE(holder && holder->TapSkillUI);
    const auto* reload = holder->TapSkillUI->GetSceneObject()->FindChild("ClassBadge")->FindChild("TapReload");
    EXPECT_GT(reload->GetBehaviour<Platform::Image>()->FillAmount(), 0.0f) << "the frame shows the reload";
}

TEST_F(PointerBattleTest, AHoldFreezesTheGameUnderTheCircleUntilRelease) {
    const EntityPtr ally = Member([](const EntityPtr&) { return true; });
    ASSERT_TRUE(ally);
    const Vector2 hex = HexOf(ally);
    Press(hex);
    // Long enough for the hold to be recognised and for the circle to finish its way to the hex;
    // the game has to be standing still by the time the next line looks.
    battle->StepSeconds(0.7f);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(screen.input.circle->IsShown());
    EXPECT_NEAR(screen.input.circle->CurrentPosition().x, hex.x, 0.5f);
    EXPECT_NEAR(screen.input.circle->CurrentPosition().y, hex.y, 0.5f);
    EXPECT_TRUE(screen.input.unitInfo->IsVisible());

    // Both values are read after the freeze and compared for exact equality two seconds later, so
    // even the smallest tick of damage or healing under the circle would fail the test.
    const float bossShare = battle->BossHealthShare();
    const float health = ally->Get<Brevane::HealthComponent>()->CurrentHealth;
    battle->StepSeconds(2.0f);
    EXPECT_EQ(battle->BossHealthShare(), bossShare) << "nothing moves while held";
    EXPECT_EQ(ally->Get<Brevane::HealthComponent>()->CurrentHealth, health);

    Release(hex);
    battle->Step();
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(screen.input.circle->IsShown());
    EXPECT_FALSE(screen.input.unitInfo->IsVisible());
    // The release only starts the way back. The ring gets 0.3 seconds to travel before its height
    // is compared with that of the rest place.
    battle->StepSeconds(0.3f);
    EXPECT_NEAR(screen.input.circle->CurrentPosition().y,
                screen.input.circle->SkillCirclePosition()->Rect().Position().y, 0.5f)
        << "back at rest";
}

// The circle's buttons rest while its ring is shrunk to nothing; from the first frame the ring
// shows again they show the running cooldown as the bar's button does.
TEST_F(PointerBattleTest, TheCirclesButtonsShowTheRunningCooldownFromTheFrameTheRingOpens) {
    const EntityPtr ally = Member([](const EntityPtr&) { return true; });
    ASSERT_TRUE(ally);
    const Vector2 hex = HexOf(ally);
    // The swipe puts the skill of segment 0 on cooldown, which gives the bar's button and the
    // circle's button a running value to agree on.
    SwipeUp(hex);
    ASSERT_TRUE(battle->SkillInSegment(0)->Has<Brevane::CooldowningComponent>());
    Brevane::SkillUI* bar = screen.input.skillButtons[0];
    Brevane::SkillUI* ring = screen.input.circleButtons[0];
    const Platform::SceneObject* part = ring->shrinkingPart.Get();
    ASSERT_TRUE(part);
    // The cast is unchecked, so both buttons must use the fill kind of duration display for this
    // comparison to be valid.
    const auto fill = [](const Brevane::SkillUI* b) {
        return static_cast<const Brevane::FillDurationUI*>(b->cooldown.Get())->durationImage->FillAmount();
    };
    // The ring counts as shown only when both scales are above zero; one axis at zero already
    // hides it.
    const auto shown = [&] { return part->Rect().localScale.x > 0.0f && part->Rect().localScale.y > 0.0f; };
    for (int i = 0; i < 60 && shown(); ++i) battle->Step();
    ASSERT_FALSE(shown()) << "the ring closed after the swipe";
    // The cooldown runs on while the ring is closed, so a circle button that opened with the
    // values it had before closing would differ from the bar.
    battle->StepSeconds(0.5f);

    Press(hex);
    int framesShown = 0;
    // The check comes before the step, so the very first frame in which the ring has any size is
    // compared too. The loop ends after ten such frames, or after 60 steps if the ring stays shut.
    for (int i = 0; i < 60 && framesShown < 10; ++i) {
        if (shown()) {
            ++framesShown;
            EXPECT_EQ(ring->cooldownText->GetText(), bar->cooldownText->GetText()) << "frame " << i;
            EXPECT_EQ(fill(ring), fill(bar)) << "frame " << i;
        }
        battle->Step();
    }
    // Without this count the test would pass when the ring had not opened at all, because the
    // comparisons inside the loop would have been skipped.
    EXPECT_EQ(framesShown, 10) << "the hold opened the circle";
    Release(hex);
}

TEST_F(PointerBattleTest, ABattleEndingDuringAHoldRunsOnAndItsUnloadClearsEveryButton) {
    const EntityPtr ally = Member([](const EntityPtr&) { return true; });
    ASSERT_TRUE(ally);
    const Vector2 hex = HexOf(ally);
    // Starts a cooldown, so that the unload at the end has a changed icon and a visible countdown
    // to clear.
    SwipeUp(hex);
    ASSERT_TRUE(screen.input.skillButtons[0]->cooldownText->Owner().ActiveSelf());

    Press(hex);
    battle->StepSeconds(0.7f);
    ASSERT_EQ(Platform::Time::TimeScale(), 0.0f);
    // A million points of damage ends the battle while the time scale is still zero. No step
    // follows before the checks, so the speed, the circle, the panel and the boss's words must all
    // be settled while the event is being handled.
    auto blow = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e6f}}, false);
    battle->Boss()->SendEvent(Brevane::DealDamageEvent({}, blow));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f) << "the end restores the speed";
    EXPECT_FALSE(screen.input.circle->IsShown());
    EXPECT_FALSE(screen.input.unitInfo->IsVisible());
    EXPECT_EQ(screen.bossBubble->TextToShow(), Brevane::Translations::GetString("bosses.training-dummy.death").value_or("?"))
        << "the boss's last words reach its bubble";
    // The finger leaves the screen only after the battle is over, so this late release must not
    // stop the unload from being reached.
    Release(hex);

    for (int i = 0; i < 60 * 10 && !battle->IsUnloaded(); ++i) battle->Step();
    ASSERT_TRUE(battle->IsUnloaded());
    // The bar's and the circle's buttons are gathered into one list, so that both sets are held to
    // the same cleared state: default picture and no seconds.
    std::vector<Brevane::SkillUI*> buttons = screen.input.skillButtons;
    buttons.insert(buttons.end(), screen.input.circleButtons.begin(), screen.input.circleButtons.end());
    for (Brevane::SkillUI* button : buttons) {
        EXPECT_EQ(button->skillImage->sprite, button->defaultSkillImage);
        EXPECT_FALSE(button->cooldownText->Owner().ActiveSelf());
    }
}

} // namespace
