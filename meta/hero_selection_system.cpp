/*
 * Has the progress saver store the selection when a selected hero's node appears, and finds that
 * hero for callers.
 */
#include "meta/hero_selection_system.h"

#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "ecs/ecs.h"
#include "ecs/entity.h"
#include "platform/log.h"

namespace Brevane {

void HeroSelectionSystem::SaveSelectedHero(OstrumEcs::NodeAddedEvent&, SelectedHeroNode& node) {
    // Without a saver the selection itself stands; only storing it is skipped.
    if (!Injection::PROGRESS_SAVER) {
        Platform::Log::Warning("No progress saver is set: the selection of " + node.GetEntity().ToString() +
                               " is not stored");
        return;
    }
    Injection::PROGRESS_SAVER->SaveHeroSelection();
}

OstrumEcs::EntityPtr HeroSelectionSystem::SelectedHero() {
    const auto node = OstrumEcs::Ecs::FirstNode<SelectedHeroNode>();
    return node ? node->EntityPtr() : nullptr;
}

} // namespace Brevane
