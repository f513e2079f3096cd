// The battle screen over the shipped training battle, stepped at 1/64 s from loading to unloading.
#include <gtest/gtest.h>

#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/health_components.h"
#include "battle/shield_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/engine/time_controller.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/main_target_events.h"
#include "platform/scene_manager.h"
#include "tests/battle/battle_flow_fixture.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/hex_ui.h"
#include "ui/battle/main_target_controller.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/unit_frame_views.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::Ecs;
using Brevane::BattleScreen;

// Drives one whole battle through the real screen. The inherited recorder `rec` counts the
// loading, countdown and screen-change events, and the tests read the drawn state from `screen`,
// so each check pairs a game event with what the HUD shows for it.
class BattleHudFlowTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first: the build below takes `scene.pauseDialog`, which comes
        // from the fixture. `build` then lives until the end of this method and so covers the
        // whole construction of the screen.
        BattleFlowFixture::SetUp();
        Platform::ScopedSceneBuild build;
        screen = BattleScreen::Build(BattleScreen::Layout{}, scene.pauseDialog);
    }
    // Waits for the load by comparing with the count taken beforehand, and gives up after 64
    // steps, which is one second at 1/64 s. The ASSERT leaves only this helper, so a caller has to
    // ask `HasFatalFailure()` before it goes on.
    void LoadShippedBattle() {
        const int loaded = rec.UILoaded;
        Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(2, Battle("battles/training/battle")));
        for (int i = 0; i < 64 && rec.UILoaded == loaded; ++i) Step();
        ASSERT_EQ(rec.UILoaded, loaded + 1);
    }
    // Finds a frame by the unit its entity links to, not by its hex. Gives null when no frame
    // links the unit; the pointer is borrowed from the field and lasts no longer than the frame.
    Brevane::BattleUIUnit* FrameOf(const EntityPtr& unit) const {
        for (const auto& f : screen.field->Units())
            if (f && f->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity == unit) return f.Get();
        return nullptr;
    }
    static float Fill(const Platform::Ref<Platform::Image>& image) { return image->FillAmount(); }
    bool PauseVisible() const { return screen.pauseToggler->objectToToggle->ActiveSelf(); }

    BattleScreen::Objects screen;
};

TEST_F(BattleHudFlowTest, TheShippedBattleIsDrawnFromItsStartToItsEnd) {
    const EntityPtr hero = SelectHero();
    LoadShippedBattle();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(screen.views->ActiveSelf()) << "the switch to the battle screen shows it";

    // A frame for every unit on the field, linked and drawn before any event.
    const auto* field = Brevane::BattleFieldUtil::GetBattleField();
    // Counts the occupied cells so that the size check after the loop also catches frames left
    // over without a unit, which the lookup per unit would miss.
    std::size_t units = 0;
    for (const auto& column : field->Units->Grid())
        for (const auto& unit : column) {
            if (!unit) continue;
            ++units;
            Brevane::BattleUIUnit* frame = FrameOf(unit);
            ASSERT_NE(frame, nullptr) << unit->ConfigPath.value_or("");
            const auto coord = Brevane::BattleFieldUtil::GetUnitCoord(unit);
            EXPECT_EQ(frame->position->x, coord->X);
            EXPECT_EQ(frame->position->y, coord->Y);
            const auto* hex = frame->entity->Entity()->Get<Brevane::HexUIComponent>()->HexUI.Get();
            EXPECT_EQ(hex->IsEmpty(), unit->Has<Brevane::EmptyUnitComponent>()) << unit->ConfigPath.value_or("");
        }
    EXPECT_EQ(screen.field->Units().size(), units);
    Brevane::BattleUIUnit* heroFrame = FrameOf(hero);
    ASSERT_NE(heroFrame, nullptr);
    EXPECT_EQ(heroFrame->healthBar->SpriteId(), "bar-health-ally");
    EXPECT_FLOAT_EQ(Fill(heroFrame->healthBar), 1.0f);
    // Compares pointers: unit and frame hold the same position object, not two equal ones.
    EXPECT_EQ(hero->Get<Brevane::UnitUIPositionComponent>(), heroFrame->position.Get());

    // The boss is active from the countdown's start and its panel shows it.
    const EntityPtr boss = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_BossNode>()->EntityPtr();
    EXPECT_TRUE(boss->Has<Brevane::ActiveComponent>());
    EXPECT_EQ(screen.bossBar->healthText->GetText(), "4200/4200");
    ASSERT_NE(screen.bossImage->CurrentImage(), nullptr);
    // Kept as a `Ref` because it tests false once its object is destroyed; the last check of the
    // test relies on that.
    Platform::Ref<Platform::SceneObject> firstPicture = screen.bossImage->CurrentImage();
    EXPECT_EQ(firstPicture->Name(), "boss-training-dummy");

    // Counted down 0.8 s of real time later, also while the game stands still; the pause button
    // is hidden meanwhile.
    EXPECT_FALSE(PauseVisible());
    // Stops the game on channel 5 only. The countdown still has to end between the two waits: at
    // 0.7 s it is not done, at 0.7 + 0.2 = 0.9 s it is.
    Utils::TimeController::SetTimeScale(5, 0.0f);
    StepSeconds(0.7f);
    EXPECT_EQ(rec.CountedDown, 0);
    EXPECT_FALSE(PauseVisible());
    StepSeconds(0.2f);
    EXPECT_EQ(rec.CountedDown, 1);
    EXPECT_TRUE(PauseVisible());
    Utils::TimeController::SetTimeScale(5, 1.0f);

    // A hit on the shielded hero: the shield goes first, then health.
    const float max = hero->Get<Brevane::HealthComponent>()->MaxHealth;
    hero->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::ShieldComponent>());
    hero->SendEvent(Brevane::IncreaseShieldEvent(100, hero));
    // 150 pure damage meets a shield of 100, so 50 reaches health. Health is read straight after
    // the event, without a step; the bars are read only after one.
    auto data = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 150}}, false);
    hero->SendEvent(Brevane::DealDamageEvent({}, data));
    const float current = hero->Get<Brevane::HealthComponent>()->CurrentHealth;
    EXPECT_FLOAT_EQ(current, max - 50);
    Step();
    EXPECT_FLOAT_EQ(Fill(heroFrame->healthBar), current / max);
    EXPECT_GT(Fill(heroFrame->damageBar), current / max) << "the trail of the hit";
    // A fixed number, unlike the ratios above: 190 fits a maximum of 240 less the 50 that passed
    // the shield, so it has to change along with the hero's health.
    EXPECT_EQ(heroFrame->healthText->GetBehaviour<Platform::Text>()->GetText(), "190");

    // The main target is marked where the hero's frame is.
    hero->SendEvent(Brevane::CreateMainTargetEvent{});
    // One second lets the sign finish its flight before its place is compared with the frame's.
    StepSeconds(1.0f);
    const auto place = *heroFrame->position->ScreenPosition();
    EXPECT_NEAR(screen.mainTarget->objectToMove->Rect().Position().x, place.x, 1e-3f);

    // The end of the battle restores the speed whatever was asked.
    Utils::TimeController::SetTimeScale(2, 0.0f);
    Kill(boss);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    StepSeconds(2.1f);
    ASSERT_EQ(rec.Screens.back(), Brevane::ScreenTypes::MAIN_MENU);
    EXPECT_TRUE(screen.field->Units().empty()) << "the unload clears the frames";
    EXPECT_FALSE(hero->Has<Brevane::UnitUIPositionComponent>());
    EXPECT_FALSE(firstPicture) << "the picture went with its boss";
}

} // namespace
} // namespace BattleFlowTest
