// The disintegration screen as it opens on its change-screen request: the pending rewards are
// settled at once, then each slot's block plays back what became of them; the close goes back to
// the main menu and tells the game server the screen was seen.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/translations.h"
#include "interfaces/injection.h"
#include "items/disintegration_system.h"
#include "items/economy_components.h"
#include "items/item_types.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "presentation/screen_events.h"
#include "services/net/net_controller.h"
#include "tests/items/items_fixture.h"
#include "tests/support/loopback_peer.h"
#include "tests/support/translation_table.h"
#include "ui/items/disintegration_screen_builder.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/screens/screen_components.h"

namespace ItemsTest {
namespace {

using namespace std::chrono_literals;
using Brevane::UI::DisintegrationBlockUI;
using Brevane::UI::DisintegrationElement;

// COMMON, RARE and EPIC belong to one group and differ in rarity, which is what lets one lend its
// look to another. OTHER is worn in one case so that the EPIC has to lie in the bag, and LATE is
// the other group, expected behind "w" in the queue.
const std::string COMMON = "items/weapons/w-common", RARE = "items/weapons/w-rare", EPIC = "items/weapons/w-epic",
                  OTHER = "items/weapons/v-common", LATE = "z/z-late";
// A power of two, so adding up frames gives exact times: 64 frames are one second, and a wait of
// 80 frames is 1.25 seconds.
constexpr float kDt = 1.0f / 64.0f;

// The fixture's weapon slot item stands at level 2 with 30 of the 150 experience to its next level;
// the weapons of group "w" yield 10 (Common), 20 (Rare) or 40 (Epic) a level. The screen is built
// as "Main" builds it, beside the main menu it hands back to.
class DisintegrationScreenTest : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        // Cleared here as well as built empty, because one test calls SetUp again within its own
        // body; texts noted in the earlier round, or a view at a reused address, would otherwise
        // spoil the next list.
        launched.clear();
        seen.clear();
        // Only these two formats are given, so level texts read like "Level 2". Labels and headers
        // are compared by translation key instead, through Key.
        Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"format.level", "Level {0}"}, {"format.count", "x{0}"}}));
        weaponSlot = Own("items/slots/weapon", std::nullopt, true);
        // The armor slot is owned too, so a missing armor block means that no armor came in, not
        // that there was no slot for it.
        Own("items/slots/armor", std::nullopt, true);
        menu = Ecs::CreateEntity(std::string("MainMenuScreen"));
        auto type = std::make_shared<ScreenComponent>();
        type->ScreenType = ScreenTypes::MAIN_MENU;
        menu->AddComponent(type);
        DisintegrationScreenLayout layout;
        // These are the picture names that Shows is expected to return; a test with a new weapon
        // needs its picture added here.
        layout.itemSprites = {"w-common", "w-rare", "w-epic", "z-late", "v-common"};
        screen = BuildDisintegrationScreen(Platform::SceneObject::Create("Screens"), layout);
        Platform::Engine::StepFrames(1, kDt);
    }
    void TearDown() override {
        // Instant mode is set through a static call and would carry over into later tests, so it
        // is switched off here whether or not the test used it.
        Platform::Animator::SetInstantMode(false);
        // The global may point at a NetController that lives in the scene, so it is cleared before
        // the engine is reset.
        Injection::NET = nullptr;
        Platform::Engine::Reset();
        Translations::Reset();
        ItemsFixture::TearDown();
    }
    // The tests read the screen right after this call without stepping a frame, so they rely on
    // the event being handled before SendEvent returns.
    void Open() { Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::DISINTEGRATION)); }
    bool Shown() const { return screen.controller->objectToToggle.Get()->ActiveSelf(); }
    // Asks HasKey before GetItem, and gives null for a slot without a block, which Step and the
    // tests use to tell that no block was made.
    DisintegrationBlockUI* Block(EquipmentSlotType type = EquipmentSlotType::WEAPON) const {
        auto* blocks = screen.controller->disintegrationBlockContainer.Get();
        auto* controller = blocks->HasKey(type) ? blocks->GetItem(type) : nullptr;
        return controller ? controller->ui.Get() : nullptr;
    }
    // Gives the key, not the translated text. A missing text, missing data and missing key all
    // come out as "", so "" stands for a card without a label, while Label says "no card" for a
    // null card.
    static std::string Key(const MultiLanguage::TextState* text) {
        return text && text->TextData() ? text->TextData()->TranslationKey.value_or("") : "";
    }
    static std::string Label(const DisintegrationElement* card) { return card ? Key(card->topLabel.Get()) : "no card"; }
    // Joins picture, border and level text, for example "w-rare rarity-rare Level 2", so one
    // comparison catches a change in any of the three.
    static std::string Shows(const DisintegrationElement* card) {
        return card ? card->itemImage.Get()->SpriteId() + " " + card->borderRarity.Get()->SpriteId() + " " +
                          card->levelText.Get()->textMesh.Get()->GetText()
                    : "no card";
    }
    static std::string ExpText(const DisintegrationBlockUI* block) { return block->expText.Get()->GetText(); }
    // The bonus texts launched so far, in launch order: each frame notes the views whose text changed.
    std::vector<std::string> Bonuses(const DisintegrationBlockUI* block) {
        // The views are pooled, so counting children would miss reused ones. A view is noted when
        // its text is not empty and differs from the one last seen on it; the same yield twice in
        // a row on one view counts once unless an empty text was seen between. Tests that compare
        // this list therefore use differing yields.
        for (Platform::SceneObject* o : block->flyingTextSpawnPoint.Get()->Children())
            if (auto* view = o->GetBehaviour<FlyingAnimatedText>()) {
                const std::string text = view->textMesh.Get()->GetText();
                std::string& last = seen[o];
                if (!text.empty() && text != last) launched.push_back(text);
                last = text;
            }
        return launched;
    }
    // Steps one frame at a time and polls after each, since a bonus text that came and went
    // between two polls would be lost from the list.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Platform::Engine::StepFrames(1, kDt);
            if (DisintegrationBlockUI* block = Block()) Bonuses(block);
        }
    }
    // Frames until the predicate holds, at most the limit.
    template <class Pred>
    bool StepUntil(Pred pred, int limit = 2000) {
        // The predicate is tried before the first frame, so a condition that already holds costs
        // no time, and once more after the last, so success on the final frame counts. The default
        // limit of 2000 frames is 31.25 seconds of game time.
        for (int i = 0; i < limit && !pred(); ++i) Step();
        return pred();
    }
    bool QueueDone() {
        auto* blocks = screen.controller->disintegrationBlockContainer.Get();
        // Blocks that are not active are passed over, so a queue left in one cannot hold up the
        // wait. With no blocks at all the answer is true.
        for (const auto& [type, controller] : blocks->GetItems())
            if (controller->GetSceneObject()->ActiveSelf() && !controller->Queue().empty()) return false;
        return true;
    }
    void PlayToTheEnd() {
        // An empty queue only means that the last card has been started, hence the extra frames
        // below. A failed ASSERT leaves this helper alone; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(StepUntil([&] { return QueueDone(); }));
        Step(80); // the last clips and the bar's run
    }

    EntityPtr weaponSlot, menu;
    std::vector<std::string> launched;
    std::map<const Platform::SceneObject*, std::string> seen;
    DisintegrationScreenObjects screen;
};

TEST_F(DisintegrationScreenTest, ASimpleBlockFeedsTheBarCardByCardWhileTheLevelStays) {
    Own(COMMON, 7, true); // a better weapon is worn: every new one crumbles
    Reward(COMMON, 3);
    Reward(COMMON, 5);
    Reward(RARE, 2);
    Reward(COMMON, 6);
    Open();
    ASSERT_TRUE(Shown());
    // The slot's 130 is its total: 100 lies before level 2 and 30 counts toward the next. The
    // yields are level times rate: 3 x 10, 5 x 10, 2 x 20 and 6 x 10, together 180, so the total
    // is 310 before any frame has run.
    EXPECT_EQ(Exp(weaponSlot), 130 + 30 + 50 + 40 + 60) << "settled as the screen opened";
    EXPECT_TRUE(Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().empty());
    EXPECT_FALSE(screen.controller->otherRewardTitle.Get()->ActiveSelf());
    DisintegrationBlockUI* block = Block();
    ASSERT_TRUE(block);
    EXPECT_EQ(Block(EquipmentSlotType::ARMOR), nullptr);
    EXPECT_EQ(Key(block->headerText.Get()), "equipment.upgrade.weapon");
    // The slot item already holds everything, but the block still shows the state from before the
    // rewards, because it plays the gain back card by card.
    EXPECT_EQ(ExpText(block), "30/150");
    EXPECT_EQ(block->levelText.Get()->textMesh.Get()->GetText(), "2");
    // In queue order: by level, each card's own yield.
    EXPECT_EQ(Shows(block->Card(0)), "w-rare rarity-rare Level 2");
    EXPECT_EQ(Shows(block->Card(3)), "w-common rarity-common Level 6");

    // The bar runs from where it stands to the card's yield along its curve.
    ASSERT_TRUE(StepUntil([&] { return !Bonuses(block).empty(); }));
    EXPECT_EQ(Bonuses(block), std::vector<std::string>{"+40"});
    // 19 frames are about 0.3 seconds, partway through the first run from 30 to 30 + 40 = 70.
    // Strict bounds on both sides show that the bar moves gradually rather than jumping.
    Step(19);
    EXPECT_GT(block->CurrentExp(), 30);
    EXPECT_LT(block->CurrentExp(), 70);

    PlayToTheEnd();
    EXPECT_EQ(Bonuses(block), (std::vector<std::string>{"+40", "+30", "+50", "+60"})) << "each card's own yield";
    // Four bonuses over three views means at least one view was used twice.
    EXPECT_EQ(block->flyingTextSpawnPoint.Get()->Children().size(), 3u) << "the pool of three, reused";
    // 30 + 180 = 210, shown against the same 150 without wrapping or stopping at the end.
    EXPECT_EQ(ExpText(block), "210/150") << "the bar passes its end";
    EXPECT_EQ(block->levelText.Get()->textMesh.Get()->GetText(), "2") << "the level changes only by upgrade";
    EXPECT_TRUE(block->disintegrationContainer.Get()->GetItems().empty()) << "every card crumbled away";
}

TEST_F(DisintegrationScreenTest, AnOwnedItemsRarityFliesIntoTheItemThatReplacesIt) {
    struct Case {
        const char* what;
        bool worn;
        const char* label; // of both cards
    };
    for (const Case& c : {Case{"the owned item is worn", true, "disintegration.equipped"},
                          Case{"the owned item is in the bag", false, "disintegration.in-bag"}}) {
        SCOPED_TRACE(c.what);
        // The test framework has already run SetUp once and will run TearDown once more at the
        // end, so both must bear being called twice in a row. The fresh round keeps the first
        // case's items out of the second.
        SetUp();
        Own(EPIC, 4, c.worn);
        // Something else has to be worn for the EPIC to stay in the bag.
        if (!c.worn) Own(OTHER, 1, true);
        Reward(COMMON, 6);
        Open();
        DisintegrationBlockUI* block = Block();
        ASSERT_TRUE(block);
        DisintegrationElement* owned = block->Card(0);
        DisintegrationElement* kept = block->Card(1);
        EXPECT_EQ(Shows(owned), "w-epic rarity-epic Level 4");
        Step(2);
        EXPECT_EQ(Label(owned), c.label) << "the owned card is labelled from the start";
        EXPECT_EQ(Label(kept), "");

        // The owned card crumbles, its rarity gathers, the kept card takes its label and then,
        // as the rarity arrives, the extracted look at its own level.
        ASSERT_TRUE(StepUntil([&] { return !Bonuses(block).empty(); }));
        // 4 x 10 = 40, the Common rate; the Epic rate would have given 160.
        EXPECT_EQ(Bonuses(block), std::vector<std::string>{"+40"})
            << "taken apart as the replacement's Common record at the owned level 4, as the slot receives it";
        // Each wait goes on from the frame where the last one stopped, so their order follows the
        // playback. The check between the next two shows that the label changes in an earlier
        // frame than the picture and border.
        ASSERT_TRUE(StepUntil([&] { return block->extractAnimator.Get()->Animator()->CurrentState() == "Gather"; }));
        ASSERT_TRUE(StepUntil([&] { return Label(kept) == c.label; }));
        EXPECT_EQ(Shows(kept), "w-common rarity-common Level 6") << "not yet arrived";
        ASSERT_TRUE(StepUntil([&] { return Shows(kept) != "w-common rarity-common Level 6"; }));
        EXPECT_EQ(Shows(kept), "w-epic rarity-epic Level 6");
        PlayToTheEnd();
        EXPECT_EQ(block->disintegrationContainer.Get()->GetItems().size(), 1u) << "only the kept card stays";
        // Takes off the 100 that lies before level 2, as the fixture's total of 130 is shown as
        // 30.
        EXPECT_EQ(ExpText(block), std::to_string(Exp(weaponSlot) - 100) + "/150") << "where the slot item stands";
        TearDown();
    }
}

TEST_F(DisintegrationScreenTest, AnExtractedRarityRedrawsOnlyTheKeptCardOfItsOwnGroup) {
    Reward(COMMON, 5);
    Reward(EPIC, 2);
    Reward(LATE, 3);
    Open();
    DisintegrationBlockUI* block = Block();
    ASSERT_TRUE(block);
    // Queue: group "w" (the Epic lends its rarity to the kept Common), then group "z/z-late".
    EXPECT_EQ(Shows(block->Card(0)), "w-epic rarity-epic Level 2");
    EXPECT_EQ(Shows(block->Card(2)), "z-late rarity-common Level 3");
    PlayToTheEnd();
    // The positions still hold after the Epic at 0 has crumbled: 1 is the kept Common and 2 the
    // card of the other group.
    EXPECT_EQ(Shows(block->Card(1)), "w-epic rarity-epic Level 5");
    EXPECT_EQ(Label(block->Card(1)), "disintegration.equipped") << "new, and worn as the first of the slot";
    EXPECT_EQ(Shows(block->Card(2)), "z-late rarity-common Level 3") << "another group's card keeps its own look";
    EXPECT_EQ(Label(block->Card(2)), "disintegration.new");
    // Here the Epic is itself a reward and counts at its own rate, 2 x 40 = 80. The two kept cards
    // launch no bonus.
    EXPECT_EQ(Bonuses(block), std::vector<std::string>{"+80"});
}

TEST_F(DisintegrationScreenTest, AYieldOfZeroShowsPlusZeroAndOtherRewardsStandAboveTheBlocks) {
    Own(COMMON, 7, true);
    // Level 0 times 10 yields 0: the card still plays and launches its text, but the bar stays at
    // 30.
    Reward(COMMON, 0);
    EntityPtr chest = Reward("items/chest");
    Open();
    DisintegrationBlockUI* block = Block();
    ASSERT_TRUE(block);
    EXPECT_TRUE(screen.controller->otherRewardTitle.Get()->ActiveSelf());
    EXPECT_TRUE(screen.controller->otherRewardContainerToggler.Get()->ActiveSelf());
    EXPECT_EQ(screen.controller->otherRewardContainer.Get()->GetItems().size(), 1u);
    EXPECT_FALSE(chest->Has<RewardComponent>()) << "handed over unchanged";
    PlayToTheEnd();
    EXPECT_EQ(Bonuses(block), std::vector<std::string>{"+0"});
    EXPECT_EQ(ExpText(block), "30/150");
}

TEST_F(DisintegrationScreenTest, ABlockOfAnySizePlaysEveryCard) {
    // Keeps the clips from stretching the playback of 300 cards; TearDown switches it off again.
    Platform::Animator::SetInstantMode(true);
    Own(COMMON, 7, true);
    for (int i = 0; i < 300; ++i) Reward(COMMON, 1);
    Open();
    DisintegrationBlockUI* block = Block();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->disintegrationContainer.Get()->GetItems().size(), 300u);
    // PlayToTheEnd would stop at 2000 frames, so the wait is written out with 3000, ten frames a
    // card.
    ASSERT_TRUE(StepUntil([&] { return QueueDone(); }, 3000));
    Step(80);
    EXPECT_TRUE(block->disintegrationContainer.Get()->GetItems().empty());
    // 300 x 10 = 3000 on top of the 30 shown, and on top of the 130 in total.
    EXPECT_EQ(ExpText(block), "3030/150");
    EXPECT_EQ(Exp(weaponSlot), 3130);
}

TEST_F(DisintegrationScreenTest, WithNothingToShowTheMainMenuOpensAndTheCurrenciesAreCredited) {
    EntityPtr purse = Own("items/gold", std::nullopt, false, 100);
    Reward("items/gold", std::nullopt, 30);
    Reward("items/experience", std::nullopt, 40);
    // Moves to another screen first, so that the menu being active afterwards comes from the
    // hand-over and not from where the test began.
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::BOSS_SELECTION));
    Open();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(menu->Has<ActiveComponent>());
    EXPECT_FALSE(screen.entity->Has<ActiveComponent>());
    EXPECT_EQ(Count(purse), 130);
    // The same 40 experience goes in full to both the user and the hero; it is not split between
    // them.
    EXPECT_EQ(Exp(user), 40);
    EXPECT_EQ(Exp(hero), 40);
    EXPECT_TRUE(Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>().empty());
    EXPECT_EQ(GivenRecorder::given, 1);
}

TEST_F(DisintegrationScreenTest, TheCloseTellsAConnectedServerOnceAndReturnsToTheMainMenu) {
    // Without a connection the close only hides the screen and opens the menu.
    Reward(COMMON, 3);
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(menu->Has<ActiveComponent>());
    screen.controller->closeButton.Get()->onClick.Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(menu->Has<ActiveComponent>());
    EXPECT_FALSE(screen.entity->Has<ActiveComponent>());

    NetTest::LoopbackPeer peer;
    auto* net = Platform::SceneObject::Create("Net")->AddBehaviour<Ostrum::Net::Quarn::NetController>();
    net->Port = peer.Port();
    net->connectTimeout = 2.0f;
    bool up = false;
    // The failure callback does nothing, so a failed connection shows up as "up" staying false. No
    // frame is stepped before that check, so the success callback must have run by the time Accept
    // returns.
    net->StartNet([&] { up = true; }, [](const std::exception&) {});
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(up);
    // Set only once connected, so the first close above ran without this connection and the one
    // below has it.
    Injection::NET = net;

    Reward(COMMON, 4);
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(peer.ReadFrame(100ms), std::nullopt) << "nothing is sent while the screen shows";
    screen.controller->closeButton.Get()->onClick.Invoke();
    // Compared as raw text, so field order, spacing and the explicit null are all part of what is
    // checked.
    EXPECT_EQ(peer.ReadFrame(), R"({"MessageType":7,"Error":false,"MessageData":null})");
    EXPECT_EQ(peer.ReadFrame(200ms), std::nullopt) << "exactly one";
    EXPECT_TRUE(menu->Has<ActiveComponent>());
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace ItemsTest
