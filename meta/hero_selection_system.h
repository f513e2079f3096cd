#pragma once
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Stores the hero selection whenever a hero of the player becomes the selected one, the hero
// that is selected already included when its marker is added again.
class HeroSelectionSystem : public OstrumEcs::EcsSystem {
public:
    using SelectedHeroNode = Nodes::HeroSelectionSystem_SelectedHeroNode;

    void SaveSelectedHero(OstrumEcs::NodeAddedEvent& e, SelectedHeroNode& node);

    // The player's selected hero, none before start-up has selected one.
    static OstrumEcs::EntityPtr SelectedHero();

    static void Bind(OstrumEcs::Binder<HeroSelectionSystem>& b) {
        b.On<&HeroSelectionSystem::SaveSelectedHero>(0);
    }
};

} // namespace Brevane
