#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"

namespace Brevane {

// Shows the reload of a party member's tap skill on the member's hex frames whenever the skill
// starts a cooldown.
class TapSkillReloadUISystem : public OstrumEcs::EcsSystem {
public:
    using TapSkillNode = Nodes::HexUIStateSystem_TapSkillNode;

    void StartBuffUIDuration(StartCooldownEvent& e, TapSkillNode& skill);

    static void Bind(OstrumEcs::Binder<TapSkillReloadUISystem>& b) {
        b.On<&TapSkillReloadUISystem::StartBuffUIDuration>(0);
    }
};

} // namespace Brevane
