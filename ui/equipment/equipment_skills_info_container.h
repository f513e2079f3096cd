#pragma once
#include <cstdint>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "platform/object.h"
#include "presentation/perk_selection_element_data.h"
#include "ui/screens/perk_selection_element.h"

namespace Brevane::UI {

// The hero screen's list of the hero's skills, one perk card each, in the order given.
class EquipmentSkillsInfoContainer
    : public Platform::BehaviourOf<EquipmentSkillsInfoContainer,
                                   Pellwick::AbstractContainer<uint8_t, PerkSelectionElement>> {
public:
    // One card per entry, each after the ones before it.
    void AddItems(const std::vector<PerkSelectionElementData>& items);
    void Clear() override;
    uint8_t LastId() const { return *lastId_; }

private:
    Platform::RuntimeState<uint8_t> lastId_;
};

} // namespace Brevane::UI
