/*
 * Runs the start-up scene in a window, frame by frame, and checks what a player would see by
 * reading pixels back and comparing them with expected colours. The tests stop at different
 * depths: at the loader bar, after a click on the guest button, and inside the shipped battle.
 * Each pixel check follows a window.Advance, so it reads the frame just drawn, and window.Present
 * comes after the screenshot is kept. The fixture's helpers use ASSERT, which leaves only the
 * helper itself, so a test has to look at HasFatalFailure before it goes on.
 */
#include "tests/desktop/entrance_window_fixture.h"
#include "registry/nodes/ui_battle.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/vfx_events.h"
#include "services/progress/client_game_progress_loader.h"
#include "ui/screens/loading_screen.h"

namespace DesktopTest {
namespace {

// SetUp stops at the start-up scene, unlike ShippedBattleWindowFixture, so each test decides how
// far to go.
class EntranceWindowTest : public EntranceWindowFixture {};

TEST_F(EntranceWindowTest, TheLoaderBarShowsItsFillAndThePercentIsWritten) {
    ASSERT_TRUE(FramesUntil([&] { return scene.loader->Fill() >= 0.5f; }));
    window.Advance(kDt);
    // Read again after the Advance, which may have moved the bar, so the value belongs to the
    // picture being probed.
    const float fill = scene.loader->Fill();
    ASSERT_GT(fill, 0.5f);
    // Leaves room for the probes: with a fill of 0.5 they fall at 0.25 and 0.47 in gold, then at
    // 0.53 and 0.98 in the background. A fill near 1 would push the third past the end.
    ASSERT_LT(fill, 0.95f);
    const Platform::RectTransform& bar = scene.loader->fillableImage.Get()->Rect();
    const Platform::Color gold = Hex(0xf2c14e), back = Hex(0x1b2130);
    EXPECT_TRUE(Near(Pixel(At(bar, fill * 0.5f, 0.5f)), gold));
    EXPECT_TRUE(Near(Pixel(At(bar, fill - 0.03f, 0.5f)), gold));
    EXPECT_TRUE(Near(Pixel(At(bar, fill + 0.03f, 0.5f)), back));
    EXPECT_TRUE(Near(Pixel(At(bar, 0.98f, 0.5f)), back));

    // The percent is written in the text colour inside its rectangle.
    const Platform::Text* percent = scene.loader->loadingPercent.Get();
    // The cast cuts the fraction off: a fill of 0.537 reads "53%".
    EXPECT_EQ(percent->GetText(), std::to_string(static_cast<int>(fill * 100.0f)) + "%");
    int bright = 0;
    // A grid of roughly 100 by 20 points. The gold's green channel is 0xc1, about 0.76, so neither
    // the fill nor the dark background passes for text.
    for (float u = 0.0f; u <= 1.0f; u += 0.01f)
        for (float v = 0.0f; v <= 1.0f; v += 0.05f) bright += Pixel(At(percent->Rect(), u, v)).g > 0.8f;
    EXPECT_GT(bright, 20);
    Keep(::testing::UnitTest::GetInstance()->current_test_info()->name());
    window.Present();
}

TEST_F(EntranceWindowTest, AClickOnTheGuestButtonReachesItAndStartUpHandsOver) {
    // The progress loader opens "Main" on the main menu.
    RegisterMain();
    ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::WaitingForChoice; }));
    window.Frame(kDt);
    // The button's middle in window points: y counted from the top.
    const Platform::Vector2 middle = scene.guestSignInButton->Rect().Position();
    // With the middle at y 200 from the bottom, the mouse event carries 640 - 200 = 440.
    const int x = static_cast<int>(middle.x), y = kHeight - static_cast<int>(middle.y);
    window.Advance(kDt);
    // PixelAt counts y from the bottom, so y is turned back: 640 - 440 - 14 = 186, which is 14
    // pixels under the middle.
    EXPECT_TRUE(Near(window.PixelAt(x, kHeight - y - 14), Hex(0x4b5468))); // the guest button's own colour, below its label
    Keep(::testing::UnitTest::GetInstance()->current_test_info()->name());
    window.Present();

    // Press and release are both queued before one frame, so the click has to be complete when
    // that frame ends.
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    window.Frame(kDt);
    EXPECT_FALSE(scene.signInDialog->ActiveSelf());
    EXPECT_TRUE(scene.clickSource->IsPlaying()); // the click sounds
    ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::HandedOver; }));
    EXPECT_EQ(Brevane::ClientGameProgressLoader::LoadCount(), 1);
    EXPECT_EQ(services->calls, 0); // a guest does not sign in

    // The scene builder from RegisterMain fills `main` and then sets mainOpen, so `main` may be
    // read only after this wait.
    ASSERT_TRUE(FramesUntil([&] { return mainOpen && !Brevane::UI::LoaderView::INSTANCE()->IsShown(); }, 400));
    ASSERT_TRUE(main.mainMenuScreen);
    EXPECT_TRUE(main.mainMenuScreen->Has<Brevane::ActiveComponent>()) << "\"Main\" opens on the main menu";
    const auto* idleField = Brevane::BattleFieldUtil::GetBattleField();
    // Either no battle field at all or one without units will do.
    EXPECT_TRUE(!idleField || !idleField->Units) << "no run starts by itself";
    window.Advance(kDt);
    Keep("main-after-start-up");
    window.Present();

    // The run a player starts from the menu.
    ASSERT_TRUE(TestSupport::CampaignRuns::StartRun(0, 0));
    WaitForMainWithItsBattle();
    if (HasFatalFailure()) return;
    const OstrumEcs::EntityPtr hero = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->ConfigPath, "heroes/novice/hero");
    window.Advance(kDt);
    Keep("main-with-the-shipped-battle");
    window.Present();
}

TEST_F(EntranceWindowTest, TheShippedBattleAfterItsCountdownShowsItsFramesAndTheBossBar) {
    ReachShippedBattle();
    if (HasFatalFailure()) return;
    // 80 frames of 1/64 s are 1.25 s, which leaves 0.45 s after the countdown.
    for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown's 0.8 s and the hexes' looks
    const auto fieldNode = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BattleUISystem_BattleFieldUINode>();
    ASSERT_NE(fieldNode, nullptr) << "the battle screen is active";
    const auto* field = fieldNode->Get<Brevane::BattleFieldUIComponent>().BattleFieldUI.Get();
    ASSERT_NE(field, nullptr);
    window.Advance(kDt);

    // Each living unit's frame shows its health band in the ally colour, with its number.
    int living = 0;
    for (const auto& frame : field->Units()) {
        const auto& unit = frame->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity;
        // Frames with no linked unit, or with an empty one standing in, have no health to show.
        if (!unit || unit->Has<Brevane::EmptyUnitComponent>()) continue;
        ++living;
        EXPECT_TRUE(Near(Pixel(At(frame->healthBar->Rect(), 0.08f, 0.25f)), Hex(0x3cc763))) << frame->Owner().Name();
        EXPECT_FALSE(frame->healthText->GetBehaviour<Platform::Text>()->GetText().empty());
    }
    // Also keeps the loop honest: had it skipped every frame, its checks would have passed without
    // looking at anything.
    EXPECT_EQ(living, 5) << "the hero and the four party units";

    // The boss bar is full of the boss's colour, and its numbers are written over it.
    const auto bossNode = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BossImageUISystem_BossImageUINode>();
    ASSERT_NE(bossNode, nullptr) << "the boss panel joined the active boss";
    const auto& health = *bossNode->GetEntity().Get<Brevane::HealthUIComponent>();
    ASSERT_FALSE(health.HealthUIs.empty());
    // The list holds health views by a base type; the cast gives null for another kind, and the
    // next line stops the test.
    const auto* bar = dynamic_cast<const Brevane::BossHealthBarUI*>(health.HealthUIs.front().Get());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Near(Pixel(At(bar->healthBar->Rect(), 0.1f, 0.2f)), Hex(0xc0392b)));
    int bright = 0;
    // One row across the middle of the text is enough. The boss colour's green is 0x39, about
    // 0.22, far below the limit.
    for (float u = 0.3f; u <= 0.7f; u += 0.01f) bright += Pixel(At(bar->healthText->Rect(), u, 0.5f)).g > 0.8f;
    EXPECT_GT(bright, 0) << "the health numbers are drawn";
    Keep("shipped-battle-after-the-countdown");
    window.Present();
}

TEST_F(EntranceWindowTest, AHealedFrameShowsItsGlow) {
    ReachShippedBattle();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 80; ++i) window.Frame(kDt);
    const auto fieldNode = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BattleUISystem_BattleFieldUINode>();
    ASSERT_NE(fieldNode, nullptr);
    const auto* field = fieldNode->Get<Brevane::BattleFieldUIComponent>().BattleFieldUI.Get();
    ASSERT_NE(field, nullptr);
    const OstrumEcs::EntityPtr hero = Brevane::BattleFieldUtil::GetUnitOnField(1, 0);
    const Brevane::BattleUIUnit* healed = nullptr;
    OstrumEcs::EntityPtr target;
    for (const auto& frame : field->Units()) {
        const auto& unit = frame->entity->Entity()->Get<Brevane::EntityLinkComponent>()->LinkedEntity;
        // Takes the first living unit that is not the hero, since the hero is the source of the
        // effect. `healed` and `target` are set together, so checking one covers both.
        if (!unit || unit == hero || unit->Has<Brevane::EmptyUnitComponent>()) continue;
        healed = frame.Get();
        target = unit;
        break;
    }
    ASSERT_NE(healed, nullptr);
    window.Advance(kDt);
    // Right of the class badge, inside the glow's ring.
    const Platform::Vector2 spot = At(healed->Owner().Rect(), 0.62f, 0.55f);
    // The colour under the glow is not fixed, so the spot is compared with itself before, during
    // and after.
    const Platform::Color before = Pixel(spot);

    // As the mass heal shows itself on each healed unit.
    target->SendEvent(Brevane::AddVfxEvent("priest-mass-heal", hero, true, false));
    for (int i = 0; i < 20; ++i) window.Frame(kDt);
    window.Advance(kDt);
    const Platform::Color during = Pixel(spot);
    EXPECT_GT(during.g, before.g + 0.15f) << "the green glow is over the frame";
    // Green must also lead red, so a plain white brightening would not count as the glow.
    EXPECT_GT(during.g, during.r);
    Keep("healed-frame-glow");
    window.Present();

    // After its time and fade the frame looks as before.
    for (int i = 0; i < 90; ++i) window.Frame(kDt);
    window.Advance(kDt);
    // Twice Near's default tolerance: 12 steps of 255 on each channel.
    EXPECT_TRUE(Near(Pixel(spot), before, 12.0f / 255.0f));
}

} // namespace
} // namespace DesktopTest
