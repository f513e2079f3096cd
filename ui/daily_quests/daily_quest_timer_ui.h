#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "items/item_types.h"
#include "platform/object.h"
#include "platform/widgets.h"
#include "ui/screens/rarity_view.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// A time span of ticks as "hh:mm": its hours part (0 to 23) and its minutes part, two digits each.
// Whole days and the sign are not shown.
std::string FormatHoursMinutes(int64_t spanTicks);

// When the next quest of one rarity unlocks: the rarity's picture and the time left.
class DailyQuestTimerUI : public Platform::BehaviourOf<DailyQuestTimerUI> {
public:
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> imageMap;
    Platform::Ref<Platform::Image> image;
    Platform::Ref<MultiLanguage::TextState> timerText;

    void SetTime(int64_t spanTicks);
    void SetSprite(Rarity rarity);
};

} // namespace Brevane::UI
