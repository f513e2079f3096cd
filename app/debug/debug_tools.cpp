/*
 * Gives testers shortcuts past normal play: a hidden console panel, an instant battle end, a
 * direct level load and a pointer-driven input start. The code is built only when
 * BREVANE_DEBUG_TOOLS is defined and non-zero. Clicks arrive through button listeners or pointer
 * handlers, which pass the work on to game events, the battle system or component data.
 */
#include "app/debug/debug_tools.h"

#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS

#include <exception>

#include "battle/battle_config.h"
#include "battle/battle_events.h"
#include "battle/end_battle_system.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "registry/nodes/items.h"
#include "items/daily_quest_components.h"
#include "meta/campaign_events.h"
#include "platform/log.h"
#include "meta/tutorial_events.h"

namespace Brevane {

// Each scene reference is checked before use, so a console with some widgets unassigned still
// wires up the rest. The panel starts hidden, and the hidden button shows it only on a click for
// which the tap counter returns true.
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
    if (Platform::Button* b = skipTutorial.Get()) b->onClick.AddListener([] { SkipTutorial(); });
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
    // Moving an unlock time one hour earlier shortens the wait by that hour. The constant implies
    // 10,000,000 ticks per second: 36,000,000,000 / 3,600. Each call takes off another hour, with
    // no lower limit here.
    for (auto& [rarity, timer] : node->template Get<DailyQuestStateComponent>().DailyQuestState)
        timer.UnlockingTime -= TICKS_PER_HOUR;
    return true;
}

void TestPerkItemConsole::SkipTutorial() {
    const auto& stub = OstrumEcs::Ecs::STUB();
    stub->SendEvent(SetTutorialProgressEvent(10));
    stub->SendEvent(SelectCampaignLocationEvent(0, true, false, false));
}

void FastBattleController::OnPointerClick(const Platform::PointerEventData&) {
    if (taps_->Tap()) EndBattleSystem::EndBattle(true);
}

void TESTLEVELLOADER::OnPointerClick(const Platform::PointerEventData&) { Load(); }

void TESTLEVELLOADER::Load() {
    std::shared_ptr<const BattleConfig> config;
    try {
        // The lookup throws when the path yields no battle configuration. That is caught here, so
        // a bad path is logged and no load event is sent.
        config = OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(BattleConfigPath);
    } catch (const std::exception& e) {
        Platform::Log::Error("Test level loader: \"" + BattleConfigPath + "\" names no battle configuration: " + e.what());
        return;
    }
    OstrumEcs::Ecs::STUB()->SendEvent(LoadSimpleBattleEvent(Level, std::move(config)));
}

void TestInput::OnPointerDown(const Platform::PointerEventData& data) {
    if (auto* circle = input.Get()) circle->StartInputDefining(data.position, GetSceneObject());
}

} // namespace Brevane

#endif
