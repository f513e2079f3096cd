#include "app/debug/debug_tools.h"

#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS

#include "ecs/ecs.h"
#include "registry/nodes/items.h"
#include "items/daily_quest_components.h"
#include "platform/log.h"

namespace Brevane {

void TestPerkItemConsole::Start() {
    if (Platform::SceneObject* panel = objectToToggle.Get()) panel->SetActive(false);
    if (Platform::Button* b = hiddenOpenButton.Get())
        b->onClick.AddListener([this] {
            if (!taps_->Tap()) return;
            if (Platform::SceneObject* panel = objectToToggle.Get()) panel->SetActive(true);
        });
    if (Platform::Button* b = closeButton.Get())
        b->onClick.AddListener([this] {
            if (Platform::SceneObject* panel = objectToToggle.Get()) panel->SetActive(false);
        });
    if (Platform::Button* b = skipDailyQuestHourButton.Get()) b->onClick.AddListener([] { SkipDailyQuestHour(); });
    if (Platform::Button* b = fpsButton.Get())
        b->onClick.AddListener([this] {
            if (Platform::SceneObject* fps = fpsUI.Get()) fps->SetActive(!fps->ActiveSelf());
        });
}

bool TestPerkItemConsole::SkipDailyQuestHour() {
    auto node = OstrumEcs::Ecs::FirstNode<Nodes::DailyQuestSystem_DailyQuestStateNode>();
    if (!node) {
        Platform::Log::Warning("Debug console: no daily-quest state to move");
        return false;
    }
    constexpr int64_t TICKS_PER_HOUR = 36'000'000'000LL;
    for (auto& [rarity, timer] : node->template Get<DailyQuestStateComponent>().DailyQuestState)
        timer.UnlockingTime -= TICKS_PER_HOUR;
    return true;
}

} // namespace Brevane

#endif
