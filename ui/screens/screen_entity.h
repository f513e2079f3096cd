#pragma once
#include <memory>
#include <string>

#include "ecs/ecs.h"
#include "platform/scene_object.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

// The component a behaviour of the scene stands for on its entity.
template <class C>
std::shared_ptr<C> AsComponent(C* behaviour) {
    return std::dynamic_pointer_cast<C>(behaviour->shared_from_this());
}

// A new entity of that name holding the screen component of that kind: for screens that have no
// scene object of their own.
inline OstrumEcs::EntityPtr CreateScreenEntity(const std::string& name, ScreenTypes type) {
    OstrumEcs::EntityPtr entity = OstrumEcs::Ecs::CreateEntity(name);
    auto screen = OstrumEcs::NewComponent<ScreenComponent>();
    screen->ScreenType = type;
    entity->AddComponent(screen);
    return entity;
}

// Makes the scene object a screen: its ScreenComponent (with the object's AnimatorEventor, which
// it gains when it has none) and, for a modal screen, its ModalScreenComponent, put by the object's
// EntityBehaviour on an entity of that name. The entity is built at once, so the builder can add
// its own components and hand it on; it lives as long as the object does.
OstrumEcs::EntityPtr CreateScreenEntity(Platform::SceneObject& object, const std::string& name, ScreenTypes type,
                                        bool isModal = false);

} // namespace Brevane
