#pragma once
#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/ai.h"
#include "skills/skill_events.h"

namespace Brevane {

// The rune curse: ends at the first skill application on a rune unit that it is told of; a rune
// other than the right one is punished with the curse's skill on the caster of that application.
class MephistoCurseBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::MephistoCurseBuffLogicSystem_BuffNode;

    void AddTickBuff(OstrumEcs::NodeAddedEvent&, BuffNode&) {}
    void AffectSkill(AffectApplySkillEvent& e, BuffNode& node);

    static void Bind(OstrumEcs::Binder<MephistoCurseBuffLogicSystem>& b) {
        b.On<&MephistoCurseBuffLogicSystem::AddTickBuff>(0);
        b.On<&MephistoCurseBuffLogicSystem::AffectSkill>(0);
    }
};

} // namespace Brevane
