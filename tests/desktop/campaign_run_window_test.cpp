// A whole campaign run in the window on the shipped content, played with the mouse alone: the guest
// button, the main menu's campaign button, the first battle won by the drags the healer's script
// chooses, the win screen, the perk offer, the boss choice with a boss's information dialog, the
// second battle given up through the pause dialog, the lose screen with the party's chat and back to
// the main menu. Every screen is checked on the pixels it draws and kept as a screenshot. Then a run
// whose game is killed in its second battle, started again on the same data folder.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/end_battle_system.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "tests/support/battle_harness.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ai/boss_components.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/boss_info_dialog.h"
#include "ui/screens/boss_selection_ui_controller.h"
#include "ui/screens/boss_selection_views.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/new_location_screen.h"
#include "ui/screens/perk_selection_dialog_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/units_upgrade_screen.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/i18n.h"
#include "ui/text/pause_dialog.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;

class CampaignRunWindowTest : public EntranceWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    // A player past the lessons starts a run from the menu's campaign button: its first battle.
    void StartARunFromTheMenu() {
    Brevane::MainMenuView* menu = nullptr;
    ClickCampaignFromTheMenu(menu);
    ASSERT_FALSE(HasFatalFailure());
    WaitForBattle();
    ASSERT_FALSE(HasFatalFailure());
    }
    // From a won battle's screen through Next, a perk if one is offered and the screens between,
    // to the boss selection shown.
    void WinOnToTheBossSelection() {
    ASSERT_TRUE(FramesUntil([&] { return Shown(main.battleWin.entity); }, 64 * 5));
    ASSERT_TRUE(FramesUntil([&] { return main.battleWin.controller->nextButton->interactable; }, 64 * 5));
    Frames(10);
    ClickOn(main.battleWin.controller->nextButton->GetSceneObject()->Rect());
    if (FramesUntil([&] { return Shown(main.perkSelection.entity); }, 64)) {
        std::vector<Brevane::UI::PerkSelectionElement*> offered;
        ASSERT_TRUE(FramesUntil([&] {
            offered.clear();
            for (const auto& [key, card] : main.perkSelection.dialog->perksSelector->GetItems())
                if (card && card->GetSceneObject()->ActiveInHierarchy()) offered.push_back(card);
            return !offered.empty();
        }, 64 * 5));
        Frames(30);
        ClickOn(offered.front()->button->GetSceneObject()->Rect());
    }
    PassBetweenScreens();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([&] { return Shown(main.bossSelection.entity); }, 64 * 3));
    Frames(30);
    }
    static Brevane::MainMenuView* Menu() {
        for (auto* root : Platform::SceneObject::Roots())
            if (auto* menu = root->GetBehaviourInChildren<Brevane::MainMenuView>(true)) return menu;
        return nullptr;
    }
    static int Area(const Platform::SceneObject* o) {
        const Platform::Corners c = o->Rect().WorldCorners();
        return static_cast<int>((c.points[3].x - c.points[0].x) * (c.points[1].y - c.points[0].y));
    }
    // Pixels of a sprite's fill inside an object after one more drawn frame.
    int Drawn(const Platform::SceneObject* o, const std::string& sprite) {
        window.Advance(kDt);
        return PixelsOf(o, sprite);
    }
    static Vector2 HexOf(const EntityPtr& unit) {
        const auto* position = unit ? unit->Get<Brevane::UnitUIPositionComponent>() : nullptr;
        return position ? position->ScreenPosition().value_or(Vector2{}) : Vector2{};
    }
    void Press(Uint32 type, Vector2 p) { PushMouse(type, static_cast<int>(p.x), kHeight - static_cast<int>(p.y)); }

    // The healer's gestures with the mouse: a swipe is a drag from the unit's hex out along the
    // segment's direction (clockwise from straight up), a tap a press and release on the hex.
    struct MouseHealer {
        CampaignRunWindowTest& test;
        int swipes = 0;
        int taps = 0;
        void Swipe(int32_t segment, const EntityPtr& unit) {
            const Vector2 hex = HexOf(unit);
            const float radians = static_cast<float>(segment) * 60.0f * 3.14159265f / 180.0f;
            const auto at = [&](float d) { return Vector2{hex.x + std::sin(radians) * d, hex.y + std::cos(radians) * d}; };
            test.Press(SDL_MOUSEBUTTONDOWN, hex);
            test.window.Frame(kDt);
            for (float d : {25.0f, 65.0f}) {
                test.Press(SDL_MOUSEMOTION, at(d));
                test.window.Frame(kDt);
            }
            test.Press(SDL_MOUSEBUTTONUP, at(65.0f));
            test.window.Frame(kDt);
            ++swipes;
        }
        void Tap(const EntityPtr& member) {
            test.Press(SDL_MOUSEBUTTONDOWN, HexOf(member));
            test.window.Frame(kDt);
            test.Press(SDL_MOUSEBUTTONUP, HexOf(member));
            test.window.Frame(kDt);
            ++taps;
        }
    };

    // The battle on the field, past its loader and countdown.
    void WaitForBattle() {
        WaitForMainWithItsBattle();
        if (HasFatalFailure()) return;
        Frames(80); // the countdown
    }
    static int64_t Level() {
        const auto campaign = Brevane::CampaignSystem::Campaign();
        return campaign ? campaign->Get<Brevane::LevelComponent>().Level : -1;
    }
    bool Shown(const EntityPtr& screen) const { return screen && screen->Has<Brevane::ActiveComponent>(); }

    // Whatever the perk choice hands on to before the boss choice is passed with the mouse.
    void PassBetweenScreens() {
        for (int i = 0; i < 64 * 4 && !Shown(main.bossSelection.entity); ++i) {
            if (Shown(main.unitsUpgrade.entity)) {
                Frames(30);
                auto* selector = main.unitsUpgrade.screen->classSelector.Get();
                ASSERT_TRUE(selector);
                const auto cards = selector->GetItems();
                ASSERT_FALSE(cards.empty()) << "the units upgrade offers a class";
                Keep("run-units-upgrade");
                ClickOn(cards.front().second->GetSceneObject()->Rect());
            } else if (Shown(main.newLocation.entity)) {
                Frames(90);
                Keep("run-new-location");
                ClickOn(main.newLocation.screen->startButton.Get()->GetSceneObject()->Rect());
            }
            window.Frame(kDt);
        }
    }
    std::vector<Brevane::UI::BossSelectionElement*> BossCards() const {
        std::vector<Brevane::UI::BossSelectionElement*> out;
        for (Platform::SceneObject* child : main.bossSelection.controller->bossSelector.Get()->container.Get()->Children())
            if (child->ActiveSelf()) out.push_back(child->GetBehaviour<Brevane::UI::BossSelectionElement>());
        return out;
    }
    std::vector<Brevane::UI::ChatMessageUI*> ChatMessages() const {
        std::vector<Brevane::UI::ChatMessageUI*> out;
        for (const auto& [key, view] : main.battleLose.screen->chat->messageContainer->GetItems())
            if (view->GetSceneObject()->ActiveInHierarchy()) out.push_back(view);
        return out;
    }
};

TEST_F(CampaignRunWindowTest, ARunPlayedWithTheMouseGoesFromTheMenuThroughBothBattlesAndItsScreensBackToTheMenu) {
    // Start-up: the guest button, then the main menu, past the tutorial a new player is sent to.
    StorePassedTutorial();
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    Brevane::MainMenuView* menu = Menu();
    ASSERT_TRUE(menu && menu->campaignButton.Get());
    Frames(5);
    EXPECT_GT(PixelsOf(menu->campaignButton->GetSceneObject(), "main-menu-campaign-button"), 500);
    Keep("run-main-menu");
    ClickOn(menu->campaignButton->GetSceneObject()->Rect());
    ASSERT_TRUE(Brevane::CampaignSystem::Campaign()) << "the campaign button starts a run";
    WaitForBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Level(), 0);
    Keep("run-first-battle");

    // The first battle, won by the healer's choices dragged and clicked with the mouse.
    // Between the gestures the window steps two frames' time at once: the fight lasts minutes of
    // game time, and the script's choices need no finer steps.
    MouseHealer healer{*this};
    for (int i = 0; i < 32 * 400 && !Shown(main.battleWin.entity); ++i) {
        if (Brevane::BattleFieldUtil::GetBattleField()) TestSupport::PlayHealerTurn(healer);
        window.Frame(2 * kDt);
    }
    ASSERT_TRUE(Shown(main.battleWin.entity)) << "the battle was won; swipes " << healer.swipes;
    EXPECT_GT(healer.swipes, 3) << "the party needed healing";

    // The win screen: its backdrop, the morale bar as the run holds it, the rewards and next.
    Brevane::UI::BattleWinUIController& win = *main.battleWin.controller;
    ASSERT_TRUE(FramesUntil([&] { return win.nextButton->interactable; }, 64 * 5)) << "the rewards came";
    Frames(10);
    EXPECT_GT(Drawn(win.objectToToggle.Get(), "battle-win-backdrop"), Area(win.objectToToggle.Get()) / 4);
    const auto* morale = Brevane::CampaignSystem::Campaign()->GetEntity().Get<Brevane::CampaignMoraleComponent>();
    ASSERT_TRUE(morale && morale->MaxMorale > 0);
    const Platform::SceneObject* bar = win.moraleBar->mainBar->GetSceneObject();
    EXPECT_NEAR(static_cast<float>(Drawn(bar, "battle-win-morale-main")) / static_cast<float>(Area(bar)),
                static_cast<float>(morale->Morale) / static_cast<float>(morale->MaxMorale), 0.08f);
    int rewards = 0;
    for (auto* list : {win.oneOffRewardsContainer.Get(), win.repeatRewardsContainer.Get(), win.questsRewardsContainer.Get()})
        for (Platform::SceneObject* card : list->container->Children()) rewards += card->ActiveSelf();
    EXPECT_GT(rewards, 0) << "the battle's rewards";
    EXPECT_GT(Drawn(win.nextButton->GetSceneObject(), "battle-win-next-button"), Area(win.nextButton->GetSceneObject()) / 3);
    Keep("run-win-screen");
    ClickOn(win.nextButton->GetSceneObject()->Rect());

    // The perk offer when the campaign's scaling gives one at this level: a card clicked.
    const auto scaling = Brevane::CampaignScalingConfig::INSTANCE();
    ASSERT_TRUE(scaling);
    if (scaling->LevelUpUntilLevel >= Level()) {
        ASSERT_TRUE(FramesUntil([&] { return Shown(main.perkSelection.entity); }, 64 * 2));
        Brevane::UI::PerkSelectionDialogController* dialog = main.perkSelection.dialog;
        std::vector<Brevane::UI::PerkSelectionElement*> offered;
        ASSERT_TRUE(FramesUntil([&] {
            offered.clear();
            for (const auto& [key, card] : dialog->perksSelector->GetItems())
                if (card && card->GetSceneObject()->ActiveInHierarchy()) offered.push_back(card);
            return offered.size() == 3;
        }, 64 * 5));
        Frames(30); // the dialog's entrance
        for (auto* card : offered) {
            const std::string sprite = card->perkImage->image->SpriteId();
            EXPECT_GT(Drawn(card->perkImage->image->GetSceneObject(), sprite), 400) << "offered " << sprite;
        }
        Keep("run-perk-offer");
        ClickOn(offered.front()->button->GetSceneObject()->Rect());
    }
    PassBetweenScreens();
    ASSERT_FALSE(HasFatalFailure());

    // The boss choice: the cards on the stage's background, a card's info button opens the boss's
    // dialog over the screen, its close button closes it.
    ASSERT_TRUE(FramesUntil([&] { return Shown(main.bossSelection.entity); }, 64 * 3));
    Frames(30);
    const auto cards = BossCards();
    ASSERT_FALSE(cards.empty());
    EXPECT_GT(Drawn(main.bossSelection.controller->objectToToggle.Get(), "boss-selection-backdrop"), 1000);
    for (auto* card : cards) {
        Platform::SceneObject* portrait = card->rectToOffset->FindChild("BossPortrait");
        const std::string sprite = portrait->GetBehaviour<Platform::Image>()->SpriteId();
        EXPECT_NE(sprite, "boss-unknown");
        EXPECT_GT(PixelsOf(portrait, sprite), 100) << sprite;
        EXPECT_GT(PixelsOf(card->selectButton->GetSceneObject(), "boss-select-button"), 100);
    }
    Keep("run-boss-selection");
    Brevane::UI::BossSelectionElement* card = cards.front();
    const std::string chosen = main.bossSelection.controller->bossSelector->KeyOf(card);
    Brevane::UI::BossInfoDialog* info = main.bossInfoDialog.dialog;
    ASSERT_FALSE(info->IsShown());
    ClickOn(card->info->GetSceneObject()->Rect());
    Frames(20);
    ASSERT_TRUE(info->IsShown()) << "the info button opens the boss's dialog";
    Platform::SceneObject* panel = info->objectToToggle->FindChild("Panel");
    EXPECT_GT(Drawn(panel, "boss-info-panel"), 60000);
    EXPECT_FALSE(info->bossName->textMesh->GetText().empty());
    Keep("run-boss-info");
    ClickOn(main.bossInfoDialog.closeButton->Owner().Rect());
    Frames(20);
    EXPECT_FALSE(info->IsShown());
    EXPECT_LT(Drawn(panel, "boss-info-panel"), 5000) << "the dialog is gone";
    EXPECT_TRUE(Shown(main.bossSelection.entity)) << "the boss choice waits";
    ClickOn(card->selectButton->GetSceneObject()->Rect());
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath, chosen);

    // The second battle, given up through the pause dialog.
    WaitForBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Level(), 1);
    Keep("run-second-battle");
    Brevane::PauseDialog* pause = main.battle.pauseDialog;
    ASSERT_TRUE(pause && pause->pauseButton.Get() && pause->forfeitButton.Get());
    ClickOn(pause->pauseButton->GetSceneObject()->Rect());
    ASSERT_TRUE(pause->IsShown());
    Frames(10);
    Keep("run-pause");
    ClickOn(pause->forfeitButton->GetSceneObject()->Rect());

    // The lose screen with the morale and the party's chat, message by message.
    auto* lose = main.battleLose.screen;
    ASSERT_TRUE(FramesUntil([&] { return Shown(main.battleLose.entity); }, 64 * 6));
    ASSERT_TRUE(FramesUntil([&] { return ChatMessages().size() >= 2; }, 64 * 8)) << "the party talks";
    Frames(10);
    EXPECT_GT(Drawn(lose->objectToToggle.Get(), "lose-panel"), 1000) << "the lose panel";
    auto* message = ChatMessages().front();
    EXPECT_GT(PixelsOf(message->GetSceneObject(), "lose-chat-message"), 2000) << "a message's panel";
    const std::string avatar = message->avatar->SpriteId();
    EXPECT_GT(PixelsOf(message->avatar->GetSceneObject(), avatar), 300) << avatar;
    EXPECT_GT(PixelsOf(lose->moraleBar->mainBar->GetSceneObject(), "lose-morale-main"), 200) << "the morale";
    Keep("run-lose-screen");

    // Next ends the run and the main menu shows again.
    ClickOn(lose->nextButton->GetSceneObject()->Rect());
    EXPECT_FALSE(Brevane::CampaignSystem::Campaign()) << "next ends the run";
    ASSERT_TRUE(FramesUntil([&] { return Shown(main.mainMenuScreen); }, 64 * 2));
    ASSERT_TRUE(FramesUntil([&] { return !lose->objectToToggle->ActiveSelf(); }, 64 * 2));
    Frames(10);
    EXPECT_LT(PixelsOf(lose->objectToToggle.Get(), "lose-panel"), 100);
    EXPECT_GT(PixelsOf(menu->campaignButton->GetSceneObject(), "main-menu-campaign-button"), 500) << "the menu again";
    Keep("run-back-to-menu");
}

// What a boss says belongs to its battle: the first boss's death words after the win are not what
// the second boss opens with, nor do they come back while the second battle is fought.
TEST_F(CampaignRunWindowTest, TheNextBattleOpensWithoutTheLastBossesDeathWords) {
    StartARunFromTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    const auto firstBoss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
    ASSERT_TRUE(firstBoss);
    const auto* words = firstBoss->GetEntity().Get<Brevane::BossComponent>();
    ASSERT_TRUE(words && !words->BossDeathPhrases.empty());
    std::vector<std::string> deathWords;
    for (const std::string& key : words->BossDeathPhrases) deathWords.push_back(MultiLanguage::I18N::GetString(key));
    const auto saysDeathWords = [&] {
        for (const std::string& text : DrawnTexts())
            for (const std::string& said : deathWords)
                if (!said.empty() && text == said) return true;
        return false;
    };

    Brevane::EndBattleSystem::EndBattle(true);
    Brevane::UI::DialogController* bubble = main.battleScreen.bossBubble;
    ASSERT_TRUE(bubble);
    WinOnToTheBossSelection();
    ASSERT_FALSE(HasFatalFailure());
    const auto cards = BossCards();
    ASSERT_FALSE(cards.empty());
    ClickOn(cards.front()->selectButton->GetSceneObject()->Rect());
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    // From the loader's end through the countdown and a few seconds of the fight.
    bool heard = false;
    for (int i = 0; i < 64 * 6 && !heard; ++i) {
        window.Frame(kDt);
        heard = saysDeathWords();
    }
    Keep("run-second-battle-opening");
    EXPECT_FALSE(heard) << "the second battle shows the first boss's death words \"" << bubble->TextToShow() << "\"";
    for (const std::string& said : deathWords) EXPECT_NE(bubble->TextToShow(), said);
}

// Two starts of the game on one user data folder, as the desktop game keeps it: the first stopped
// in the run's second battle with nothing saved at exit, as when the process is killed.
class StoppedRunWindowTest : public CampaignRunWindowTest {
protected:
    void SetUp() override {
        AppTest::AppFixture::SetUp();
        dir = std::filesystem::temp_directory_path() / ("brevane-stopped-run-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        StartGame();
    }
    void TearDown() override {
        CampaignRunWindowTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void StartGame() {
        UseContent();
        Platform::Paths::SetUserDataFolder(dir);
        Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
        StartEntrance("en");
        mainOpen = false;
    }
    // The process gone at once: the window and every object of the game dropped, nothing saved at
    // exit; only what the game saved while it ran is in the data folder.
    void KillGame() {
        window.Close();
        ResetAll();
    }

    std::filesystem::path dir;
};

TEST_F(StoppedRunWindowTest, ARunKilledInItsSecondBattleStartsAgainOnTheContinueScreenWhoseContinueFightsIt) {
    StartARunFromTheMenu();
    ASSERT_FALSE(HasFatalFailure());
    // The first battle's win is the whole run's own test; here it is only the way to the second.
    Brevane::EndBattleSystem::EndBattle(true);
    WinOnToTheBossSelection();
    ASSERT_FALSE(HasFatalFailure());
    const auto cards = BossCards();
    ASSERT_FALSE(cards.empty());
    const std::string chosen = main.bossSelection.controller->bossSelector->KeyOf(cards.front());
    ClickOn(cards.front()->selectButton->GetSceneObject()->Rect());
    WaitForBattle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Level(), 1);
    const auto bossNode = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
    ASSERT_TRUE(bossNode);
    const std::string bossPath = bossNode->GetEntity().ConfigPath.value_or("");
    Frames(64); // some of the fight
    const std::size_t perksWorn = Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>().size();
    KillGame();

    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    StorePassedTutorial();
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    const auto& offer = main.continueCampaign;
    ASSERT_TRUE(FramesUntil([&] { return Shown(offer.entity); }, 64 * 2)) << "the stopped run is offered";
    EXPECT_FALSE(Shown(main.battleLose.entity));
    ASSERT_TRUE(Brevane::CampaignSystem::Campaign()) << "the run is back behind the screen";
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Brevane::CampaignSystem::Campaign()->Get<Brevane::CampaignSelectedLevelComponent>().SelectedLevelBattlePath,
              chosen);
    Frames(30);
    EXPECT_GT(Drawn(offer.screen->objectToToggle.Get(), "continue-campaign-panel"), 20000) << "the screen's panel";
    EXPECT_GT(Drawn(offer.screen->continueButton->GetSceneObject(), "button"), 500) << "its continue button";
    EXPECT_GT(Drawn(offer.screen->restartButton->GetSceneObject(), "button-secondary"), 500) << "its restart button";
    const auto perkCards = offer.screen->perksContainer->GetItems();
    EXPECT_EQ(perkCards.size(), perksWorn) << "a card per perk the run took";
    for (const auto& [path, card] : perkCards) EXPECT_GT(Drawn(card->GetSceneObject(), "perk-card"), 1000) << path;
    Keep("continue-campaign");
    // The screen stands over the menu: no tab takes a tap while it is open.
    ASSERT_FALSE(main.bottomPanel.tabs.empty());
    for (Brevane::UI::BottomPanelElement* tab : main.bottomPanel.tabs) {
        ClickOn(tab->button->GetSceneObject()->Rect());
        Frames(3);
        EXPECT_TRUE(Shown(offer.entity)) << "a tab tapped on the continue-campaign screen";
        EXPECT_FALSE(Shown(main.equipment.entity));
        EXPECT_FALSE(Shown(main.dailyQuests.entity));
    }

    ClickOn(offer.screen->continueButton->GetSceneObject()->Rect());
    WaitForBattle();
    ASSERT_FALSE(HasFatalFailure());
    const auto again = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetEntity().ConfigPath.value_or(""), bossPath) << "the same battle";
    const auto field = Ecs::FirstNode<Brevane::Nodes::CampaignProgressSystem_CampaignBattleFieldNode>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Get<Brevane::LevelComponent>().Level, 1) << "at the run's level";
    EXPECT_FALSE(offer.screen->objectToToggle->ActiveSelf());
    EXPECT_EQ(Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>().size(), perksWorn)
        << "the run's perks are worn in the battle";
    Keep("run-restarted-continued");
}

} // namespace
} // namespace DesktopTest
