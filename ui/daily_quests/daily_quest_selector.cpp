/*
 * Keeps ready and locked entries in one list while their views come from two pools. Ready views
 * are made by the base selector; locked ones come from a second pool, which Init must have made
 * first. Clear hands both kinds back and restarts the keys.
 */
#include "ui/daily_quests/daily_quest_selector.h"

#include <stdexcept>

namespace Brevane::UI {

void DailyQuestSelector::Init() {
    AbstractSingleTargetSelector::Init();
    auto pool = std::make_unique<LockedPool>();
    pool->InitPool(
        [this]() -> Platform::Ref<DailyQuestUI> {
            // Looked up when a view is made, so the template may be set after Init as long as no
            // locked view has been needed yet.
            DailyQuestUI* tmpl = lockedItemTemplate.Get();
            if (!tmpl) throw std::logic_error("the daily quest list has no locked slot template");
            return Platform::Ref<DailyQuestUI>(Platform::SceneObject::Instantiate(*tmpl, container.Get()));
        },
        initialPoolCount);
    *lockedPool_ = std::move(pool);
    OnClick.AddListener([this](DailyQuestUI* view) { SelectItem(view); });
}

DailyQuestUI* DailyQuestSelector::AddItem(const DailyQuestUIData& data) {
    const uint8_t key = *lastId_;
    *lastId_ = static_cast<uint8_t>(key + 1);
    DailyQuestUI* view = nullptr;
    if (!data.IsReady()) {
        if (!*lockedPool_) throw std::logic_error("the daily quest list is used before it was initialised");
        view = (*lockedPool_)->GetItem().Get();
        if (!view) return nullptr;
        view->GetSceneObject()->SetAsFirstSibling();
        // The base did not make this view, so it has to be told of it.
        RegisterItem(key, view);
    } else {
        view = AbstractSingleTargetSelector::AddItem(key);
        if (!view) return nullptr;
    }
    view->Set(data);
    view->GetSceneObject()->SetAsLastSibling();
    return view;
}

void DailyQuestSelector::Clear() {
    AbstractSingleTargetSelector::Clear();
    // The pool is null until Init has run.
    if (*lockedPool_) (*lockedPool_)->ReturnAll();
    *lastId_ = 0;
}

} // namespace Brevane::UI
