#pragma once
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Lets the hero ask for its next skill while it casts: the request is held (the latest replaces
// the one before) and tried 0.05 s of game time after the cast ends, if its target still passes.
class CastQueueSystem : public OstrumEcs::EcsSystem {
public:
    void PutSkillInQueue(UseSkillEvent& e, Nodes::SkillSystem_SkillNode& node);
    void UseSkillFromQueue(OstrumEcs::NodeRemoveEvent& e, Nodes::CastSystem_CastingCasterNode& node);

    static void Bind(OstrumEcs::Binder<CastQueueSystem>& b) {
        b.On<&CastQueueSystem::PutSkillInQueue>(-10);
        b.On<&CastQueueSystem::UseSkillFromQueue>(-10);
    }

    // The game time between a cast's end and the try of the held skill.
    static constexpr float QUEUE_DELAY = 0.05f;
};

} // namespace Brevane
