#pragma once
#include <string>

#include "ecs/ecs.h"
#include "ui/screens/screen_components.h"

namespace Brevane {

// A new entity of that name holding the screen component of that kind: how every screen's
// builder begins its entity.
inline OstrumEcs::EntityPtr CreateScreenEntity(const std::string& name, ScreenTypes type) {
    OstrumEcs::EntityPtr entity = OstrumEcs::Ecs::CreateEntity(name);
    auto screen = OstrumEcs::NewComponent<ScreenComponent>();
    screen->ScreenType = type;
    entity->AddComponent(screen);
    return entity;
}

} // namespace Brevane
