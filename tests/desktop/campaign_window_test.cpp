// "Main" in the window plays a campaign run: its first battle shows, a win offers perk cards, and a
// click on one loads the next battle, whose boss's picture is on the boss panel.
#include <optional>
#include <string>

#include "tests/support/campaign_run_driver.h"

#include "items/item_events.h"
#include "config/service/ecs_config_service.h"
#include "items/group_components.h"
#include "meta/meta_scene_components.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/perk_selection_dialog_controller.h"
#include "ui/screens/level_up_screen.h"
#include "ui/rewards/reward_ui.h"
#include "ui/screens/screen_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "presentation/screen_events.h"

#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "meta/campaign_system.h"
#include "presentation/description_components.h"
#include "meta/level_components.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/ui_battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/unit_frame_views.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr const char* TAKEN_PERK = "heroes/novice/perks/hot-armor/perk";

// Through start-up as a guest into the first battle of whole runs, past its countdown: runs played
// as a player passes the campaign screens, in place of "Main"'s own stand-in, which ends each run
// at its first result; the driver starts the first run as the menu's campaign button will.
class CampaignWindowTest : public EntranceWindowFixture {
protected:
    void SetUp() override {
        EntranceWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        ReachMain();
        if (HasFatalFailure()) return;
        Platform::SceneObject::Create("CampaignRunDriver")->AddBehaviour<TestSupport::CampaignRunDriver>();
        WaitForMainWithItsBattle();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown
    }
    // A press and release of the mouse in the middle of a rectangle.
    // A perk of this run, from its record, equipped on the selected hero.
    static bool IsEquippedOnHero(const std::string& path) {
        const auto hero = Ecs::FirstNode<Brevane::Nodes::HeroSelectionSystem_SelectedHeroNode>();
        const auto* heroGroup = hero ? hero->GetEntity().Get<Brevane::UnitGroupComponent>() : nullptr;
        if (!heroGroup) return false;
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::PerkSelectionSystem_EquippedCampaignPerkNode>()) {
            const auto* group = node->GetEntity().Get<Brevane::UnitGroupComponent>();
            if (node->GetEntity().ConfigPath.value_or("") == path && group && group->GroupId == heroGroup->GroupId)
                return true;
        }
        return false;
    }
    static std::string BossSprite() {
        const auto boss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
        const auto* sprite = boss ? boss->GetEntity().Get<Brevane::SpriteComponent>() : nullptr;
        return sprite ? sprite->SpriteId : std::string();
    }
    // Pixels of the boss panel's picture near the fill of a sprite.
    int PicturePixels(const std::string& sprite) {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BossImageUISystem_BossImageUINode>();
        const auto* view = node ? node->Get<Brevane::BossImageUIComponent>().BossImageUI.Get() : nullptr;
        window.Advance(kDt);
        return PixelsOf(view ? view->CurrentImage() : nullptr, sprite);
    }
};

// The perk dialog of "Main"'s perk screen.
Brevane::UI::PerkSelectionDialogController* PerkDialog() {
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ScreenNode>())
        if (const auto* dialog = node->GetEntity().Get<Brevane::PerkSelectionDialogControllerComponent>())
            return dialog->PerkSelectionDialogController.Get();
    return nullptr;
}

// The shown cards of a container with their pictures' sprites.
std::vector<Brevane::UI::PerkSelectionElement*> ShownCards(Brevane::UI::PerkSelectionContainer* cards) {
    std::vector<Brevane::UI::PerkSelectionElement*> out;
    if (!cards) return out;
    for (const auto& [key, card] : cards->GetItems())
        if (card && card->GetSceneObject()->ActiveInHierarchy()) out.push_back(card);
    return out;
}

TEST_F(CampaignWindowTest, TheRunsFirstBattleShowsAndAWinLoadsTheNextWithItsBossPicture) {
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign) << "a run started from the menu";
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 0);
    const std::string first = BossSprite();
    EXPECT_EQ(first, "boss-training-dummy");
    EXPECT_GT(PicturePixels(first), 400) << "the dummy's picture on the boss panel";
    Keep("campaign-first-battle");
    window.Present();

    Brevane::EndBattleSystem::EndBattle(true);
    auto* dialog = PerkDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(FramesUntil([&] { return ShownCards(dialog->perksSelector.Get()).size() == 3; }, 64 * 5));
    for (int i = 0; i < 30; ++i) window.Frame(kDt); // the dialog's entrance
    const auto card = ShownCards(dialog->perksSelector.Get()).front();
    const std::string chosen = dialog->perksSelector->GetKey(card);
    ClickOn(card->button->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return campaign->Get<Brevane::LevelComponent>().Level == 1; }, 64 * 5));
    EXPECT_TRUE(IsEquippedOnHero(chosen)) << chosen;
    ASSERT_TRUE(FramesUntil([] {
        const auto boss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
        return boss && boss->GetEntity().Has<Brevane::ActiveComponent>();
    }, 64 * 5));
    for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown
    const std::string next = BossSprite();
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next, first);
    EXPECT_GT(PicturePixels(next), 400) << next << " on the boss panel";
    EXPECT_LT(PicturePixels(first), 40) << "the dummy's picture is gone";
    Keep("campaign-next-battle");
    window.Present();
}

TEST_F(CampaignWindowTest, AWinShowsThreePerkCardsOverTheTakenOnesAndAClickedCardGoesOnTheHero) {
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    // One perk already taken in this run, for the taken row.
    const auto heroNode = Ecs::FirstNode<Brevane::Nodes::HeroSelectionSystem_SelectedHeroNode>();
    ASSERT_TRUE(heroNode);
    const EntityPtr hero = heroNode->EntityPtr();
    const EntityPtr taken = OstrumEcs::EcsConfigService::Current().CreateEntity(TAKEN_PERK);
    ASSERT_TRUE(taken);
    const auto group = hero->GetShared<Brevane::UnitGroupComponent>();
    taken->SendEvent(Brevane::GiveEvent(group, hero));
    taken->SendEvent(Brevane::EquipEvent(group, std::nullopt));
    ASSERT_TRUE(IsEquippedOnHero(TAKEN_PERK));

    Brevane::EndBattleSystem::EndBattle(true);
    auto* dialog = PerkDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(FramesUntil([&] { return ShownCards(dialog->perksSelector.Get()).size() == 3; }, 64 * 5));
    for (int i = 0; i < 30; ++i) window.Frame(kDt); // the dialog's entrance
    window.Advance(kDt);
    const auto offered = ShownCards(dialog->perksSelector.Get());
    ASSERT_EQ(offered.size(), 3u);
    for (auto* card : offered) {
        const std::string sprite = card->perkImage->image->SpriteId();
        EXPECT_GT(PixelsOf(card->perkImage->image->GetSceneObject(), sprite), 400) << "offered " << sprite;
    }
    const auto takenCards = ShownCards(dialog->takenPerks.Get());
    ASSERT_EQ(takenCards.size(), 1u);
    const std::string takenSprite = takenCards.front()->perkImage->image->SpriteId();
    EXPECT_GT(PixelsOf(takenCards.front()->perkImage->image->GetSceneObject(), takenSprite), 100) << "taken " << takenSprite;
    // The offered row stands above the taken one.
    EXPECT_GT(offered.front()->GetSceneObject()->Rect().Position().y, takenCards.front()->GetSceneObject()->Rect().Position().y);
    Keep("campaign-perk-offer");
    window.Present();

    auto* card = offered.back();
    const std::string chosen = dialog->perksSelector->GetKey(card);
    ClickOn(card->button->GetSceneObject()->Rect());
    EXPECT_TRUE(IsEquippedOnHero(chosen)) << chosen;
    ASSERT_TRUE(FramesUntil([&] { return campaign->Get<Brevane::LevelComponent>().Level == 1; }, 64 * 5));
    ASSERT_TRUE(FramesUntil([] {
        const auto boss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
        return boss && boss->GetEntity().Has<Brevane::ActiveComponent>();
    }, 64 * 5));
    EXPECT_TRUE(IsEquippedOnHero(chosen)) << "kept into the next battle";
    EXPECT_TRUE(IsEquippedOnHero(TAKEN_PERK));
    Keep("campaign-after-perk");
}

// A hero that gained a level is greeted over the main menu: the screen shows its portrait and the
// level's chest, and its close button hides it with the menu left active.
TEST_F(CampaignWindowTest, AHeroThatGainedALevelIsGreetedOverTheMainMenuUntilItsCloseButton) {
    const auto heroNode = Ecs::FirstNode<Brevane::Nodes::HeroSelectionSystem_SelectedHeroNode>();
    ASSERT_TRUE(heroNode);
    const EntityPtr hero = heroNode->EntityPtr();
    EntityPtr menu, levelUp;
    Brevane::UI::LevelUpScreen* view = nullptr;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ScreenNode>()) {
        if (node->GetEntity().Has<Brevane::MainMenuComponent>()) menu = node->EntityPtr();
        if (const auto* c = node->GetEntity().Get<Brevane::LevelUpScreenComponent>()) {
            levelUp = node->EntityPtr();
            view = c->LevelUpScreen.Get();
        }
    }
    ASSERT_TRUE(menu && levelUp && view);

    // 100 + 300 experience is the stage of level 2; the battle is no menu, so nothing opens yet.
    hero->SendEvent(Brevane::ChangeExperienceEvent(300));
    ASSERT_EQ(Brevane::LevelUtils::GetLevel(hero), 2);
    window.Frame(kDt);
    EXPECT_FALSE(levelUp->Has<Brevane::ActiveComponent>());

    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    ASSERT_TRUE(FramesUntil([&] { return levelUp->Has<Brevane::ActiveComponent>(); }, 30));
    for (int i = 0; i < 20; ++i) window.Frame(kDt); // the opening clip
    EXPECT_TRUE(menu->Has<Brevane::ActiveComponent>());
    Keep("level-up-over-menu");
    EXPECT_GT(PixelsOf(view->portrait.Get()->image.Get()->GetSceneObject(), "heroes-novice"), 400) << "portrait";
    EXPECT_GT(PixelsOf(view->chestUI.Get()->itemImage.Get()->GetSceneObject(), "item-chest-small"), 200) << "chest";

    ClickOn(view->closeButton.Get()->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return !levelUp->Has<Brevane::ActiveComponent>(); }, 60));
    EXPECT_TRUE(menu->Has<Brevane::ActiveComponent>());
}

} // namespace
} // namespace DesktopTest
