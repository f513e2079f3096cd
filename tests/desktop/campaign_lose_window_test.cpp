// "Main" in the window: a run started with the menu's campaign button, its battle given up through
// the pause dialog with the mouse, the lose screen with the morale bar and the party's chat drawn
// message by message, and its next button clicked back to the main menu; and the lose screen's
// rewarded advert, skipped and then watched to its end, fighting the lost battle again.
#include <memory>
#include <string>

#include "app/main_scene.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "platform/services.h"
#include "platform/simulated_adverts.h"
#include "platform/widgets.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"
#include "ui/text/pause_dialog.h"

namespace DesktopTest {
namespace {

class CampaignLoseWindowTest : public EntranceWindowFixture {
protected:
    // The shown messages of the chat, the newest first.
    std::vector<Brevane::UI::ChatMessageUI*> Messages(Brevane::UI::CampaignBattleLoseUIController* screen) {
        std::vector<std::pair<int, Brevane::UI::ChatMessageUI*>> shown;
        for (const auto& [key, view] : screen->chat->messageContainer->GetItems())
            if (view->GetSceneObject()->ActiveInHierarchy()) shown.emplace_back(view->GetSceneObject()->SiblingIndex(), view);
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Brevane::UI::ChatMessageUI*> out;
        for (const auto& [index, view] : shown) out.push_back(view);
        return out;
    }
    Brevane::MainMenuView* menu = nullptr;
    // The battle on the field given up through the pause dialog, then the lose screen up.
    void GiveUp() {
        Brevane::PauseDialog* pause = main.battle.pauseDialog;
        ASSERT_TRUE(pause && pause->pauseButton.Get() && pause->forfeitButton.Get());
        ClickOn(pause->pauseButton->GetSceneObject()->Rect());
        ASSERT_TRUE(pause->IsShown());
        ClickOn(pause->forfeitButton->GetSceneObject()->Rect());
        ASSERT_TRUE(FramesUntil([&] { return main.battleLose.entity->Has<Brevane::ActiveComponent>(); }, 64 * 6));
        for (int i = 0; i < 10; ++i) window.Frame(kDt);
    }
};

// The desktop's simulated advert service, quick to get ready and short to watch.
class CampaignLoseAdvertWindowTest : public CampaignLoseWindowTest {
protected:
    void SetUp() override {
        AppTest::AppFixture::SetUp();
        UseContent();
        Platform::SimulatedAdvertScript script;
        script.readyDelay = 0.25f;
        script.countdownSeconds = 1.5f;
        adverts = std::make_shared<Platform::SimulatedAdvertService>(script);
        Platform::Services::SetAdverts(adverts);
        StartEntrance();
    }
    std::shared_ptr<Platform::SimulatedAdvertService> adverts;
};

TEST_F(CampaignLoseWindowTest, AGivenUpBattleShowsTheLoseScreenWithTheChatAndNextLeadsBackToTheMenu) {
    ClickCampaignFromTheMenu(menu);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Brevane::CampaignSystem::Campaign()) << "the campaign button starts a run";
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown

    Brevane::PauseDialog* pause = main.battle.pauseDialog;
    ASSERT_TRUE(pause && pause->pauseButton.Get() && pause->forfeitButton.Get());
    ClickOn(pause->pauseButton->GetSceneObject()->Rect());
    ASSERT_TRUE(pause->IsShown());
    ClickOn(pause->forfeitButton->GetSceneObject()->Rect());

    auto* screen = main.battleLose.screen;
    ASSERT_TRUE(screen);
    ASSERT_TRUE(FramesUntil([&] { return main.battleLose.entity->Has<Brevane::ActiveComponent>(); }, 64 * 6));
    EXPECT_TRUE(Brevane::CampaignSystem::Campaign()) << "the run waits on the lose screen";
    window.Frame(kDt);
    EXPECT_TRUE(Messages(screen).empty()) << "the chat starts empty";
    ASSERT_TRUE(FramesUntil([&] { return Messages(screen).size() == 1; }, 64 * 4));
    window.Frame(kDt);
    // The first message: its panel, the speaker's avatar and the name over the phrase.
    auto* first = Messages(screen).front();
    EXPECT_GT(PixelsOf(first->GetSceneObject(), "lose-chat-message"), 2000) << "the message's panel";
    const std::string avatar = first->avatar->SpriteId();
    EXPECT_EQ(avatar.rfind("chat-avatar", 0), 0u) << avatar;
    EXPECT_GT(PixelsOf(first->avatar->GetSceneObject(), avatar), 300) << avatar << " drawn";
    EXPECT_FALSE(first->nickText->textMesh->GetText().empty());
    EXPECT_FALSE(first->messageText->textMesh->GetText().empty());
    EXPECT_GT(PixelsOf(screen->moraleBar->mainBar->GetSceneObject(), "lose-morale-main"), 500) << "the morale";
    Keep("campaign-lose-first-message");
    ASSERT_TRUE(FramesUntil([&] { return Messages(screen).size() >= 2; }, 64 * 4)) << "more come, one by one";
    EXPECT_EQ(Messages(screen)[1], first) << "the newest stands first";
    for (int i = 0; i < 64 * 6; ++i) window.Frame(kDt);
    Keep("campaign-lose-chat");

    ClickOn(screen->nextButton->GetSceneObject()->Rect());
    EXPECT_FALSE(Brevane::CampaignSystem::Campaign()) << "next ends the run";
    ASSERT_TRUE(FramesUntil([&] { return main.mainMenuScreen->Has<Brevane::ActiveComponent>(); }, 64 * 2));
    ASSERT_TRUE(FramesUntil([&] { return !screen->objectToToggle->ActiveSelf(); }, 64 * 2));
    for (int i = 0; i < 10; ++i) window.Frame(kDt);
    EXPECT_LT(PixelsOf(screen->objectToToggle.Get(), "lose-panel"), 100) << "the lose screen is gone";
    EXPECT_GT(PixelsOf(menu->campaignButton->GetSceneObject(), "main-menu-campaign-button"), 500) << "the menu again";
    Keep("campaign-lose-back-to-menu");
}

// The advert button stands beside "Try again" while the run still offers its advert continue: a
// skipped advert leaves the player on the lose screen, one watched to its end fights the lost
// battle again at the same level, and the run offers it no more.
TEST_F(CampaignLoseAdvertWindowTest, AWatchedAdvertFightsTheLostBattleAgainOncePerRun) {
    ClickCampaignFromTheMenu(menu);
    ASSERT_FALSE(HasFatalFailure());
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    const int32_t level = campaign->Get<Brevane::LevelComponent>().Level;
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown
    GiveUp();
    ASSERT_FALSE(HasFatalFailure());

    auto* screen = main.battleLose.screen;
    Platform::Button* advert = screen->watchAdvertButton.Get();
    ASSERT_TRUE(advert);
    EXPECT_TRUE(advert->GetSceneObject()->ActiveInHierarchy()) << "a new run offers the advert continue";
    EXPECT_GT(PixelsOf(advert->GetSceneObject(), "button"), 3000) << "the advert button is drawn";
    EXPECT_GT(PixelsOf(screen->continueButton->GetSceneObject(), "button"), 3000) << "beside Try again";
    Keep("campaign-lose-advert-offered");

    // Skipped: no reward, the lose screen stays and still offers it.
    ASSERT_TRUE(FramesUntil([&] { return adverts->IsReady(Platform::SimulatedAdvertService::REWARDED_VIDEO); }));
    ClickOn(advert->Rect());
    ASSERT_TRUE(adverts->IsShowing());
    window.Frame(kDt);
    Keep("campaign-lose-advert-playing");
    ClickOn(adverts->SkipButton()->Rect());
    EXPECT_FALSE(adverts->IsShowing());
    for (int i = 0; i < 20; ++i) window.Frame(kDt);
    EXPECT_TRUE(main.battleLose.entity->Has<Brevane::ActiveComponent>()) << "a skipped advert continues nothing";
    EXPECT_TRUE(campaign->GetEntity().Has<Brevane::CampaignAdsContinueComponent>());
    EXPECT_TRUE(advert->GetSceneObject()->ActiveInHierarchy());

    // Watched to its end: the same battle again, at the same level.
    ASSERT_TRUE(FramesUntil([&] { return adverts->IsReady(Platform::SimulatedAdvertService::REWARDED_VIDEO); }));
    ClickOn(advert->Rect());
    ASSERT_TRUE(adverts->IsShowing());
    ASSERT_TRUE(FramesUntil([&] { return !adverts->IsShowing(); }, 64 * 3));
    ASSERT_TRUE(FramesUntil([&] { return !main.battleLose.entity->Has<Brevane::ActiveComponent>(); }, 64 * 2))
        << "the reward fights the battle again";
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Brevane::CampaignSystem::Campaign(), campaign) << "the same run";
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, level) << "at the same level";
    EXPECT_FALSE(campaign->GetEntity().Has<Brevane::CampaignAdsContinueComponent>()) << "the advert continue is taken";
    ASSERT_TRUE(Platform::SettingsStore::HasKey("ContinueCampaignAvailability"));
    EXPECT_EQ(Platform::SettingsStore::GetInt("ContinueCampaignAvailability"), 0) << "and stored so, for a restart";
    for (int i = 0; i < 80; ++i) window.Frame(kDt);
    Keep("campaign-lose-advert-fights-again");

    // Lost again: Try again and Leave, no advert.
    GiveUp();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(advert->GetSceneObject()->ActiveSelf()) << "the run offers the advert continue once";
    EXPECT_TRUE(screen->continueButton->GetSceneObject()->ActiveInHierarchy());
    EXPECT_LT(PixelsOf(advert->GetSceneObject(), "button"), 100);
    Keep("campaign-lose-advert-taken");
}

} // namespace
} // namespace DesktopTest
