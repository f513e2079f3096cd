/*
 * Decides what follows a tutorial battle. The continue event finds the selected hero, reads the
 * next index from the hero's progress and compares it with the hero's list of battles: an index
 * inside the list loads that battle's record and sends it on in a load event, and one past the end
 * opens the main menu. Failures are logged and send nothing.
 */
#include "tutorial/tutorial_continue_system.h"

#include <exception>
#include <memory>
#include <string>

#include "battle/battle_config.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "meta/tutorial_progress_components.h"

namespace Brevane::UI {

using OstrumEcs::Ecs;

namespace {

// A failed read becomes a logged error and a null result, so the exception does not reach the
// event handler.
std::shared_ptr<const BattleConfig> ReadBattle(const std::string& path) {
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<BattleConfig>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error("The tutorial cannot read the battle \"" + path + "\": nothing loads: " + e.what());
        return nullptr;
    }
}

} // namespace

int32_t TutorialContinueSystem::NextBattleIndex(OstrumEcs::Entity& hero) {
    auto* progress = hero.Get<HeroTutorialProgressComponent>();
    // A hero without stored progress starts at battle 0, and no component is added.
    if (!progress) return 0;
    if (progress->Progress < 0) {
        Platform::Log::Error("The hero's tutorial progress is " + std::to_string(progress->Progress) +
                             ": it starts again from the first tutorial battle");
        // The component itself is corrected, not just the answer: a stored -2 becomes 0 for later
        // readers as well.
        progress->Progress = 0;
    }
    return progress->Progress;
}

bool TutorialContinueSystem::LoadTutorialBattle(const OstrumEcs::Entity& hero, int32_t index) {
    const auto* tutorial = hero.Get<HeroTutorialComponent>();
    // With four entries, indexes 0 to 3 pass, while -1 and 4 are refused. The check stands here as
    // well because callers may pass an index of their own.
    if (!tutorial || index < 0 || static_cast<std::size_t>(index) >= tutorial->TutorialBattleConfigPaths.size()) {
        Platform::Log::Error("The hero has no tutorial battle " + std::to_string(index) + ": nothing loads");
        return false;
    }
    const TutorialLevelData& data = tutorial->TutorialBattleConfigPaths[static_cast<std::size_t>(index)];
    std::shared_ptr<const BattleConfig> battle = ReadBattle(data.BattleConfig);
    if (!battle) return false;
    Ecs::STUB()->SendEvent(LoadTutorialBattleEvent(index, std::move(battle), data.TutorialPaths));
    return true;
}

void TutorialContinueSystem::ContinueTutorial(ContinueTutorialEvent&, OstrumEcs::EntityStubNode&) {
    const auto node = Ecs::FirstNode<SelectedPlayerHeroNode>();
    if (!node) {
        Platform::Log::Error("The tutorial has no selected hero: nothing loads");
        return;
    }
    OstrumEcs::Entity& hero = *node->EntityPtr();
    const int32_t next = NextBattleIndex(hero);
    const auto battles = node->Get<HeroTutorialComponent>().TutorialBattleConfigPaths.size();
    // With four battles, a progress of 3 loads the last one and a progress of 4 opens the main
    // menu.
    if (static_cast<std::size_t>(next) < battles) LoadTutorialBattle(hero, next);
    else Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

} // namespace Brevane::UI
