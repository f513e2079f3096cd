#pragma once
#include <utility>
#include <vector>

#include "ecs/entity.h"
#include "items/disintegration_data.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/items/disintegration_block_ui.h"
#include "ui/rewards/battle_win_reward_container.h"

namespace Brevane::UI {

// The disintegration screen: the rewards handed over unchanged as plain cards above one block per
// slot type, and the close button back to the main menu.
class DisintegrationScreenController : public Platform::BehaviourOf<DisintegrationScreenController> {
public:
    using OtherRewards = std::vector<std::pair<OstrumEcs::EntityPtr, RewardUIData>>;

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<DisintegrationBlockContainer> disintegrationBlockContainer;
    Platform::Ref<BattleWinRewardContainer> otherRewardContainer;
    Platform::Ref<Platform::SceneObject> otherRewardTitle;
    Platform::Ref<Platform::SceneObject> otherRewardContainerToggler;
    Platform::Ref<Platform::Button> closeButton;
    // The distance between the centres of two plain cards.
    float otherRewardSpacing = 140.0f;

    void Show();
    // Tells the game server the screen was seen, when a connection exists, and puts the panel away.
    void Hide();
    void Set(const std::vector<DisintegrationBlockData>& blocks, const OtherRewards& otherRewards);
    // What the close button does: hidden, then back to the main menu.
    void Close();
    // Every block has handed out its last element and its bar has stopped.
    bool IsPlaybackDone() const;

    void Start() override;
};

} // namespace Brevane::UI
