#pragma once
#include <vector>

#include "ecs/engine/entity_routine_map.h"
#include "ecs/entity.h"
#include "platform/scene_object.h"
#include "battle/tutorial_storage.h"
#include "ui/text/pause_dialog.h"

namespace Brevane {

// Removes the entities that a scene object stands for when the object goes.
class SceneEntities : public Platform::BehaviourOf<SceneEntities> {
public:
    std::vector<OstrumEcs::EntityPtr> entities;
    void OnDestroy() override;
};

// What every battle relies on, in the battle scene: the six timer controllers on one entity (their
// routines run on the controllers' scene object, the channel ticks on the main-thread dispatcher),
// the pause dialog and the tutorial storage.
struct BattleEssentials {
    Platform::SceneObject* root = nullptr;
    Pellwick::ControllerRoutineHost* controllerHost = nullptr;
    PauseDialog* pauseDialog = nullptr;
    Tutorial::TutorialStorage* tutorialStorage = nullptr;
    OstrumEcs::EntityPtr controllers;
    OstrumEcs::EntityPtr pauseDialogEntity;
    OstrumEcs::EntityPtr tutorialStorageEntity;
};

// Builds them under the parent (a root of the current scene without one). The ECS registry must
// be filled.
BattleEssentials BuildBattleEssentials(Platform::SceneObject* parent = nullptr);

} // namespace Brevane
