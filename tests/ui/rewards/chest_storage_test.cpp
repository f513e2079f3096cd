// The chest storage opens the chests the player holds, one a click, and nothing else.
#include <gtest/gtest.h>

#include "battle/self_component.h"
#include "items/ownership_components.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "registry/nodes/items.h"
#include "tests/items/rewards_fixture.h"
#include "ui/rewards/chest_storage_screen.h"

namespace RewardsTest {
namespace {

using Brevane::UI::ChestStorageScreen;
using Brevane::UI::ChestStorageUIElement;

// A held chest here is an entity made from a config path plus SelfComponent; a preview is the same
// kind of entity without that mark. The tests read the outcome from which entities are still
// registered and how many reward nodes exist.
class ChestStorageTest : public RewardsFixture {
protected:
    // The engine is reset first, while what the base fixture set up still stands.
    void TearDown() override {
        Platform::Engine::Reset();
        RewardsFixture::TearDown();
    }
    EntityPtr HeldChest(const char* path = "chests/chest") {
        const EntityPtr chest = configs->CreateEntity(path);
        chest->Add<SelfComponent>();
        return chest;
    }
    static std::size_t PendingRewards() { return Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().size(); }
};

// A chest card of the daily quests or a drop preview is a container too, but nobody owns it.
TEST_F(ChestStorageTest, OnlyAChestThePlayerHoldsOpensNeverAPreviewClone) {
    EXPECT_FALSE(ChestStorageScreen::OpenAnyChest()) << "no container at all";
    const EntityPtr preview = configs->CreateEntity("chests/chest");
    EXPECT_FALSE(ChestStorageScreen::OpenAnyChest()) << "only a preview";
    EXPECT_TRUE(preview->IsRegistered());
    EXPECT_EQ(PendingRewards(), 0u);

    const EntityPtr held = HeldChest();
    // One scripted value for the one chest opened: with the draw fixed, the 2 pending rewards
    // below come out the same on each run.
    Platform::Random::ScriptFloats({0.5f});
    EXPECT_TRUE(ChestStorageScreen::OpenAnyChest());
    EXPECT_FALSE(held->IsRegistered());
    EXPECT_TRUE(preview->IsRegistered());
    EXPECT_EQ(PendingRewards(), 2u);
    // The held chest was a stack of one and is used up, so what remains is the preview, which
    // again counts as nothing to open.
    EXPECT_FALSE(ChestStorageScreen::OpenAnyChest());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ChestStorageTest, AnEmptyHeldStackIsPassedOverForTheNextHeldChest) {
    const EntityPtr empty = HeldChest();
    // A count of 0 leaves the entity registered and still marked as held, so the mark alone must
    // not be enough to open it.
    empty->Get<CountComponent>()->Count = 0;
    EXPECT_FALSE(ChestStorageScreen::OpenAnyChest());
    const EntityPtr held = HeldChest("chests/empty-chest");
    Platform::Random::ScriptFloats({0.5f});
    EXPECT_TRUE(ChestStorageScreen::OpenAnyChest());
    EXPECT_FALSE(held->IsRegistered());
    EXPECT_TRUE(empty->IsRegistered());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ChestStorageTest, ShowAndHideToggleTheStorageAndItsOpenControlOpensAChestEachClick) {
    auto* root = Platform::SceneObject::Create("ChestStorage");
    auto* storage = root->AddBehaviour<ChestStorageScreen>();
    auto* content = Platform::SceneObject::Create("Content", root);
    // The content starts hidden, with the open control below it, so Show has a state to change
    // before the clicks.
    content->SetActive(false);
    storage->objectToToggle = content;
    auto* open = Platform::SceneObject::Create("Open", content);
    auto* element = open->AddBehaviour<ChestStorageUIElement>();
    element->button = open->AddBehaviour<Platform::Button>();
    storage->openControl = element;
    Platform::Engine::StepFrames(1, 1.0f / 64.0f);

    storage->Show();
    EXPECT_TRUE(content->ActiveSelf());
    Platform::Engine::StepFrames(1, 1.0f / 64.0f);
    ChestStorageUIElement* clicked = nullptr;
    element->AddOnClick([&](ChestStorageUIElement* e) { clicked = e; });
    const EntityPtr stack = HeldChest("chests/empty-chest");
    // The first click takes the stack from 2 to 1 and keeps its entity; the second takes the last
    // chest and unregisters it. The two scripted values below serve one click each.
    stack->Get<CountComponent>()->Count = 2;
    Platform::Random::ScriptFloats({0.5f, 0.5f});
    element->button->Click();
    EXPECT_EQ(clicked, element);
    EXPECT_EQ(stack->Get<CountComponent>()->Count, 1);
    element->button->Click();
    EXPECT_FALSE(stack->IsRegistered());
    storage->Hide();
    EXPECT_FALSE(content->ActiveSelf());
}

} // namespace
} // namespace RewardsTest
