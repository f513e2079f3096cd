// "Main" in the window: the main menu's chests button shows the chest storage, and a click on its
// open control opens a chest the player holds into pending rewards.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/loot_container_system.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "presentation/screen_events.h"
#include "registry/nodes/items.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/rewards/chest_storage_builder.h"
#include "ui/rewards/chest_storage_screen.h"
#include "ui/screens/screen_components.h"
#include "ui/text/i18n.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// The same record path creates the chest and recognises the held stack, so the helpers below count
// just this kind of chest.
constexpr const char* CHEST = "items/chests/small";

// The helpers look the scene and the entities up afresh on every call, so a count read straight
// after a click shows what that click did.
class ChestStorageWindowTest : public ShippedBattleWindowFixture {
protected:
    // The first match under the scene's roots, or null. The test calls this while the battle is
    // still on, when the chests button itself is hidden.
    static Brevane::ChestStorageMenuButton* MenuButton() {
        for (auto* root : Platform::SceneObject::Roots())
            if (auto* b = root->GetBehaviourInChildren<Brevane::ChestStorageMenuButton>(true)) return b;
        return nullptr;
    }
    // The player's stack of the chest, or none.
    static EntityPtr HeldChest() {
        // Both conditions matter: the path picks the kind of chest, and SelfComponent marks it as
        // the player's own, a marker the pending rewards are checked not to carry.
        for (const auto& node : Ecs::NodesOf<Brevane::LootContainerSystem::ContainerNode>())
            if (node->GetEntity().Has<Brevane::SelfComponent>() && node->GetEntity().ConfigPath == CHEST)
                return node->EntityPtr();
        return nullptr;
    }
    // No stack reads as zero, so callers need not tell a missing stack from an empty one, and the
    // loop that opens every chest ends either way.
    static int64_t HeldCount() {
        const EntityPtr chest = HeldChest();
        return chest ? chest->Get<Brevane::CountComponent>()->Count : 0;
    }
    // Counts reward entities, not amounts: a single entity holding 50 gold adds one.
    static std::size_t PendingRewards() {
        return Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>().size();
    }
};

TEST_F(ChestStorageWindowTest, TheMenusChestsButtonShowsTheStorageWhoseOpenControlOpensAHeldChest) {
    auto* menuButton = MenuButton();
    ASSERT_TRUE(menuButton && menuButton->storage.Get() && menuButton->button.Get());
    auto* storage = menuButton->storage.Get();
    Platform::SceneObject* openControl = storage->openControl.Get()->GetSceneObject();
    EXPECT_FALSE(menuButton->button.Get()->ActiveInHierarchy()) << "no chests button over the battle";

    // The player is given a chest, as a hero's new level gives one.
    EntityPtr user;
    // The user is the player's thing that carries UserComponent; it serves below as the receiver
    // of the chest, and its group as the chest's owner group.
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::RewardSystem_PlayerThingNode>())
        if (node->GetEntity().Has<Brevane::UserComponent>()) user = node->EntityPtr();
    ASSERT_TRUE(user);
    const int64_t held = HeldCount();
    // The give takes effect within SendEvent: the count is checked on the next line with no frame
    // run between, so 0 held becomes 1, and 2 become 3.
    OstrumEcs::EcsConfigService::Current().CreateEntity(CHEST)->SendEvent(
        Brevane::GiveEvent(user->GetShared<Brevane::UserGroupComponent>(), user));
    ASSERT_EQ(HeldCount(), held + 1);
    // Taken after the gift, so that growth seen later comes from opening the chest and not from
    // receiving it.
    const std::size_t pending = PendingRewards();

    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    ASSERT_TRUE(FramesUntil([&] { return menuButton->button.Get()->ActiveInHierarchy(); }, 30));
    for (int i = 0; i < 5; ++i) window.Frame(kDt);
    // Reaching the menu must not show the storage by itself; otherwise the check after the click
    // would prove nothing.
    EXPECT_FALSE(openControl->ActiveInHierarchy());
    EXPECT_GT(PixelsOf(menuButton->button.Get(), "button"), 1500) << "the chests button";
    Keep("chest-storage-button");

    ClickOn(menuButton->button.Get()->Rect());
    window.Frame(kDt);
    ASSERT_TRUE(openControl->ActiveInHierarchy()) << "the click showed the storage";
    // Every press also closes the tooltip window, whose fading clip passes over the middle.
    for (int i = 0; i < 40; ++i) window.Frame(kDt);
    EXPECT_GT(PixelsOf(openControl, "button"), 1500) << "the open control is drawn";
    EXPECT_GT(PixelsOf(storage->objectToToggle.Get(), "dialog-panel"), 20000) << "the storage's panel";
    Keep("chest-storage-shown");

    ClickOn(openControl->Rect());
    // Held went up by one with the gift and comes back down by one here, so a press that opened
    // two chests or none would fail.
    EXPECT_EQ(HeldCount(), held) << "one chest opened";
    // Only growth is required, since how many entities a chest yields is not fixed here.
    ASSERT_GT(PendingRewards(), pending) << "its rewards wait as pending rewards";
    bool gold = false;
    for (const auto& node : Ecs::NodesOf<Brevane::Nodes::RewardSystem_RewardItemNode>()) {
        EXPECT_FALSE(node->GetEntity().Has<Brevane::NotShowedRewardComponent>()) << "not for the next win screen";
        EXPECT_FALSE(node->GetEntity().Has<Brevane::SelfComponent>());
        gold = gold || node->GetEntity().ConfigPath == "items/gold";
    }
    EXPECT_TRUE(gold) << "every small chest gives gold";
    // Looks for a drawn text equal to the whole localised string, so the check follows the current
    // language and a longer text that merely contains it does not count.
    const auto shows = [](const char* key) {
        const std::vector<std::string> texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), MultiLanguage::I18N::GetString(key)) != texts.end();
    };
    window.Frame(kDt);
    EXPECT_TRUE(shows("chest-storage.opened")) << "the press says what it did";
    Keep("chest-storage-opened");

    // Every chest opened: the control says there is none, and the storage says so when shown again.
    while (HeldCount() > 0) ClickOn(openControl->Rect());
    // One press more than there are chests: with nothing left to open, the control has to answer
    // with the "none" text.
    ClickOn(openControl->Rect());
    window.Frame(kDt);
    EXPECT_TRUE(shows("chest-storage.none"));
    // Closing and showing again separates the two cases: the text above answered a press, while
    // this one has to appear with no press on the open control.
    ClickOn(storage->closeButton.Get()->GetSceneObject()->Rect());
    ClickOn(menuButton->button.Get()->Rect());
    window.Frame(kDt);
    EXPECT_TRUE(shows("chest-storage.none"));
    Keep("chest-storage-none");
}

} // namespace
} // namespace DesktopTest
