/*
 * Runs the slot upgrade panel: it shows the data its callers hand over and turns taps into calls
 * on the equipment service or into screen events. Set stores the slot type and the hero, and the
 * upgrade, equip and close actions read them later, so Set has to come before those. WireIfNeed
 * connects the widgets once, from Set, Show, Select or Start, whichever comes first. The panel
 * works out no new levels or prices itself; fresh numbers appear when UpdateUpgradability is
 * called again.
 */
#include "ui/screens/upgrade_slot_screen.h"

#include <any>

#include <boost/describe/enum_to_string.hpp>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "items/item_types.h"
#include "items/reward_markers.h"
#include "items/upgrade_slot_screen_events.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "presentation/screen_types.h"

namespace Brevane::UI {

using MultiLanguage::TextStateData;

namespace {

// Clearing first makes the new rows replace the old ones rather than follow them.
void Fill(MultiLanguage::TextStateContainer* list, const std::vector<TextStateData>& rows) {
    if (!list) return;
    list->InitIfNeed();
    list->Clear();
    list->AddItems(rows);
}

void SetActive(Platform::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Switches the object that carries the widget, so everything on that object goes with it; an unset
// widget is skipped.
template <class B>
void SetActive(B* behaviour, bool active) {
    if (behaviour) behaviour->GetSceneObject()->SetActive(active);
}

} // namespace

const std::map<EquipmentSlotType, std::string>& UpgradeSlotScreen::Headers() {
    static const std::map<EquipmentSlotType, std::string> headers = {
        {EquipmentSlotType::ARMOR, "equipment.upgrade.armor"},   {EquipmentSlotType::WEAPON, "equipment.upgrade.weapon"},
        {EquipmentSlotType::ACCESSORY, "equipment.upgrade.ring"}, {EquipmentSlotType::PET, "equipment.upgrade.pet"},
        {EquipmentSlotType::MACHINE, "equipment.upgrade.banner"},
    };
    return headers;
}

void UpgradeSlotScreen::Set(EquipmentSlotType slotTypeValue, const std::string& hero, const InventoryCardsData& cards) {
    // The inventory list must be ready and connected before it receives cards below.
    WireIfNeed();
    *selectedSlotType_ = slotTypeValue;
    *selectedHero_ = hero;
    if (auto* header = slotHeader.Get()) {
        const auto it = Headers().find(slotTypeValue);
        if (it != Headers().end()) header->SetTextKey(it->second);
        else {
            Platform::Log::Error(std::string("The slot upgrade panel has no header for slot type ") +
                                 boost::describe::enum_to_string(slotTypeValue, "unknown"));
            header->SetText("");
        }
    }
    if (auto* image = slotType.Get(); image && slotTypeSpriteMap) image->sprite = slotTypeSpriteMap->Get(slotTypeValue);
    if (auto* list = inventory.Get()) list->SetItems(cards);
    SetActive(emptyInventoryMessage.Get(), cards.Empty());
}

void UpgradeSlotScreen::SetSelectedItem(const SelectedInventoryItemData& data) {
    if (auto* card = selectedItem.Get()) card->Set(data.SpriteId, data.Rarity, false, data.Level, 0);
    Fill(selectedItemBonusDescription.Get(), data.BonusDescription);
    if (auto* name = selectedItemName.Get()) name->SetTextKey(data.NameKey);
    if (auto* narrative = selectedItemDescription.Get()) narrative->SetTextKey(data.NarrativeDescription);
    RebuildLayout();
}

// Four cases follow from level, experience and gold. At 30 of 50 the cover button is on and the
// upgrade button is locked. At 50 of 50 the upgrade button opens if there is enough gold, and the
// buy-gold button appears if not. At the last level all of these are off and the label tells of
// the maximum.
void UpgradeSlotScreen::UpdateUpgradability(const UpgradeBlockData& block) {
    const bool ready = !block.IsLastLevel && block.Exp >= block.ExpToLevel;
    const TextStateData price{block.IsLastLevel ? MAX_LEVEL : block.HasEnoughGold ? UPGRADE_PRICE_FORMAT : NO_GOLD_FORMAT,
                              block.IsLastLevel ? std::nullopt
                                                : std::optional<std::vector<MultiLanguage::TextParameter>>{{block.Price}}};
    Fill(slotLevelUpDescription.Get(), block.LevelUpTextData);
    if (auto* text = slotExpText.Get())
        text->SetText(MultiLanguage::FormatComposite(EXP_FORMAT, {std::to_string(block.Exp), std::to_string(block.ExpToLevel)}));
    if (auto* text = slotLevelText.Get()) text->SetText(std::to_string(block.Level));
    SetActive(fakeNoExpUpgradeButton.Get(), !block.IsLastLevel && block.Exp < block.ExpToLevel);
    const bool upgradable = ready && block.HasEnoughGold;
    if (auto* button = upgradeButton.Get()) button->interactable = upgradable;
    if (auto* image = upgradeButtonImage.Get()) {
        const Platform::SpritePtr& look = upgradable ? upgradeReadySprite : upgradeLockedSprite;
        // Without a sprite for the state the button keeps its present look.
        if (look) image->sprite = look;
    }
    SetActive(buyGoldButton.Get(), ready && !block.HasEnoughGold);
    // The last level's bar is full whatever its numbers say.
    if (auto* bar = expBar.Get()) {
        if (block.IsLastLevel || block.ExpToLevel <= 0) bar->Set(1.0f, 1.0f);
        else bar->Set(static_cast<float>(block.ExpToLevel), static_cast<float>(block.Exp));
    }
    // Both buttons get the same text, so whichever is visible shows the right one.
    for (UsefullButton* button : {upgradeButton.Get(), buyGoldButton.Get()})
        if (MultiLanguage::TextState* label = button ? button->ButtonText() : nullptr) label->SetTextKey(price);
}

void UpgradeSlotScreen::Show() {
    WireIfNeed();
    SetActive(objectToToggle.Get(), true);
    RebuildLayout();
}

void UpgradeSlotScreen::Hide() {
    // The selection is dropped while the panel is still on, so no card stays selected for the next
    // opening.
    if (auto* list = inventory.Get(); list && list->LastSelectedItem()) list->FullDeselect();
    SetActive(objectToToggle.Get(), false);
    const OstrumEcs::EntityPtr& stub = OstrumEcs::Ecs::STUB();
    if (!stub) {
        Platform::Log::Error("The slot upgrade panel closed without a stub entity to tell");
        return;
    }
    stub->SendEvent(UpgradeSlotScreenHidedEvent{});
    // The hero travels as a std::string inside std::any, so the receiver has to ask for exactly
    // that type.
    stub->SendEvent(ChangeScreenEvent(ScreenTypes::EQUIP, std::any(*selectedHero_)));
}

void UpgradeSlotScreen::Select(uint64_t entityId) {
    WireIfNeed();
    if (auto* list = inventory.Get()) list->TryToSelectByKey(entityId);
}

void UpgradeSlotScreen::UpgradeSlot() {
    if (!*selectedSlotType_) {
        Platform::Log::Error("The slot upgrade panel's upgrade was pressed before the panel was opened");
        return;
    }
    if (!Injection::EQUIPMENT_API) {
        Platform::Log::Error("No equipment service is set: the slot is not upgraded");
        return;
    }
    // The first star reads the runtime state, the second the optional, which the check above has
    // proved to be set.
    Injection::EQUIPMENT_API->UpgradeSlot(**selectedSlotType_);
}

void UpgradeSlotScreen::EquipItemIfNeed(InventoryItemUI* card) {
    RewardUISelector* list = inventory.Get();
    if (!card || !list) return;
    card->SetBadge(false);
    OstrumEcs::EntityPtr item;
    // The selector pairs entity ids with card views, so the item is found by searching for the
    // tapped view. Without a match item stays null.
    for (const auto& [id, view] : list->GetItems())
        if (view == card) item = OstrumEcs::Ecs::FindEntity(id);
    if (!item) {
        Platform::Log::Error("The slot upgrade panel: the tapped card's item is gone");
        return;
    }
    item->RemoveIfPresent<NewMarkComponent>();
    // Saved after the mark is removed, otherwise the item would still carry it at the time of
    // saving.
    if (Injection::PROGRESS_SAVER) Injection::PROGRESS_SAVER->SaveItemsWithNewMark();
    if (!Injection::EQUIPMENT_API) {
        Platform::Log::Error("No equipment service is set: " + item->ToString() + " is not equipped");
        return;
    }
    Injection::EQUIPMENT_API->EquipItem(item->ConfigPath.value_or(""), *selectedHero_);
}

void UpgradeSlotScreen::RebuildLayout() {
    if (auto* layout = selectedItemContent.Get()) layout->Rebuild();
}

void UpgradeSlotScreen::Start() { WireIfNeed(); }

void UpgradeSlotScreen::WireIfNeed() {
    // A second pass would add the listeners again, and one tap would then equip or upgrade twice.
    if (*wired_) return;
    *wired_ = true;
    if (auto* list = inventory.Get()) {
        list->InitIfNeed();
        list->OnSelect.AddListener([this](InventoryItemUI* card) { EquipItemIfNeed(card); });
        // A tap on the card already selected equips its item as well, through the same steps as a
        // first tap.
        list->OnSelectSame.AddListener([this](InventoryItemUI* card) { EquipItemIfNeed(card); });
    }
    if (auto* button = backButton.Get()) button->onClick.AddListener([this] { Hide(); });
    if (auto* button = upgradeButton.Get()) button->onClick.AddListener([this] { UpgradeSlot(); });
    if (auto* button = fakeNoExpUpgradeButton.Get())
        button->onClick.AddListener([this] {
            // The trigger name has to match the state the builder sets up for the shake.
            if (auto* animator = noExpAnimator.Get()) animator->SetTrigger(NO_EXP);
        });
    // The buy-gold button leads nowhere from here: the game sells no gold.
}

} // namespace Brevane::UI
