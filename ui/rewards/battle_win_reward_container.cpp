/*
 * Fills the result cards one by one under the current one-byte key, which moves on even when no
 * card came back.
 */
#include "ui/rewards/battle_win_reward_container.h"

namespace Brevane::UI {

void BattleWinRewardContainer::AddItems(const std::vector<RewardUIData>& items) {
    for (const RewardUIData& item : items) AddItem(item);
}

RewardUI* BattleWinRewardContainer::AddItem(const RewardUIData& data) {
    InitIfNeed();
    RewardUI* card = AbstractContainer::AddItem(*lastId_);
    if (card) card->Set(data);
    ++*lastId_; // one byte: 255 is followed by 0
    return card;
}

} // namespace Brevane::UI
