// "Main" in the window: the disintegration screen opened by the main menu's control settles the
// pending rewards, plays them back, and a click on its close button asks for the menu.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "items/economy_screen_components.h"
#include "items/reward_markers.h"
#include "meta/level_components.h"
#include "presentation/screen_events.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/text/i18n.h"
#include "ui/screens/screen_components.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Inherits a SetUp that has already gone through start-up into the shipped battle and past its
// countdown. The helpers hold no state of their own and read the ECS world anew at each call.
class DisintegrationWindowTest : public ShippedBattleWindowFixture {
protected:
    // The level is written before RewardComponent is added, so whatever joins on that marker finds
    // the level in place. A config without a LevelComponent leaves `level` unused.
    static EntityPtr Reward(const std::string& path, int32_t level) {
        const EntityPtr e = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
        if (auto* l = e->Get<Brevane::LevelComponent>()) l->Level = level;
        e->Add<Brevane::RewardComponent>();
        return e;
    }
    // Goes through the active-screen nodes instead of taking the first, so it still answers
    // rightly with several screens active.
    static bool IsShown(Brevane::ScreenTypes type) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ActiveScreenNode>())
            if (node->Get<Brevane::ScreenComponent>().ScreenType == type) return true;
        return false;
    }
    // Searches the screen nodes, not the active ones as IsShown does. Null when no node's entity
    // carries the controller component.
    static Brevane::UI::DisintegrationScreenController* Screen() {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::ScreenSystem_ScreenNode>())
            if (const auto* c = node->GetEntity().Get<Brevane::DisintegrationScreenControllerComponent>())
                return c->DisintegrationScreenController.Get();
        return nullptr;
    }
};

TEST_F(DisintegrationWindowTest, TheScreenPlaysTheSettledRewardsAndItsCloseButtonAsksForTheMainMenu) {
    // The lost run ends on the lose screen's next button, then on this screen when it shows, which
    // the player closes; the menu stays, and no run starts.
    Brevane::EndBattleSystem::EndBattle(false);
    // A lost battle may lead to any of these three, so the wait takes whichever comes first. 600
    // frames of 1/64 s are about 9.4 s of game time.
    ASSERT_TRUE(FramesUntil([] {
        return IsShown(Brevane::ScreenTypes::CAMPAIGN_LOSE) || IsShown(Brevane::ScreenTypes::DISINTEGRATION) ||
               IsShown(Brevane::ScreenTypes::MAIN_MENU);
    }, 600));
    if (IsShown(Brevane::ScreenTypes::CAMPAIGN_LOSE)) {
        // ClickOn aims at where the rectangle stands at the moment of the call, so the screen gets
        // three frames first.
        for (int i = 0; i < 3; ++i) window.Frame(kDt);
        ClickOn(main.battleLose.screen->nextButton->GetSceneObject()->Rect());
    }
    if (IsShown(Brevane::ScreenTypes::DISINTEGRATION)) {
        ASSERT_TRUE(FramesUntil([] { return Screen()->IsPlaybackDone(); }, 600));
        ClickOn(Screen()->closeButton.Get()->GetSceneObject()->Rect());
    }
    ASSERT_TRUE(FramesUntil([] { return IsShown(Brevane::ScreenTypes::MAIN_MENU); }, 600));
    for (int i = 0; i < 3; ++i) window.Frame(kDt);

    // With nothing waiting the control opens nothing and says why.
    ASSERT_TRUE(main.disintegrationControl);
    // Looked up by key, so the comparison follows the language the fixture set and not a fixed
    // wording.
    const std::string nothing = MultiLanguage::I18N::GetString("disintegration.nothing");
    const auto saysNothing = [&] {
        const std::vector<std::string> texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), nothing) != texts.end();
    };
    // The word must be absent before the press; otherwise finding it afterwards would prove
    // nothing.
    EXPECT_FALSE(saysNothing());
    ClickOn(main.disintegrationControl->button.Get()->Owner().Rect());
    for (int i = 0; i < 3; ++i) window.Frame(kDt);
    EXPECT_TRUE(IsShown(Brevane::ScreenTypes::MAIN_MENU));
    EXPECT_TRUE(saysNothing()) << "the press tells that no reward waits";
    Keep("disintegration-nothing-waiting");
    // 64 * 4 frames of 1/64 s give the word four seconds to go.
    ASSERT_TRUE(FramesUntil([&] { return !saysNothing(); }, 64 * 4)) << "the word goes after a while";

    // A new weapon, a lower rarer one of its group and a lower one to crumble, and a chest.
    Reward("items/equipment/weapon/weapon-a-common", 3);
    // Rare, yet a level below the first: the kept card is expected to end with this one's border.
    Reward("items/equipment/weapon/weapon-a-rare", 2);
    Reward("items/equipment/weapon/weapon-a-common", 1);
    Reward("items/chests/small", 1);
    ASSERT_TRUE(main.disintegrationControl);
    Platform::Button* control = main.disintegrationControl->button.Get();
    ASSERT_TRUE(control && control->Owner().ActiveInHierarchy()) << "the control stands on the menu";
    ClickOn(control->Owner().Rect());
    Brevane::UI::DisintegrationScreenController* screen = Screen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(IsShown(Brevane::ScreenTypes::DISINTEGRATION));
    EXPECT_FALSE(IsShown(Brevane::ScreenTypes::MAIN_MENU));
    // ClickOn ran a single frame, so opening and settling both have to happen within it. The
    // rewards are gone before the playback ends, which therefore shows a result already reached.
    EXPECT_TRUE(Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>().empty()) << "settled as it opened";

    // Blocks are keyed by equipment slot, so the three weapons share the one under WEAPON; the
    // chest is looked for apart from them, under otherRewardTitle.
    auto* blocks = screen->disintegrationBlockContainer.Get();
    ASSERT_TRUE(blocks->HasKey(Brevane::EquipmentSlotType::WEAPON));
    Brevane::UI::DisintegrationBlockUI* block = blocks->GetItem(Brevane::EquipmentSlotType::WEAPON)->ui.Get();
    ASSERT_TRUE(block);
    Platform::SceneObject* bar = block->expBar.Get()->GetSceneObject();
    for (int i = 0; i < 3; ++i) window.Frame(kDt);
    // PixelsOf counts by closeness to the sprite's fill and gives -1 for a missing object or
    // sprite, which fails here too. The whole window has 360 * 640 = 230400 pixels.
    EXPECT_GT(PixelsOf(block->GetSceneObject(), "disintegration-block"), 20000) << "the block's panel";
    // Taken before the playback is waited for, because the later check measures growth and not a
    // fixed amount of fill.
    const int barBefore = PixelsOf(bar, "disintegration-bar-fill");
    Keep("disintegration-opened");

    ASSERT_TRUE(FramesUntil([&] { return screen->IsPlaybackDone(); }, 600));
    for (int i = 0; i < 60; ++i) window.Frame(kDt); // the last label and the rarity's flight
    EXPECT_GT(PixelsOf(bar, "disintegration-bar-fill"), barBefore + 200) << "the crumbled cards filled the bar";
    // The kept weapon stands on with its label, drawn at the rare rarity it took over.
    Brevane::UI::DisintegrationElement* kept = nullptr;
    // Cards no longer active are passed over; were several still standing, the last one would be
    // taken.
    for (const auto& [key, card] : block->disintegrationContainer.Get()->GetItems())
        if (card->GetSceneObject()->ActiveInHierarchy()) kept = card;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->borderRarity.Get()->SpriteId(), "rarity-rare");
    EXPECT_GT(PixelsOf(kept->itemImage.Get()->GetSceneObject(), "item-weapon-a"), 400) << "the kept weapon's picture";
    EXPECT_GT(PixelsOf(kept->topLabel.Get()->GetSceneObject(), "disintegration-label"), 150) << "its label";
    EXPECT_TRUE(screen->otherRewardTitle.Get()->ActiveInHierarchy()) << "the chest stands above the blocks";
    Keep("disintegration-settled");

    ClickOn(screen->closeButton.Get()->GetSceneObject()->Rect());
    EXPECT_TRUE(IsShown(Brevane::ScreenTypes::MAIN_MENU));
    EXPECT_FALSE(IsShown(Brevane::ScreenTypes::DISINTEGRATION));
    for (int i = 0; i < 3; ++i) window.Frame(kDt);
    EXPECT_FALSE(screen->objectToToggle.Get()->ActiveInHierarchy());
    // Pixels are matched by colour alone, so whatever the menu draws in the same rectangle may add
    // a few near ones; hence a small limit and not zero.
    EXPECT_LT(PixelsOf(block->GetSceneObject(), "disintegration-block"), 100) << "nothing of it is left drawn";
    Keep("disintegration-closed");
}

} // namespace
} // namespace DesktopTest
