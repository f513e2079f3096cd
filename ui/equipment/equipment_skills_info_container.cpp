/*
 * Deals skills out as cards, numbered from 0 after a Clear, and moves each card to the last
 * sibling so that they stand in the given order.
 */
#include "ui/equipment/equipment_skills_info_container.h"

namespace Brevane::UI {

void EquipmentSkillsInfoContainer::AddItems(const std::vector<PerkSelectionElementData>& items) {
    InitIfNeed();
    for (const PerkSelectionElementData& data : items) {
        // The id is a uint8_t, so 255 is followed by 0.
        PerkSelectionElement* card = AddItem(*lastId_);
        *lastId_ = static_cast<uint8_t>(*lastId_ + 1);
        if (!card) continue;
        card->Set(data);
        card->GetSceneObject()->SetAsLastSibling();
    }
}

void EquipmentSkillsInfoContainer::Clear() {
    AbstractContainer::Clear();
    *lastId_ = 0;
}

} // namespace Brevane::UI
