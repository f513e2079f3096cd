#pragma once
#include <cstdint>

#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"
#include "meta/tutorial_events.h"

namespace Brevane::UI {

// Plays the selected hero's next tutorial battle when an end screen asks to go on, or opens the
// main menu once the hero has played them all. The main menu's campaign and tutorial buttons load
// their battles through the same steps.
class TutorialContinueSystem : public OstrumEcs::EcsSystem {
public:
    using SelectedPlayerHeroNode = Nodes::BattleLoadingSystem_SelectedPlayerHeroNode;

    void ContinueTutorial(ContinueTutorialEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<TutorialContinueSystem>& b) {
        b.On<&TutorialContinueSystem::ContinueTutorial>(0);
    }

    // The index of the hero's next tutorial battle. A stored index below 0 (a damaged entry) is set
    // back to 0, logged, so that battle 0 plays and its win stores 1.
    static int32_t NextBattleIndex(OstrumEcs::Entity& hero);
    // Sends the load of the hero's tutorial battle at that index with its record and tutorial
    // objects. An index outside the hero's list or an entry naming no battle record is logged and
    // loads nothing; answers whether the load was sent.
    static bool LoadTutorialBattle(const OstrumEcs::Entity& hero, int32_t index);
};

} // namespace Brevane::UI
