/*
 * Brings a new player's state into being once the progress loader hands over a record, then opens
 * the main scene. The record's arrival is only the trigger: its contents are not read here. Quest
 * flags, hero and calendar are prepared before the scene is asked for, so they are in place when
 * it opens.
 */
#include "services/progress/start_up_progress_applier.h"

#include <exception>
#include <string>

#include "app/default_hero_config.h"
#include "ecs/ecs.h"
#include "ecs/engine/app_utils.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "items/daily_quest_system.h"
#include "meta/hero_components.h"
#include "platform/log.h"
#include "registry/nodes/meta.h"
#include "services/net/net_time.h"
#include "ui/screens/loading_screen.h"

namespace Brevane {

void StartUpProgressApplier::Subscribe(IGameProgressLoader& loader) {
    loader.OnLoadGameData.AddListener([](const std::shared_ptr<GameProgressData>& record) { Apply(record); });
}

// The result of the hero selection is not checked, so a missing default hero is logged and
// start-up still goes on to the main scene.
void StartUpProgressApplier::Apply(const std::shared_ptr<GameProgressData>&) {
    Platform::Log::Info("Start-up handed over to the progress loader");
    DailyQuestSystem::ResetDailyQuestReward();
    SelectDefaultHero();
    CreateFreshCalendarState();
    ScenesManager::LoadMain();
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(HIDE_LOADER_DELAY, [] {
        // The loader is looked up when the delay ends, not when it is set, because the view may be
        // gone by then.
        if (UI::LoaderView* loader = UI::LoaderView::INSTANCE()) loader->SetActive(false);
    });
}

bool StartUpProgressApplier::SelectDefaultHero() {
    std::shared_ptr<const DefaultHeroConfig> config;
    try {
        config = DefaultHeroConfig::INSTANCE();
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("No default hero to select: ") + e.what());
        return false;
    }
    const std::string& path = config->DefaultHeroConfigPath;
    // The own heroes: the player's heroes carry the tutorial progress and the self marker.
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::CampaignProgressSystem_SelfTutorialProgressNode>()) {
        const OstrumEcs::EntityPtr hero = node->EntityPtr();
        // A hero without a path never equals the string, so it is passed over.
        if (hero->ConfigPath != path) continue;
        hero->AddComponentIfAbsent(OstrumEcs::NewComponent<SelectedComponent>());
        return true;
    }
    Platform::Log::Error("No own hero of the default hero path \"" + path + "\" to select");
    return false;
}

void StartUpProgressApplier::CreateFreshCalendarState() {
    if (CalendarSystem::GetState()) return;
    auto state = OstrumEcs::NewComponent<CalendarStateComponent>();
    state->LastTakingTime = Ostrum::Net::NetTime::ClientTime().Ticks;
    state->TakenCount = 0;
    state->StreakCount = -1;
    // The component is filled before it is attached, so handlers of the new node see complete
    // values.
    OstrumEcs::Ecs::CreateEntity(std::string(CalendarSystem::STATE_ENTITY_NAME))->AddComponent(state);
}

} // namespace Brevane
