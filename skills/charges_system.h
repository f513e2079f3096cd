#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/skills.h"
#include "skills/skill_events.h"

namespace Brevane {

// A skill's stock of uses: set to its initial count when the skill is registered, changed by
// ChargesChangeEvent within 0 and the maximum, and refilled by the skill's cooldown, whose
// recharges all start when the battle's countdown ends.
class ChargesSystem : public OstrumEcs::EcsSystem {
public:
    using ChargesNode = Nodes::ChargesSystem_ChargesNode;

    void StartAllChargesCooldowns(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void ChangeCharges(ChargesChangeEvent& e, ChargesNode& node);
    void SetStartValue(OstrumEcs::NodeAddedEvent& e, ChargesNode& node);

    static void Bind(OstrumEcs::Binder<ChargesSystem>& b) {
        b.On<&ChargesSystem::StartAllChargesCooldowns>(0);
        b.On<&ChargesSystem::ChangeCharges>(0);
        b.On<&ChargesSystem::SetStartValue>(0);
    }
};

} // namespace Brevane
