/*
 * Draws one hero's data on the hero screen and turns the player's taps into events and purchase
 * calls. Start wires the buttons once, Fill redraws the screen and remembers which hero it shows,
 * and the tap handlers read that memory when they run, so selecting, buying and opening a slot
 * concern the hero last filled in. Scene references are tested before use, so a part that is not
 * wired is skipped. The purchase callback holds a pointer to this object and is taken off in
 * OnDestroy.
 */
#include "ui/equipment/equipment_screen_controller.h"

#include "interfaces/api/game_apis.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "items/equipment_screen_events.h"
#include "items/equipment_screen_system.h"
#include "items/item_types.h"
#include "presentation/number_formatter.h"
#include "presentation/text_state.h"

namespace Brevane::UI {

void EquipmentScreenController::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void EquipmentScreenController::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void EquipmentScreenController::Fill(const EquipmentScreenData& data) {
    EquipmentSlotSelector* selector = slotSelector.Get();
    // Registers the scene's slot views on the first fill, so that the loop over GetItems below has
    // views to go through.
    if (selector) selector->Prepare();
    *shownHero_ = EquipmentShownHero{data.HeroPath, data.Order};

    if (auto* text = levelText.Get()) text->SetText(std::to_string(data.Level));
    if (auto* image = portrait.Get()) image->Set(data.SpriteId);
    if (auto* button = leftArrow.Get()) button->interactable = !data.IsFirstHero;
    if (auto* button = rightArrow.Get()) button->interactable = !data.IsLastHero;
    if (auto* text = heroDescriptionText.Get()) text->SetTextKey(data.Description);

    if (selector) {
        // The old tap handler goes before the new one is added; otherwise three fills would leave
        // three handlers and one tap would act three times.
        selector->OnClick.RemoveListener(*slotTapToken_);
        if (data.IsSelectable)
            *slotTapToken_ = selector->OnClick.AddListener([this](EquipmentSlot* slot) { OpenSlot(slot); });
        else
            *slotTapToken_ = selector->OnClick.AddListener([this](EquipmentSlot*) {
                if (auto* a = animator.Get()) a->SetTrigger(BUY_BUTTON_TRIGGER);
            });
    }

    // IsSelectable decides which of the select and buy buttons is shown, never both. A hero
    // already selected keeps a visible select button that cannot be pressed.
    if (auto* button = selectButton.Get()) {
        button->GetSceneObject()->SetActive(data.IsSelectable);
        button->interactable = !data.IsSelected;
    }
    if (auto* text = selectButtonText.Get())
        text->SetTextKey(data.IsSelected ? heroSelectedText : selectHeroText);
    if (auto* button = buyButton.Get()) {
        button->GetSceneObject()->SetActive(!data.IsSelectable);
        button->interactable = data.IsAffordable;
    }
    if (auto* text = buyButtonText.Get()) {
        // Only the first price is shown: amounts 500 and 3 give 500, and an empty list gives 0.
        const int64_t amount = data.Prices.empty() ? 0 : data.Prices.front().second;
        text->SetText(MultiLanguage::FormatComposite(data.IsAffordable ? goldFormat : noGoldFormat,
                                                     {NumberFormatter::GetCurrencyFormat(amount)}));
    }

    // 30 of 120 experience fills 0.25 of the bar. An ExpToLevel of zero or less fills it whole and
    // avoids dividing by zero.
    if (auto* bar = expBar.Get())
        bar->SetFillAmount(data.ExpToLevel > 0 ? static_cast<float>(static_cast<double>(data.Exp) /
                                                                    static_cast<double>(data.ExpToLevel))
                                               : 1.0f);
    if (auto* text = expText.Get())
        text->SetText(MultiLanguage::FormatComposite(
            expFormat, {std::to_string(data.Exp), std::to_string(data.ExpToLevel)}));
    if (auto* text = heroNameText.Get()) text->SetTextKey(data.Name);

    if (selector)
        for (const auto& [slot, view] : selector->GetItems()) {
            if (!view) continue;
            // A slot without data is cleared, or the card of the hero shown before would stay.
            if (auto it = data.Slots.find(slot); it != data.Slots.end())
                view->Set(it->second.RewardUIData, it->second.Exp, it->second.ExpToLevel);
            else
                view->Clear();
        }

    // Stops at the shorter list: with six lines and four stats, the last two lines keep what they
    // showed.
    for (std::size_t i = 0; i < statLines.size() && i < data.Stats.size(); ++i)
        if (HeroStatUI* line = statLines[i].Get()) line->Set(data.Stats[i]);

    if (auto* list = skillsList.Get()) {
        // The cards go back to the pool and come out again for the new list.
        list->InitIfNeed();
        list->Clear();
        list->AddItems(data.Skills);
    }
}

// Adds to the count already shown, so 2 with a delta of -1 becomes 1. Views are picked by slot
// type alone, so two slots of one type would both change.
void EquipmentScreenController::UpdateBadge(EquipmentSlotType type, int32_t delta) {
    EquipmentSlotSelector* selector = slotSelector.Get();
    if (!selector) return;
    for (EquipmentSlot* view : selector->ViewsOfType(type))
        if (auto* b = view->badge.Get()) b->SetCount(b->Count() + delta);
}

void EquipmentScreenController::SetBadge(EquipmentSlotType type, int32_t value) {
    EquipmentSlotSelector* selector = slotSelector.Get();
    if (!selector) return;
    for (EquipmentSlot* view : selector->ViewsOfType(type))
        if (auto* b = view->badge.Get()) b->SetCount(value);
}

void EquipmentScreenController::OpenSlot(EquipmentSlot* slot) {
    if (!slot || !*shownHero_) return;
    OstrumEcs::Ecs::STUB()->SendEvent(ShowUpgradeSlotScreenEvent(slot->Slot, (*shownHero_)->HeroPath));
}

void EquipmentScreenController::Buy() {
    if (!*shownHero_) return;
    // The block goes up before the call, so a callback that comes during BuyHero can still lower
    // it. Without an API no callback will come, so the other branch lowers it at once.
    if (auto* block = inputBlock.Get()) block->SetActive(true);
    if (*equipmentApi_)
        (*equipmentApi_)->BuyHero((*shownHero_)->HeroPath);
    else if (auto* block = inputBlock.Get())
        block->SetActive(false);
}

void EquipmentScreenController::OnHeroBought() {
    // The buttons follow the refill the unlock makes; a price the player could not pay leaves the
    // hero locked, and its buy button with it.
    if (auto* block = inputBlock.Get()) block->SetActive(false);
}

void EquipmentScreenController::Start() {
    if (auto* button = rightArrow.Get())
        button->onClick.AddListener(
            [] { OstrumEcs::Ecs::STUB()->SendEvent(EquipmentScreenChangeHeroEvent(true)); });
    if (auto* button = leftArrow.Get())
        button->onClick.AddListener(
            [] { OstrumEcs::Ecs::STUB()->SendEvent(EquipmentScreenChangeHeroEvent(false)); });
    if (auto* button = selectButton.Get())
        button->onClick.AddListener([this] {
            if (*shownHero_) EquipmentScreenSystem::SelectHero((*shownHero_)->HeroPath);
        });
    if (auto* button = buyButton.Get()) button->onClick.AddListener([this] { Buy(); });
    *equipmentApi_ = Injection::EQUIPMENT_API;
    if (*equipmentApi_)
        *buyToken_ =
            (*equipmentApi_)->OnHeroBuyCallback.AddListener([this](const std::string&) { OnHeroBought(); });
}

void EquipmentScreenController::OnDestroy() {
    // The API is shared and may outlive this screen; a callback left behind would run on a
    // destroyed object.
    if (*equipmentApi_) (*equipmentApi_)->OnHeroBuyCallback.RemoveListener(*buyToken_);
    equipmentApi_->reset();
}

} // namespace Brevane::UI
