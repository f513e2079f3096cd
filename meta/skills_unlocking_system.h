#pragma once
#include "ecs/system.h"
#include "meta/level_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Teaches a hero the skills its record lists for the level it has just reached: each joins the
// hero's skill records, is made, given to the hero's skills group and equipped there.
class SkillsUnlockingSystem : public OstrumEcs::EcsSystem {
public:
    using SkillsUnlockingNode = Nodes::SkillsUnlockingSystem_SkillsUnlockingNode;

    void UnlockNewSkills(ChangeLevelEvent& e, SkillsUnlockingNode& node);
    // Teaches the hero the skills its record lists for that level, as reaching it does; a level
    // without an entry teaches nothing. The restore calls it for the levels a stored level skips.
    static void UnlockSkillsOfLevel(const OstrumEcs::EntityPtr& hero, int32_t level);

    static void Bind(OstrumEcs::Binder<SkillsUnlockingSystem>& b) {
        b.On<&SkillsUnlockingSystem::UnlockNewSkills>(10);
    }
};

} // namespace Brevane
