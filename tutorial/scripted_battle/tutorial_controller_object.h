#pragma once
#include <string>

#include "ecs/engine/entity_behaviour.h"
#include "platform/scene_object.h"

namespace Brevane::Tutorial {

// Makes a switched-off scene object a battle's tutorial object: its controller, the controller's
// component, and the entity behaviour that adds the component when the object is switched on. The
// component stays on the entity until the entity's deferred removal (it is kept out of the instant
// removal), so that the battle's end handlers still find the controller.
template <class Battle>
typename Battle::Controller* AddTutorialController(Platform::SceneObject* object, std::string entityName) {
    auto* controller = object->AddBehaviour<typename Battle::Controller>();
    auto* component = object->AddBehaviour<typename Battle::ControllerComponent>();
    Battle::SetControllerOf(*component, controller);
    auto* entity = object->AddBehaviour<OstrumEcs::EntityBehaviour>();
    entity->entityName = std::move(entityName);
    entity->autoRegisterOnEnable = true;
    entity->componentsToAdd = {component};
    entity->componentsToInstantRemoving.clear();
    return controller;
}

} // namespace Brevane::Tutorial
