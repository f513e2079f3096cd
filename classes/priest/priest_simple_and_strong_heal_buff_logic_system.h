#pragma once
#include "classes/priest/priest_heal_events.h"
#include "ecs/system.h"
#include "registry/nodes/priest.h"

namespace Brevane {

// A buff that strengthens the Priest's simple and strong heals it is told about: every entry of
// the heal times DamageFactor. It changes nothing on joining or leaving its owner.
class PriestSimpleAndStrongHealBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::PriestSimpleAndStrongHealBuffLogicSystem_BuffNode;
    using NewBuffNode = Nodes::PriestSimpleAndStrongHealBuffLogicSystem_NewBuffNode;

    void AffectOutcomeDamage(PriestSimpleHealAffectEvent& e, NewBuffNode& node);
    void AffectOutcomeDamage(PriestStrongHealAffectEvent& e, NewBuffNode& node);

    static void Bind(OstrumEcs::Binder<PriestSimpleAndStrongHealBuffLogicSystem>& b) {
        using S = PriestSimpleAndStrongHealBuffLogicSystem;
        b.On<PriestSimpleHealAffectEvent, NewBuffNode, &S::AffectOutcomeDamage>(0);
        b.On<PriestStrongHealAffectEvent, NewBuffNode, &S::AffectOutcomeDamage>(0);
    }
};

} // namespace Brevane
