#pragma once
#include <cstdint>
#include <memory>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/enlargable_pool.h"
#include "platform/object.h"
#include "ui/daily_quests/daily_quest_ui.h"
#include "ui/daily_quests/daily_quest_ui_data.h"

namespace Brevane::UI {

// The daily quest list: ready quests from the selector's own pool, locked slots from a second pool
// made from their own template under the same parent, each filed under a one-byte key in list order.
class DailyQuestSelector
    : public Platform::BehaviourOf<DailyQuestSelector,
                                   Pellwick::AbstractSingleTargetSelector<uint8_t, DailyQuestUI>> {
public:
    using LockedPool = ::Utils::EnlargablePool<Platform::Ref<DailyQuestUI>>;

    // The template of the locked slots.
    Platform::Ref<DailyQuestUI> lockedItemTemplate;

    // Also makes the locked-slot pool and makes a click on a view select it.
    void Init() override;
    // Takes the next key and a view of the entry's kind, sets it and puts it last.
    DailyQuestUI* AddItem(const DailyQuestUIData& data);
    // Every view back to its pool; keys start again from 0.
    void Clear() override;

    uint8_t LastId() const { return *lastId_; }
    LockedPool* GetLockedPool() const { return lockedPool_->get(); }

private:
    Platform::RuntimeState<std::unique_ptr<LockedPool>> lockedPool_;
    Platform::RuntimeState<uint8_t> lastId_;
};

} // namespace Brevane::UI
