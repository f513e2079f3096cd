#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"

namespace Brevane {

// Keeps each frame's hex view in step with its unit: empty, living or dead when the frame joins,
// and whether the unit's tap skill is ready.
class HexUIStateSystem : public OstrumEcs::EcsSystem {
public:
    using LinkableUINode = Nodes::HexUIStateSystem_LinkableUINode;
    using TapSkillNode = Nodes::HexUIStateSystem_TapSkillNode;

    void LinkEntities(OstrumEcs::NodeAddedEvent& e, LinkableUINode& node);
    void UpdateTapSkillState(EndCooldownEvent& e, TapSkillNode& node);
    void UpdateTapSkillState(StartCooldownEvent& e, TapSkillNode& node);

    static void Bind(OstrumEcs::Binder<HexUIStateSystem>& b) {
        using S = HexUIStateSystem;
        b.On<&S::LinkEntities>(0);
        b.On<EndCooldownEvent, TapSkillNode, &S::UpdateTapSkillState>(0);
        b.On<StartCooldownEvent, TapSkillNode, &S::UpdateTapSkillState>(0);
    }
};

} // namespace Brevane
