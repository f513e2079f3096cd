/*
 * Turns calendar entries into views and routes their clicks into the selection.
 */
#include "ui/items/calendar_reward_selector.h"

namespace Brevane::UI {

void CalendarRewardSelector::Init() {
    AbstractSingleTargetSelector::Init();
    RegisterInitialItems(initialItems);
    OnClick.AddListener([this](CalendarRewardUI* view) { SelectItem(view); });
}

void CalendarRewardSelector::AddItems(const std::vector<CalendarRewardUIData>& entries) {
    InitIfNeed();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        CalendarRewardUI* view = AddItem(static_cast<int>(k));
        if (!view) continue;
        view->Set(entries[k]);
        // A view handed out by AddItem may stand anywhere in the row; moving each to the end in
        // turn leaves them in list order.
        view->GetSceneObject()->SetAsLastSibling();
    }
}

} // namespace Brevane::UI
