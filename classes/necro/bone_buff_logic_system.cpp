#include "classes/necro/bone_buff_logic_system.h"

#include <string>

#include "battle/battle_events.h"
#include "battle/source_component.h"
#include "classes/necro/necro_buffs.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

void BoneBuffLogicSystem::Buff(OstrumEcs::NodeAddedEvent&, AppliedBuffNode&) {
    // The bones only wait: nothing changes on the owner while the buff lasts.
}

void BoneBuffLogicSystem::RevertBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    BoneBuffComponent& bones = node.Get<BoneBuffComponent>();
    const int32_t count = bones.BonesCount;
    // Whatever is returned is gone from the buff: a buff that joins a group again (a jump) and
    // leaves it later gives nothing twice.
    bones.BonesCount = 0;
    if (count == 0) return;
    const EntityPtr caster = DamageRoad::FirstUnitOf(node.Get<SourceComponent>().Sources);
    if (!caster) {
        Platform::Log::Error("Bone buff " + DamageRoad::NameOf(node.EntityPtr()) + " has no unit in its chain: its " +
                             std::to_string(count) + " bones are not returned");
        return;
    }
    caster->SendEvent(ManaChangeEvent(static_cast<float>(count)));
}

} // namespace Brevane::Logic
