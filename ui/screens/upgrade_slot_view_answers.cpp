/*
 * Connects the slot upgrade requests to the panel that carries them out. Each answer is a plain
 * function that finds the panel through the component it is given and passes the call on. When the
 * component refers to no panel, the commands do nothing and the slot type question is answered
 * with an empty optional.
 */
#include "ui/screens/upgrade_slot_view_answers.h"

#include "items/economy_screen_components.h"
#include "presentation/upgrade_slot_view_requests.h"
#include "ui/screens/upgrade_slot_screen.h"

namespace Brevane::UI {
namespace {

UpgradeSlotScreen* Panel(const UpgradeSlotScreenComponent& c) { return c.UpgradeSlotScreen.Get(); }

void Set(const UpgradeSlotScreenComponent& c, EquipmentSlotType slotType, const std::string& hero,
         const InventoryCardsData& cards) {
    if (auto* p = Panel(c)) p->Set(slotType, hero, cards);
}
void SetSelectedItem(const UpgradeSlotScreenComponent& c, const SelectedInventoryItemData& data) {
    if (auto* p = Panel(c)) p->SetSelectedItem(data);
}
void UpdateUpgradability(const UpgradeSlotScreenComponent& c, const UpgradeBlockData& block) {
    if (auto* p = Panel(c)) p->UpdateUpgradability(block);
}
void Show(const UpgradeSlotScreenComponent& c) {
    if (auto* p = Panel(c)) p->Show();
}
void Select(const UpgradeSlotScreenComponent& c, uint64_t entityId) {
    if (auto* p = Panel(c)) p->Select(entityId);
}
std::optional<EquipmentSlotType> SelectedSlotType(const UpgradeSlotScreenComponent& c) {
    auto* p = Panel(c);
    return p ? p->SelectedSlotType() : std::nullopt;
}

} // namespace

void AnswerUpgradeSlotViewRequests() {
    // The table is filled before the single Answer call that hands it over, so a new request needs
    // both its function above and its line here.
    UpgradeSlotViewRequests::Answers answers;
    answers.Set = &Set;
    answers.SetSelectedItem = &SetSelectedItem;
    answers.UpdateUpgradability = &UpdateUpgradability;
    answers.Show = &Show;
    answers.Select = &Select;
    answers.SelectedSlotType = &SelectedSlotType;
    UpgradeSlotViewRequests::Answer(answers);
}

} // namespace Brevane::UI
