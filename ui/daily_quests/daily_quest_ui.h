#pragma once
#include <cstdint>
#include <memory>

#include "battle/battle_config.h"
#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/daily_quests/daily_quest_ui_data.h"
#include "ui/rewards/reward_ui.h"
#include "ui/text/text_state_view.h"

// The pictures of the campaign locations by their background (BackgroundSpriteMap).
#include "ui/screens/enum_lookup_maps.h"

namespace Brevane::UI {

// One entry of the daily quest list: the location's background, the promised chest and the start
// button of a ready quest, or the chest and the time left of a locked slot. A click on the start
// button raises OnClick with the view.
class DailyQuestUI : public Platform::BehaviourOf<DailyQuestUI>,
                     public Pellwick::ISelectableItem<DailyQuestUI> {
public:
    std::shared_ptr<const ScriptableObjects::BackgroundSpriteMap> bgMap;
    Platform::Ref<Platform::Image> bgImage;
    Platform::Ref<RewardUI> chestUI;
    Platform::Ref<Platform::Button> startButton;
    Platform::Ref<MultiLanguage::TextState> timerText;
    Platform::Ref<Platform::SceneObject> questNotReadyBlock;
    Platform::Ref<Platform::SceneObject> questTextBlock;
    // The location a started quest selects.
    int32_t LocationNumber = 0;

    void Set(const DailyQuestUIData& data);
    // The list shows no selection.
    void SetSelection(bool) override {}

    void Start() override;
};

} // namespace Brevane::UI
