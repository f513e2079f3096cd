#pragma once
#include <cstdint>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "platform/object.h"
#include "presentation/reward_ui_data.h"
#include "ui/rewards/reward_ui.h"

namespace Brevane::UI {

// The reward cards of a result screen. Each new card stands before all earlier ones, so a list
// shows in reverse. Keys are one byte and wrap: after 255 cards the next one takes over key 0.
class BattleWinRewardContainer
    : public Platform::BehaviourOf<BattleWinRewardContainer, Pellwick::AbstractContainer<uint8_t, RewardUI>> {
public:
    void AddItems(const std::vector<RewardUIData>& items);
    RewardUI* AddItem(const RewardUIData& data);
    uint8_t LastId() const { return *lastId_; }

private:
    Platform::RuntimeState<uint8_t> lastId_;
};

} // namespace Brevane::UI
