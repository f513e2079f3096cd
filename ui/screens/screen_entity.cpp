#include "ui/screens/screen_entity.h"

#include <vector>

#include "ecs/engine/entity_behaviour.h"
#include "platform/animation.h"

namespace Brevane {

OstrumEcs::EntityPtr CreateScreenEntity(Platform::SceneObject& object, const std::string& name, ScreenTypes type,
                                        bool isModal) {
    auto* eventor = object.GetBehaviour<UI::AnimatorEventor>();
    if (!eventor) eventor = object.AddBehaviour<UI::AnimatorEventor>();
    if (!eventor->animator.Get()) eventor->animator = object.GetBehaviour<Platform::Animator>();

    std::vector<Platform::Ref<Platform::Behaviour>> components;
    // The marker first: the screen is modal from the moment it is a screen at all.
    if (isModal) components.emplace_back(object.AddBehaviour<ModalScreenComponent>());
    auto* screen = object.AddBehaviour<ScreenComponent>();
    screen->ScreenType = type;
    screen->AnimatorEventor = eventor;
    components.emplace_back(screen);

    auto* binding = object.AddBehaviour<OstrumEcs::EntityBehaviour>();
    binding->entityName = name;
    // Hiding a screen deactivates its content, never the screen's own object, so the entity is
    // bound to the object's life rather than to its enabling.
    binding->autoRegisterOnEnable = false;
    binding->destroyEntityOnDisable = false;
    binding->componentsToAdd = components;
    binding->componentsToInstantRemoving = components;
    binding->Initialize();
    return binding->Entity();
}

} // namespace Brevane
