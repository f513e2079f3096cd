// The slot upgrade panel as "Main" builds it: what a slot's opening lists and shows, the three
// states of the upgrade controls and the last level, an upgrade bought with gold, a card tapped to
// equip, and what closing tells the stub.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/client_equipment_api.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/upgrade_slot_screen_events.h"
#include "items/upgrade_slot_screen_system.h"
#include "items/user_components.h"
#include "meta/level_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "presentation/screen_events.h"
#include "tests/support/recording_progress_saver.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/upgrade_slot_screen.h"
#include "ui/screens/upgrade_slot_screen_builder.h"

namespace UpgradeSlotScreenTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using UI::InventoryItemUI;
using UI::UpgradeSlotScreen;

// A power of two has an exact binary form, so adding up frames brings in no rounding error.
constexpr float FRAME = 1.0f / 64.0f;

// What reaches the stub as the panel closes, after the game's handlers.
class CloseRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "UpgradeSlotScreenCloseRecorder";
    // The registry is given the recorder only as a type, so a static pointer carries the place
    // where the records go. SetUp points it at the fixture's vector and TearDown sets it back to
    // null; while it is null both handlers record nothing.
    static inline std::vector<std::string>* log = nullptr;

    void Hided(UpgradeSlotScreenHidedEvent&, OstrumEcs::EntityStubNode&) {
        if (log) log->push_back("hided");
    }
    // The pointer form of any_cast gives null instead of throwing when the data is not a string,
    // and the record then ends in "-". With screen type 1 and the id "hero" the record reads
    // "screen 1 hero".
    void Changed(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        if (!log) return;
        const std::string* hero = std::any_cast<std::string>(&e.Data);
        log->push_back("screen " + std::to_string(static_cast<int>(e.ScreenType)) + " " + (hero ? *hero : "-"));
    }
    // Both handlers share one late order value, so a record is written only once the handlers
    // ordered before it have had the event. The records stand in the order in which the two events
    // reached the stub.
    static void Bind(OstrumEcs::Binder<CloseRecorder>& b) {
        b.On<UpgradeSlotScreenHidedEvent, OstrumEcs::EntityStubNode, &CloseRecorder::Hided>(1000);
        b.On<ChangeScreenEvent, OstrumEcs::EntityStubNode, &CloseRecorder::Changed>(1000);
    }
};

// A null text, missing data and a missing key all give the empty string, so a comparison fails
// readably instead of crashing. The conditional makes a temporary optional, which the const
// reference keeps alive until the return.
std::string Key(const MultiLanguage::TextState* text) {
    const auto& data = text ? text->TextData() : std::nullopt;
    return data && data->TranslationKey ? *data->TranslationKey : std::string();
}

// The first parameter of a text state, when it is a whole number.
std::optional<int64_t> Number(const MultiLanguage::TextState* text) {
    const auto& data = text ? text->TextData() : std::nullopt;
    // Missing data, a missing list and an empty list all count as "no number", which is what the
    // last-level case expects of a label without a price.
    if (!data || !data->Parameters || data->Parameters->empty()) return std::nullopt;
    // A parameter of another kind, such as text or a float, is not converted: it counts as no
    // number.
    if (const auto* n = std::get_if<int64_t>(&data->Parameters->front())) return *n;
    return std::nullopt;
}

// Reads the text component itself, for labels filled with finished text such as "40/100" rather
// than with a key. A state that is not null must have its textMesh set.
std::string Literal(const MultiLanguage::TextState* text) { return text ? text->textMesh.Get()->GetText() : ""; }

// Active in the hierarchy means that the object and all its parents are on, so a control under a
// switched-off parent counts as not shown, whatever its own flag says.
bool Shown(const Platform::Behaviour* b) { return b && b->GetSceneObject()->ActiveInHierarchy(); }

// The keys of the rows a text list shows, in order.
std::vector<std::string> RowKeys(const MultiLanguage::TextStateContainer* list) {
    std::vector<std::string> out;
    // Rows that are switched off are passed over, so a spare row kept in the list would not count.
    for (Platform::SceneObject* child : list->container.Get()->Children())
        if (child->ActiveSelf()) out.push_back(Key(child->GetBehaviour<MultiLanguage::TextState>()));
    return out;
}

// The game's registry over tests/config-fixtures/items/slot-screen/ with the local equipment
// service and the saver stand-in, the player with 1000 gold and its weapon slot item at level 1,
// a hero of two weapon slots, and the panel as "Main" builds it.
class UpgradeSlotPanel : public ::testing::Test {
protected:
    // The services are injected before the registry starts, the registry runs before the configs
    // are loaded, and the entities come after both, since their give and equip events need running
    // systems. The panel is built last, over a finished player.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        // Instant mode is process-wide, so TearDown switches it off again for the tests that
        // follow.
        Platform::Animator::SetInstantMode(true);
        Injection::EQUIPMENT_API = std::make_shared<ClientEquipmentApi>();
        saver = std::make_shared<TestSupport::RecordingProgressSaver>();
        Injection::PROGRESS_SAVER = saver;
        TestSupport::StartGameRegistry<CloseRecorder>();
        CloseRecorder::log = &closing;
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "items" / "slot-screen");
        // The sink captures the fixture, so it must be removed before the fixture goes. Only
        // errors are kept, and whatever loading the configs logs comes before the sink and is not
        // counted.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        user = configs->CreateEntity("user");
        user->Add<SelfComponent>();
        hero = configs->CreateEntity("hero");
        hero->Add<SelfComponent>();
        gold = configs->CreateEntity("gold");
        // Gold and the slot item join the user's group, while Own puts wearable items into the
        // hero's unit group.
        gold->SendEvent(GiveEvent(user->GetShared<UserGroupComponent>(), user));
        gold->Get<CountComponent>()->Count = 1000;
        slot = configs->CreateEntity("slots/weapon");
        slot->SendEvent(GiveEvent(user->GetShared<UserGroupComponent>(), user));
        // No slot number is asked for here, unlike in Own, which names one.
        slot->SendEvent(EquipEvent(user->GetShared<UserGroupComponent>(), std::nullopt));
        {
            // The inner block ends the scene build before the first frame is stepped.
            Platform::ScopedSceneBuild build;
            panel = BuildUpgradeSlotScreen(Platform::SceneObject::Create("Screens"), {});
        }
        Platform::Engine::StepFrames(1, FRAME); // the panel starts
    }
    // The recorder's pointer and the log sink both lead into this fixture, so they are cut first,
    // before the shared state is reset.
    void TearDown() override {
        CloseRecorder::log = nullptr;
        Platform::Log::Reset();
        Platform::Animator::SetInstantMode(false);
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    // An item of the record in the hero's group, worn at the slot number when one is given.
    EntityPtr Own(const std::string& path, std::optional<int32_t> wornAt = std::nullopt) {
        EntityPtr item = configs->CreateEntity(path);
        const auto group = hero->GetShared<UnitGroupComponent>();
        item->SendEvent(GiveEvent(group, hero));
        if (wornAt) {
            // The request is a named variable because its outcome is written back into it:
            // IsSuccessful is read after sending.
            EquipEvent request(group, *wornAt);
            item->SendEvent(request);
            // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot
            // stand in a function that has to return one.
            EXPECT_TRUE(request.IsSuccessful) << path;
            EXPECT_EQ(item->Get<EquippedComponent>()->Slot.SlotNumber, *wornAt) << path;
        }
        return item;
    }
    // The hero is passed by its id, and the same string comes back with the screen change when the
    // panel closes.
    void Open(int32_t number = 0, EquipmentSlotType type = EquipmentSlotType::WEAPON) {
        Ecs::STUB()->SendEvent(ShowUpgradeSlotScreenEvent(Slot{type, number}, "hero"));
    }
    // Writes the fields directly and sends no event, so the tests call it before Open, which makes
    // the panel read them. Leaving out the level sets it back to 1, even after a case at another
    // level.
    void SetSlot(int64_t experience, int64_t goldCount, int32_t level = 1) {
        slot->Get<ExperienceComponent>()->Experience = experience;
        slot->Get<LevelComponent>()->Level = level;
        gold->Get<CountComponent>()->Count = goldCount;
    }

    // Usable once SetUp has built the panel. The method is const for the fixture only; the screen
    // it returns can still be changed.
    UpgradeSlotScreen& View() const { return *panel.screen; }
    // The entity ids of the listed cards.
    std::set<uint64_t> Listed() const {
        // A card that stays in the inventory but is hidden is left out, so the set holds what the
        // player can see.
        std::set<uint64_t> out;
        for (const auto& [id, card] : View().inventory->GetItems())
            if (Shown(card)) out.insert(id);
        return out;
    }
    // The lookup needs only the id, so it still finds the card of a removed entity as long as the
    // test holds the pointer.
    InventoryItemUI* CardOf(const EntityPtr& item) const { return View().inventory->GetItem(item->Id()); }
    std::string SelectedIcon() const { return View().selectedItem->itemImage->SpriteId(); }
    std::string UpgradeLabel() const { return Key(View().upgradeButton->ButtonText()); }

    std::shared_ptr<TestSupport::RecordingProgressSaver> saver;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user, hero, gold, slot;
    UpgradeSlotScreenObjects panel;
    // Filled through CloseRecorder::log while the panel closes.
    std::vector<std::string> closing;
    std::vector<std::string> errors;
};

// Four items cover the cases of the list: worn in the slot that is opened, worn in the other
// weapon slot, free, and of another type. Only the first and the third may be listed for slot 0.
TEST_F(UpgradeSlotPanel, WeaponSlot0ListsFreeWeaponsAndThoseWornAt0AndShowsTheWornOneSelected) {
    const EntityPtr worn = Own("equipment/sword-a", 0);
    const EntityPtr atOne = Own("equipment/sword-b", 1);
    const EntityPtr spare = Own("equipment/sword-c");
    const EntityPtr shield = Own("equipment/shield");
    // Both listed swords get the mark, so the test can tell being shown as the selected item,
    // which removes it, from merely standing in the list, which does not.
    worn->Add<NewMarkComponent>();
    spare->Add<NewMarkComponent>();
    EXPECT_FALSE(panel.screen->objectToToggle->ActiveSelf()) << "hidden until a slot is tapped";

    Open(0);
    EXPECT_TRUE(panel.screen->objectToToggle->ActiveSelf());
    EXPECT_EQ(Listed(), (std::set<uint64_t>{worn->Id(), spare->Id()})) << "not the weapon at slot 1, not the shield";
    // The message is held as a scene object while Shown takes a behaviour, so the check goes
    // through its text.
    EXPECT_FALSE(Shown(View().emptyInventoryMessage.Get()->GetBehaviour<MultiLanguage::TextState>()));
    EXPECT_EQ(Key(View().slotHeader.Get()), "equipment.upgrade.weapon");
    EXPECT_EQ(View().slotType->SpriteId(), "upgrade-slot-type-weapon");
    // The worn sword is the selected card and the item shown; selecting it equips nothing new.
    EXPECT_EQ(View().inventory->LastSelectedItem(), CardOf(worn));
    EXPECT_EQ(SelectedIcon(), "item-weapon-a");
    EXPECT_EQ(Key(View().selectedItemName.Get()), "equipment.sword-a.name");
    EXPECT_EQ(Key(View().selectedItemDescription.Get()), "equipment.sword-a.narrative");
    EXPECT_EQ(RowKeys(View().selectedItemBonusDescription.Get()), std::vector<std::string>{"equipment.sword-a.bonus"});
    EXPECT_EQ(worn->Get<EquippedComponent>()->Slot.SlotNumber, 0);
    EXPECT_FALSE(spare->Has<EquippedComponent>());
    EXPECT_FALSE(worn->Has<NewMarkComponent>()) << "seen in its slot";
    EXPECT_TRUE(spare->Has<NewMarkComponent>()) << "only listed";
    // Only a lower bound: how many saves an opening makes is left open here, and the tap test
    // counts its one save from a reading of its own.
    EXPECT_GE(saver->ItemsWithNewMarkSaves(), 1);
    EXPECT_TRUE(CardOf(spare)->GetSceneObject()->ActiveSelf());

    // The other weapon slot lists its own weapon with the free one.
    Open(1);
    // The panel is reopened for slot 1 without being closed, so the first list has to be replaced
    // and not added to.
    EXPECT_EQ(Listed(), (std::set<uint64_t>{atOne->Id(), spare->Id()}));
    EXPECT_EQ(View().inventory->LastSelectedItem(), CardOf(atOne));
    EXPECT_EQ(SelectedIcon(), "item-weapon-b");
    // The macro evaluates the streamed part only when the check fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Opens the slot twice, first with no items at all and then with a free sword but nothing worn.
// The list and its message change in between while the placeholder stays.
TEST_F(UpgradeSlotPanel, AnEmptySlotShowsItsPlaceholderAndSelectsNoCard) {
    Open(0);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(View().emptyInventoryMessage->ActiveSelf()) << "nothing fits the slot";
    EXPECT_EQ(SelectedIcon(), "upgrade-slot-empty-weapon") << "the picture of the id empty-weapon";
    EXPECT_EQ(View().selectedItem->levelText->GetSceneObject()->ActiveSelf(), false) << "level 0 shows none";
    EXPECT_EQ(Key(View().selectedItemName.Get()), "equipment.upgrade.empty-name");
    EXPECT_EQ(Key(View().selectedItemDescription.Get()), "equipment.upgrade.empty-description");
    EXPECT_EQ(RowKeys(View().selectedItemBonusDescription.Get()),
              std::vector<std::string>{"equipment.upgrade.empty-bonus"});
    // The data is checked at its source as well, because a level of 0 leaves nothing on the panel
    // to read.
    const SelectedInventoryItemData empty = UpgradeSlotScreenSystem::EmptySlotData(EquipmentSlotType::WEAPON);
    EXPECT_EQ(empty.SpriteId, "empty-weapon");
    EXPECT_EQ(empty.Rarity, Rarity::None);
    EXPECT_EQ(empty.Level, 0);

    const EntityPtr spare = Own("equipment/sword-c");
    Open(0);
    EXPECT_EQ(Listed(), std::set<uint64_t>{spare->Id()});
    EXPECT_FALSE(View().emptyInventoryMessage->ActiveSelf());
    // One free weapon fits, yet no card is selected: the selection stands for what is worn, not
    // for what could be.
    EXPECT_EQ(View().inventory->LastSelectedItem(), nullptr);
    EXPECT_FALSE(spare->Has<EquippedComponent>()) << "opening equips nothing";
    EXPECT_EQ(SelectedIcon(), "upgrade-slot-empty-weapon");
}

// Stages 0, 100, 250, 500 and prices 50, 80: level 1 shows its experience out of 100 at price 80.
TEST_F(UpgradeSlotPanel, ExactlyOneControlOffersItselfAndTheLastLevelOffersNone) {
    // The inputs come first, then what the panel must show. Experience counts from the start of
    // the level's stage: 175 at level 2 is 175 - 100 = 75 of 250 - 100 = 150, a fill of 0.5. At
    // level 3, 600 - 250 = 350 is held to the width of the stage, 500 - 250 = 250.
    struct Case {
        const char* what;
        int32_t level;
        int64_t experience, gold;
        bool noExp, upgradable, buyGold;
        const char* label;
        // Empty where the label carries no number, as at the last level.
        std::optional<int64_t> price;
        const char* expText;
        float fill;
    };
    // Level 1 pays Prices[1], which is 80, and level 2 pays the last entry again. The label
    // follows the gold while the controls follow the experience first: at level 2 with 0 gold the
    // label says buy-gold, yet the button for it stays hidden because experience is short.
    const std::vector<Case> cases{
        {"experience 40 of 100", 1, 40, 1000, true, false, false, "equipment.upgrade.price-format", 80, "40/100", 0.4f},
        {"ready, gold below the price", 1, 100, 79, false, false, true, "equipment.upgrade.buy-gold", 80, "100/100", 1},
        {"ready, gold equal to the price", 1, 100, 80, false, true, false, "equipment.upgrade.price-format", 80,
         "100/100", 1},
        {"level 2 counts from its stage start", 2, 175, 0, true, false, false, "equipment.upgrade.buy-gold", 80,
         "75/150", 0.5f},
        {"the last level the stages describe", 3, 600, 1000, false, false, false, "equipment.upgrade.max-level",
         std::nullopt, "250/250", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlot(c.experience, c.gold, c.level);
        // Each case reopens the same panel without closing it, so an opening must overwrite
        // whatever the one before has shown.
        Open(0);
        EXPECT_EQ(Shown(View().fakeNoExpUpgradeButton.Get()), c.noExp);
        EXPECT_TRUE(Shown(View().upgradeButton.Get())) << "the upgrade button always stands";
        EXPECT_EQ(View().upgradeButton->interactable, c.upgradable);
        EXPECT_EQ(View().upgradeButtonImage->SpriteId(), c.upgradable ? "upgrade-slot-button" : "upgrade-slot-button-locked");
        EXPECT_EQ(Shown(View().buyGoldButton.Get()), c.buyGold);
        EXPECT_EQ(UpgradeLabel(), c.label);
        // Both buttons carry the same label, whichever of them is visible.
        EXPECT_EQ(Key(View().buyGoldButton->ButtonText()), c.label);
        EXPECT_EQ(Number(View().upgradeButton->ButtonText()), c.price);
        EXPECT_EQ(Literal(View().slotExpText.Get()), c.expText);
        EXPECT_EQ(Literal(View().slotLevelText.Get()), std::to_string(c.level));
        // The cast is unchecked: expBar must hold a FillDurationUI, the type whose image gives the
        // fill.
        const auto* bar = static_cast<FillDurationUI*>(View().expBar.Get());
        EXPECT_FLOAT_EQ(bar->durationImage->FillAmount(), c.fill);
        EXPECT_EQ(RowKeys(View().slotLevelUpDescription.Get()), std::vector<std::string>{"slots.weapon.level-up"});
    }
    // Short of experience, the tap lands on the no-experience button, which shakes the controls.
    SetSlot(40, 1000);
    Open(0);
    View().fakeNoExpUpgradeButton->Click();
    EXPECT_TRUE(View().noExpAnimator->IsTriggerSet(UpgradeSlotScreen::NO_EXP));
    // The slot's owner has 1000 gold here, so it is only the missing experience that keeps the
    // level at 1.
    EXPECT_EQ(slot->Get<LevelComponent>()->Level, 1);
    // The buy-gold button sells nothing: a tap changes nothing.
    SetSlot(100, 10);
    Open(0);
    // Experience is full at 100 and 10 gold is below the price of 80, the state in which this
    // button is shown.
    View().buyGoldButton->Click();
    EXPECT_EQ(slot->Get<LevelComponent>()->Level, 1);
    EXPECT_EQ(gold->Get<CountComponent>()->Count, 10);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UpgradeSlotPanel, AnUpgradeShowsTheNextLevelFromItsStageAtTheNextPriceBeforeTheSavingHearsOfIt) {
    std::vector<std::string> saving;
    // Subscribed after the panel's system, as the saving is at the end of start-up.
    Injection::EQUIPMENT_API->OnSlotUpgradedCallback.AddListener([&](EquipmentSlotType) {
        // Each entry records the level, the displayed text and the gold as they stand while the
        // callback runs. Values read after the click could not show whether the panel was updated
        // before this later listener.
        saving.push_back("level " + std::to_string(slot->Get<LevelComponent>()->Level) + ", shown " +
                         Literal(View().slotLevelText.Get()) + ", gold " +
                         std::to_string(gold->Get<CountComponent>()->Count));
    });
    // Both are exactly enough, 100 experience for the stage and 80 gold for the price, so equality
    // must suffice.
    SetSlot(100, 80);
    Open(0);
    View().upgradeButton->Click();
    EXPECT_EQ(slot->Get<LevelComponent>()->Level, 2);
    EXPECT_EQ(gold->Get<CountComponent>()->Count, 0);
    EXPECT_EQ(slot->Get<ExperienceComponent>()->Experience, 100) << "experience is never spent";
    EXPECT_EQ(Literal(View().slotLevelText.Get()), "2");
    // The stage start of 100 is taken off the unchanged 100, which leaves 0, and the next stage is
    // 250 - 100 = 150 wide.
    EXPECT_EQ(Literal(View().slotExpText.Get()), "0/150");
    EXPECT_EQ(Number(View().upgradeButton->ButtonText()), 80) << "the last price again";
    EXPECT_FALSE(View().upgradeButton->interactable);
    // With 0 of 150 experience it is this control that appears, although the gold is used up too.
    EXPECT_TRUE(Shown(View().fakeNoExpUpgradeButton.Get()));
    EXPECT_EQ(saving, std::vector<std::string>{"level 2, shown 2, gold 0"});
    // Not interactable now: another tap buys nothing.
    View().upgradeButton->Click();
    EXPECT_EQ(slot->Get<LevelComponent>()->Level, 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UpgradeSlotPanel, ATappedCardEquipsItsItemInTheSlotAndTheShownItemFollows) {
    const EntityPtr worn = Own("equipment/sword-a", 0);
    Own("equipment/sword-b", 1); // both weapon slots are taken
    const EntityPtr spare = Own("equipment/sword-c");
    spare->Add<NewMarkComponent>();
    Open(0);
    // Read after the opening, which may itself save marks, so that only the save caused by the tap
    // is counted below.
    const int saves = saver->ItemsWithNewMarkSaves();

    CardOf(spare)->OnPointerClick({});
    // Fatal, because the next line reads the component through the pointer.
    ASSERT_TRUE(spare->Has<EquippedComponent>());
    EXPECT_EQ(spare->Get<EquippedComponent>()->Slot, (Slot{EquipmentSlotType::WEAPON, 0}));
    EXPECT_FALSE(worn->Has<EquippedComponent>()) << "it gave its slot up";
    EXPECT_FALSE(spare->Has<NewMarkComponent>());
    EXPECT_EQ(saver->ItemsWithNewMarkSaves(), saves + 1);
    EXPECT_EQ(View().inventory->LastSelectedItem(), CardOf(spare));
    // Sword-c has the same picture as sword-a, so the icon alone would not prove the change; the
    // name does.
    EXPECT_EQ(SelectedIcon(), "item-weapon-a");
    EXPECT_EQ(Key(View().selectedItemName.Get()), "equipment.sword-c.name");

    // The same card again: it is worn already, so nothing changes.
    CardOf(spare)->OnPointerClick({});
    EXPECT_EQ(spare->Get<EquippedComponent>()->Slot, (Slot{EquipmentSlotType::WEAPON, 0}));
    EXPECT_EQ(Key(View().selectedItemName.Get()), "equipment.sword-c.name");
    // A card whose item is gone meanwhile is refused with a logged error.
    const EntityPtr gone = worn;
    // The pointer keeps the id readable after the removal, and the panel is not reopened, so the
    // card still stands and can be tapped.
    Ecs::RemoveEntity(gone);
    CardOf(gone)->OnPointerClick({});
    // Exactly one, which also shows that the two taps before it logged nothing.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(spare->Get<EquippedComponent>()->Slot.SlotNumber, 0);
}

TEST_F(UpgradeSlotPanel, ClosingTellsTheStubBeforeTheEquipmentScreenOfTheHeroReturns) {
    Own("equipment/sword-a", 0);
    Open(0);
    // Without a selection beforehand, the null check after closing would prove nothing.
    ASSERT_NE(View().inventory->LastSelectedItem(), nullptr);
    View().backButton->Click();
    EXPECT_FALSE(View().objectToToggle->ActiveSelf());
    EXPECT_EQ(View().inventory->LastSelectedItem(), nullptr);
    // The whole sequence is compared: one hide, then one screen change. The 1 is the number of the
    // screen type and "hero" the id that Open gave.
    EXPECT_EQ(closing, (std::vector<std::string>{"hided", "screen 1 hero"}));
}

TEST_F(UpgradeSlotPanel, BadSlotDataIsLoggedAndShownAsNothingToBuy) {
    struct Case {
        const char* what;
        int32_t level;
        std::vector<int64_t> stages, prices;
    };
    // Four stages describe levels 1 to 3, as each level needs a start and an end, so 9 and 0 both
    // fall outside. The last two cases empty one list each at an ordinary level 1.
    const std::vector<Case> cases{
        {"a level beyond the stages", 9, {0, 100, 250, 500}, {50, 80}},
        {"a level below 1", 0, {0, 100, 250, 500}, {50, 80}},
        {"no stages", 1, {}, {50}},
        {"no prices", 1, {0, 100, 250}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own errors only; without this the second would already find two.
        errors.clear();
        // Experience and gold are ample, so that a shortage of either cannot be the reason why the
        // buttons are off.
        SetSlot(1000, 1000, c.level);
        slot->Get<ExperienceStagesComponent>()->Stages = c.stages;
        slot->Get<LevelUpPriceComponent>()->Prices = c.prices;
        Open(0);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_FALSE(View().upgradeButton->interactable);
        EXPECT_FALSE(Shown(View().buyGoldButton.Get()));
        EXPECT_FALSE(Shown(View().fakeNoExpUpgradeButton.Get()));
        // Bad data falls back to the label of the last level, the one that offers no purchase.
        EXPECT_EQ(UpgradeLabel(), "equipment.upgrade.max-level");
    }
    // Without a slot item of the type the panel still opens, its upgrade block untouched.
    errors.clear();
    // Done last, since SetSlot and the cases above need the slot entity.
    Ecs::RemoveEntity(slot);
    Open(0);
    EXPECT_TRUE(View().objectToToggle->ActiveSelf());
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace UpgradeSlotScreenTest
