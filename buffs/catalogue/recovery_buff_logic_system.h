#pragma once
#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Recovery: while on its owner, every damage or heal entry it is told of whose type DamageBonus
// lists is multiplied by that factor. With the recovery-crit perk on the skill that applied it, a
// companion buff sits on the owner for exactly as long.
class RecoveryBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::RecoveryBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::RecoveryBuffLogicSystem_AppliedBuffNode;

    void AffectOutcomeDamage(DamageDataAffectEvent& e, AppliedBuffNode& node);
    void Buff(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void RevertBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<RecoveryBuffLogicSystem>& b) {
        b.On<&RecoveryBuffLogicSystem::AffectOutcomeDamage>(0);
        b.On<&RecoveryBuffLogicSystem::Buff>(0);
        b.On<&RecoveryBuffLogicSystem::RevertBuff>(0);
    }

private:
    static void ApplyCritChanceBuff(const OstrumEcs::EntityPtr& target, const OstrumEcs::EntityPtr& sourceSkill);
    static void UnapplyCritChanceBuff(const OstrumEcs::EntityPtr& target, const OstrumEcs::EntityPtr& sourceSkill);
};

} // namespace Brevane::Logic
