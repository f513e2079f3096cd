#pragma once
#include <boost/describe.hpp>

#include "battle/tutorial_storage.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Holds the scene storage of tutorial objects (TutorialStorage: id and object pairs). The battle
// switches a tutorial battle's objects on and off through it, so it sits with the battle's rules.
struct TutorialStorageComponent : OstrumEcs::SceneComponent<TutorialStorageComponent> {
    static constexpr int16_t TYPE_ID = 529;
    Platform::Ref<Brevane::Tutorial::TutorialStorage> TutorialStorage;
};
BOOST_DESCRIBE_STRUCT(TutorialStorageComponent, (), ())

} // namespace Brevane
