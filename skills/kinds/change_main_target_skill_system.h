#pragma once
#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// Keeps the boss's main-target mark on at most one unit: a change-main-target skill moves it onto
// its target (or clears it without one), and when the marked unit dies the living boss applies its
// after-death skill, which chooses the next main target.
class ChangeMainTargetSkillSystem : public OstrumEcs::EcsSystem {
public:
    using ChangeMainTargetSkillNode = Nodes::ChangeMainTargetSkillSystem_ChangeMainTargetSkillNode;
    using BossMainTargetNode = Nodes::ChangeMainTargetSkillSystem_BossMainTargetNode;
    using DeadMainTargetNode = Nodes::ChangeMainTargetSkillSystem_DeadMainTargetNode;

    void ChangeMainTarget(ApplySkillEvent& e, ChangeMainTargetSkillNode& node);
    void ChangeMainTargetAfterTargetDeath(OstrumEcs::NodeAddedEvent& e, DeadMainTargetNode& node);

    static void Bind(OstrumEcs::Binder<ChangeMainTargetSkillSystem>& b) {
        b.On<&ChangeMainTargetSkillSystem::ChangeMainTarget>(0);
        b.On<&ChangeMainTargetSkillSystem::ChangeMainTargetAfterTargetDeath>(0);
    }

    // Takes the mark off its holder; tells whether some unit held it.
    static bool RemoveMarkFromHolder();
    // Tells the battle screen (through the stub entity) that no unit holds the mark.
    static void TellMarkRemoved();

private:
    // Set while a death step runs: the after-death skill may mark a dead unit again, and that
    // must not start the step over from inside itself.
    bool isInDeathStep_ = false;
};

} // namespace Brevane
