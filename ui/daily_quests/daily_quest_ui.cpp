/*
 * Puts one list entry into its widgets and passes clicks on the start button on as the view's own
 * event. Widgets that are not set are skipped. Whether the entry carries a time to its chest
 * decides between the ready and the locked look.
 */
#include "ui/daily_quests/daily_quest_ui.h"

#include <algorithm>

#include "platform/log.h"
#include "ui/daily_quests/daily_quest_timer_ui.h"

namespace Brevane::UI {

namespace {

void SetActive(Platform::SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

bool HasIcon(const ScriptableObjects::ScriptableImageMap& icons, const std::string& spriteId) {
    const auto& pairs = icons.items();
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.Key == spriteId; });
}

} // namespace

void DailyQuestUI::Set(const DailyQuestUIData& data) {
    LocationNumber = data.LocationNumber;

    if (RewardUI* chest = chestUI.Get()) {
        const RewardUIData& card = data.ChestData;
        if (chest->itemsIcons && !HasIcon(*chest->itemsIcons, card.SpriteId))
            Platform::Log::Error("DailyQuestUI: no chest picture \"" + card.SpriteId +
                                 "\": the fallback shows");
        chest->Set(card.SpriteId, card.Rarity, card.NameKey, card.Description, false, card.Level, 0);
    }

    if (Platform::Image* bg = bgImage.Get()) {
        // Hidden for an entry without a background, so a reused view does not keep the previous
        // picture.
        bg->GetSceneObject()->SetActive(data.Background.has_value());
        if (data.Background && bgMap) bg->sprite = bgMap->Get(*data.Background);
    }

    const bool ready = data.IsReady();
    if (auto* button = startButton.Get()) button->interactable = ready;
    SetActive(questNotReadyBlock.Get(), !ready);
    SetActive(questTextBlock.Get(), ready);
    // An entry that is not ready has a time by definition, so the optional can be read without a
    // check.
    if (!ready)
        if (auto* text = timerText.Get()) text->SetText(FormatHoursMinutes(*data.TimeToChest));
}

void DailyQuestUI::Start() {
    // Added here and not in Set, which runs again for a reused view and would pile up listeners.
    if (auto* button = startButton.Get()) button->onClick.AddListener([this] { OnClick.Invoke(this); });
}

} // namespace Brevane::UI
