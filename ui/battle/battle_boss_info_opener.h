#pragma once
#include "ecs/engine/entity_behaviour.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// A button on the boss's frame: a press asks for the information dialog of the boss the frame
// shows.
class BattleBossInfoOpener : public Platform::BehaviourOf<BattleBossInfoOpener> {
public:
    Platform::Ref<OstrumEcs::EntityBehaviour> uiEntity;
    Platform::Ref<Platform::Button> button;

    // Nothing while the frame is linked to no boss.
    void OpenInfo();

    void Awake() override;
};

} // namespace Brevane
