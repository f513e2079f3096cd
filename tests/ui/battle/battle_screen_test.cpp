/*
 * Tests the battle screen piece by piece on a small hand-made field instead of a loaded battle.
 * Units and bosses are built from components, events are sent to them directly, and the results
 * are read from the objects that the screen's build returned. Many reactions are checked right
 * after an event or a component change, while bars, animations and timers are checked after
 * stepping frames. A test shows the screen first, then places its units, and adds the active
 * marker last, since that is what makes frames and the boss panel take them up.
 */
#include <gtest/gtest.h>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "skills/skill_components.h"
#include "battle/battlefield_components.h"
#include "battle/battle_events.h"
#include "ecs/engine/curve_timer.h"
#include "ecs/engine/time_controller.h"
#include "meta/campaign_markers.h"
#include "meta/level_components.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "skills/kinds/main_target_events.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/ui/battle/hud_fixture.h"
#include "meta/tutorial_progress_components.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/battle_screen_components.h"
#include "presentation/screen_events.h"
#include "presentation/description_components.h"
#include "ui/text/dialog_controller.h"

namespace {

using namespace HudTest;
using Brevane::BattleScreen;

// The shipped battle screen over a 3 by 2 field, its entities stepped at 1/64 s.
class BattleScreenTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The field's size is set before the screen is built, so the build and the first step
        // already find 3 columns and 2 rows. The main target test depends on this width for its
        // sprite.
        auto setting = std::make_shared<Brevane::BattleFieldSetting>();
        setting->Width = 3;
        setting->Height = 2;
        field->Get<Brevane::BattleFieldComponent>()->BattleFieldSetting = setting;
        {
            // The inner block ends the scene build before the first step, so no frame runs on a
            // half-built scene. No pause dialog is passed, so these tests look at the pause
            // button's toggler alone.
            Platform::ScopedSceneBuild build;
            screen = BattleScreen::Build(BattleScreen::Layout{}, nullptr);
        }
        Step();
    }
    // Steps whole frames of `kDt`, so times below are given as counts: 64 frames make one second.
    static void Step(int frames = 1) { Platform::Engine::StepFrames(frames, kDt); }
    // Showing is asked for globally by screen type, whereas hiding is sent to the screen's own
    // entity. Both take a step so that the change has settled before a check.
    static void ShowScreen() {
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::BATTLE));
        Step();
    }
    void HideScreen() {
        screen.screenEntity->SendEvent(Brevane::HideScreenEvent{});
        Step();
    }
    bool PauseVisible() const { return screen.pauseToggler->objectToToggle->ActiveSelf(); }
    // Marks the field as a configured battle of one kind, tutorial or campaign. Call `Unready`
    // before marking it again, or the components of the previous battle would still be there.
    void MakeReady(bool tutorial) {
        field->Add<Brevane::BattleConfigComponent>();
        if (tutorial) {
            field->Add<Brevane::TutorialLevelComponent>();
            field->Add<Brevane::LevelComponent>();
        } else {
            field->Add<Brevane::CampaignLevelComponent>();
        }
    }
    // Removes the markers of both kinds with the tolerant call, because `MakeReady` added only one
    // of the two sets.
    void Unready() {
        field->RemoveIfPresent<Brevane::TutorialLevelComponent>();
        field->RemoveIfPresent<Brevane::LevelComponent>();
        field->RemoveIfPresent<Brevane::CampaignLevelComponent>();
        field->RemoveIfPresent<Brevane::BattleConfigComponent>();
    }
    // Looks up by hex rather than by linked unit, because a frame stays on its hex while the unit
    // it links changes. Null means that no frame stands there.
    Brevane::BattleUIUnit* FrameAt(int32_t x, int32_t y) const {
        for (const auto& f : screen.field->Units())
            if (f && f->position->x == x && f->position->y == y) return f.Get();
        return nullptr;
    }
    // Gives a boss with all its parts but not yet active. The caller either adds `ActiveComponent`
    // or lets the loaded event do it, which leaves room to fill in stages first.
    EntityPtr Boss(float current, float max, const std::string& sprite) {
        auto boss = Unit(current, max, "boss");
        boss->Add<Brevane::BossComponent>();
        boss->Add<Brevane::AIComponent>();
        boss->Add<Brevane::SkillsGroupComponent>();
        boss->Add<Brevane::UnitStagesComponent>();
        boss->Add<Brevane::StunComponent>();
        boss->Add<Brevane::UIGroupComponent>();
        boss->AddComponent(std::make_shared<Brevane::SpriteComponent>(sprite));
        return boss;
    }

    BattleScreen::Objects screen;
};

TEST_F(BattleScreenTest, TheScreenShowsItsViewsWhileItIsTheActiveScreen) {
    EXPECT_FALSE(screen.views->ActiveSelf());
    ShowScreen();
    EXPECT_TRUE(screen.views->ActiveSelf());
    EXPECT_TRUE(PauseVisible());
    HideScreen();
    EXPECT_FALSE(screen.views->ActiveSelf());
}

TEST_F(BattleScreenTest, TutorialBattlesLeaveNoHideRequestOnThePauseButtonForLaterBattles) {
    // Two rounds, because hide requests are counted: one left behind per battle would add up to 2
    // here and keep the button hidden in the campaign battle that follows.
    for (int battle = 0; battle < 2; ++battle) {
        MakeReady(true);
        ShowScreen();
        EXPECT_FALSE(PauseVisible()) << "tutorial battle " << battle;
        HideScreen();
        Unready();
    }
    EXPECT_EQ(screen.pauseToggler->DisablersCount(), 0);
    MakeReady(false);
    ShowScreen();
    EXPECT_TRUE(PauseVisible()) << "the campaign battle after two tutorial battles";
}

TEST_F(BattleScreenTest, FramesAreMadeForActiveUnitsAndReusedByTheirReplacements) {
    ShowScreen();
    // Passing false leaves the unit without a frame until `ActiveComponent` is added below, so the
    // party marker is already there when the frame picks its bar colour.
    auto ally = Place(0, 0, 700, 1000, false);
    ally->Add<Brevane::PartyMemberComponent>();
    ally->Add<Brevane::ActiveComponent>();
    Brevane::BattleUIUnit* frame = FrameAt(0, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->healthBar->SpriteId(), "bar-health-ally");
    const auto& entity = frame->entity->Entity();
    EXPECT_EQ(entity->Get<Brevane::EntityLinkComponent>()->LinkedEntity, ally);
    EXPECT_EQ(ally->Get<Brevane::UnitUIPositionComponent>(), entity->Get<Brevane::UnitUIPositionComponent>())
        << "frame and unit share the one position";
    // The frame exists as soon as the unit is active, but its fill is read after a step: 700 of
    // 1000 gives 0.7.
    Step();
    auto* bar = frame->healthBar.Get();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.7f) << "drawn on joining, before any event";

    // The dead unit goes and an empty-hex unit takes its hex: the frame stays, recoloured, and
    // keeps its position for itself.
    ally->Remove<Brevane::ActiveComponent>();
    auto empty = Place(0, 0, 1, 1, false);
    // The empty marker goes on before the active one, so the unit joins as an empty hex. The frame
    // then links it but does not share its position with it.
    empty->Add<Brevane::EmptyUnitComponent>();
    empty->Add<Brevane::ActiveComponent>();
    EXPECT_EQ(FrameAt(0, 0), frame);
    EXPECT_EQ(screen.field->Units().size(), 1u);
    EXPECT_EQ(entity->Get<Brevane::EntityLinkComponent>()->LinkedEntity, empty);
    EXPECT_EQ(frame->healthBar->SpriteId(), "bar-health-enemy");
    EXPECT_FALSE(empty->Has<Brevane::UnitUIPositionComponent>());
}

TEST_F(BattleScreenTest, AFrameMadeForAnEmptyHexLinksNothingAndGivesNothing) {
    ShowScreen();
    // Makes the frame by hand on a hex without a unit, so there is nothing to link. The unit
    // placed there later must take over this frame, which keeps the count at 1.
    Brevane::BattleUIUnit* frame = screen.field->CreateUnitUI(1, 1, 0, *field->Get<Brevane::BattleFieldComponent>()->Units,
                                                             false, false);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity, nullptr);
    auto unit = Place(1, 1, 50, 100);
    EXPECT_EQ(screen.field->Units().size(), 1u) << "the later unit takes the frame on its hex";
    EXPECT_EQ(frame->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity, unit);
}

TEST_F(BattleScreenTest, TheCountdownActivatesTheBossAndCountsDownAfterRealTime) {
    ShowScreen();
    auto boss = Boss(100, 100, "boss-training-dummy");
    // With the game at scale 0, only a countdown running on real time can finish.
    Utils::TimeController::SetTimeScale(2, 0.0f);
    Ecs::STUB()->SendEvent(Brevane::BattleUILoadedEvent{});
    EXPECT_TRUE(boss->Has<Brevane::ActiveComponent>()) << "the boss is active at once";
    EXPECT_FALSE(PauseVisible());
    // Counting down asks for normal speed on its own channel as it announces the battle.
    const auto countedDown = [] { return Utils::TimeController::Modifiers().count(64) == 1; };
    // 50 frames are 0.78 s and the 3 below make 0.83 s, so the two checks close in on the 0.8 s
    // countdown from both sides.
    Step(50); // 0.78 s
    EXPECT_FALSE(countedDown());
    EXPECT_FALSE(PauseVisible());
    Step(3);
    EXPECT_TRUE(countedDown()) << "counted down at scale 0 too";
    EXPECT_TRUE(PauseVisible());
}

TEST_F(BattleScreenTest, TheBossPanelShowsTheActiveBossAndItsNextPicture) {
    ShowScreen();
    auto boss = Boss(12345.6f, 20000, "boss-training-dummy");
    boss->Add<Brevane::ActiveComponent>();
    // 12345.6 / 20000 = 0.61728 for the bar, while the text drops the fraction and shows 12345.
    EXPECT_NEAR(screen.bossBar->healthBar->FillAmount(), 0.61728f, 1e-5f);
    EXPECT_EQ(screen.bossBar->healthText->GetText(), "12345/20000");
    screen.bossBar->SetHealth(0, 0, 0, 0); // a maximum of 0 draws an empty bar
    EXPECT_EQ(screen.bossBar->healthBar->FillAmount(), 0.0f);
    EXPECT_EQ(screen.bossBar->healthText->GetText(), "0/0");
    // The maximum comes first and the current health second. This puts back the boss's own values
    // after the zero case.
    screen.bossBar->SetHealth(20000, 12345.6f, 0, 0);
    ASSERT_NE(screen.bossImage->CurrentImage(), nullptr);
    Platform::Ref<SceneObject> first = screen.bossImage->CurrentImage();
    EXPECT_EQ(first->Name(), "boss-training-dummy");

    // Losing the active marker is enough to destroy the picture, and it happens without a step.
    // `first` shows it by turning false.
    boss->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(first) << "the picture goes with the boss";
    // A sprite name without a picture of its own, to reach the fallback.
    auto next = Boss(10, 10, "boss-nobody-drew");
    next->Add<Brevane::ActiveComponent>();
    ASSERT_NE(screen.bossImage->CurrentImage(), nullptr);
    EXPECT_EQ(screen.bossImage->CurrentImage()->Name(), "boss-unknown") << "the fallback picture";
    // Setting a sprite while a picture is up has to replace it; a child count of 2 would mean that
    // the old one stayed.
    screen.bossImage->SetSprite("boss-training-dummy");
    EXPECT_EQ(screen.bossImage->position->ChildCount(), 1u) << "one picture at a time";
}

TEST_F(BattleScreenTest, TheMainTargetSignFliesFromTheBossToEachTargetAndHides) {
    ShowScreen();
    auto first = Place(0, 0, 10, 10);
    auto second = Place(1, 0, 10, 10);
    auto third = Place(2, 1, 10, 10);
    // The step comes before `at` is used, which reads the screen positions that the units share
    // with their frames.
    Step();
    auto* sign = screen.mainTarget;
    Platform::SceneObject& moving = *sign->objectToMove;
    const auto at = [](const EntityPtr& u) { return *u->Get<Brevane::UnitUIPositionComponent>()->ScreenPosition(); };
    const auto spawn = sign->spawnPointAtBoss->Rect().Position();

    first->SendEvent(Brevane::CreateMainTargetEvent{});
    // Either answer is right: the trigger may still be waiting, or the animator may already have
    // used it and moved on to the shown state.
    EXPECT_TRUE(sign->animator->IsTriggerSet("Show") || sign->animator->CurrentState() == "Shown");
    EXPECT_FLOAT_EQ(sign->StartPos().x, spawn.x);
    EXPECT_FLOAT_EQ(sign->TargetPos().x, at(first).x);
    Step(64);
    EXPECT_NEAR(moving.Rect().Position().x, at(first).x, 1e-3f);
    EXPECT_NEAR(moving.Rect().Position().y, at(first).y, 1e-3f);

    second->SendEvent(Brevane::ChangeMainTargetEvent{});
    // 8 frames are 0.125 s, well inside the flight, so the sign is away from both targets when the
    // next change arrives.
    Step(8); // mid-flight
    const auto midway = moving.Rect().Position();
    third->SendEvent(Brevane::ChangeMainTargetEvent{});
    EXPECT_FLOAT_EQ(sign->StartPos().x, midway.x) << "a change restarts from where the sign is";
    Step(64);
    EXPECT_NEAR(moving.Rect().Position().x, at(third).x, 1e-3f);

    // Sent globally, not to the unit that is the target. Half a second is then enough for the
    // hiding animation to reach its end state.
    Ecs::STUB()->SendEvent(Brevane::RemoveMainTargetEvent{});
    Step(32);
    EXPECT_EQ(sign->animator->CurrentState(), "Hidden");
    EXPECT_EQ(sign->targetImage->SpriteId(), "target-big") << "3 columns is not a big field";
}

TEST_F(BattleScreenTest, TheBattleEndRestoresTheGameSpeed) {
    MakeReady(false);
    ShowScreen();
    // Two channels are slowed, one to a full stop, so the check fails if the end of the battle
    // lifts only one of them.
    Utils::TimeController::SetTimeScale(2, 0.0f);
    Utils::TimeController::SetTimeScale(1, 0.1f);
    field->SendEvent(Brevane::EndBattleEvent(true));
    Step();
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST_F(BattleScreenTest, TheBossSpeaksTheStagePhraseForThreeSeconds) {
    ShowScreen();
    auto boss = Boss(10, 10, "boss-training-dummy");
    auto* stages = boss->Get<Brevane::UnitStagesComponent>();
    // Stage 0 keeps its empty phrase and stage 1 gets one, which covers the silent and the
    // speaking case. The stages are filled in before the boss becomes active.
    stages->Stages.resize(2);
    stages->Stages[1].BossPhraseWhenActivate = "bosses.training-dummy.stage";
    boss->Add<Brevane::ActiveComponent>();
    auto* bubble = screen.bossBubble;
    bubble->CanBeReplaced = false; // a stage phrase does not ask
    boss->SendEvent(Brevane::ActivateUnitStageEvent(0));
    EXPECT_TRUE(bubble->TextToShow().empty()) << "a stage without a phrase says nothing";
    bubble->CanBeReplaced = true;
    boss->SendEvent(Brevane::ActivateUnitStageEvent(1));
    Step(64);
    EXPECT_TRUE(bubble->IsShowing());
    // 208 frames are 3.25 s. With the 64 before, the check comes 4.25 s after the stage began,
    // leaving more than a second beyond the three for opening and closing.
    Step(64 * 3 + 16);
    EXPECT_FALSE(bubble->IsShowing()) << "closed by itself";
}

} // namespace
