#pragma once
#include "ecs/system.h"
#include "meta/level_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Applies level changes: the delta is added to the entity's level, without bounds.
class LevelSystem : public OstrumEcs::EcsSystem {
public:
    using ExperienceNode = Nodes::LevelSystem_ExperienceNode;
    using LevelNode = Nodes::LevelSystem_LevelNode;

    void ChangeLevel(ChangeLevelEvent& e, LevelNode& node);

    static void Bind(OstrumEcs::Binder<LevelSystem>& b) { b.On<&LevelSystem::ChangeLevel>(0); }
};

} // namespace Brevane
