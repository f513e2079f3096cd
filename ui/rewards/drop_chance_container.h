#pragma once
#include <cstdint>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "items/reward_data.h"
#include "platform/object.h"
#include "ui/text/text_widgets.h"

namespace Brevane::UI {

// The rows of a drop preview, a level text beside a chance text, in the order given. Keys are one
// byte and wrap: after 255 rows the next one takes over key 0.
class DropChanceContainer
    : public Platform::BehaviourOf<DropChanceContainer, Pellwick::AbstractContainer<uint8_t, MultiLanguage::DoubleText>> {
public:
    void AddItems(const std::vector<DropChanceTextData>& items);
    MultiLanguage::DoubleText* AddItem(const DropChanceTextData& data);
    uint8_t LastId() const { return *lastId_; }

private:
    Platform::RuntimeState<uint8_t> lastId_;
};

} // namespace Brevane::UI
