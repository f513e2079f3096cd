#pragma once
#include <cstdint>

#include "battle/battle_events.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/battle.h"

namespace Brevane {

// Mana: changes clamped to [0, MaxMana], and a regeneration routine per active unit that adds
// Regen every RegenTickRate seconds of game time until the unit dies or stops being active.
class ManaSystem : public OstrumEcs::EcsSystem {
public:
    using ManaNode = Nodes::ManaSystem_ManaNode;
    using ActiveManaNode = Nodes::ManaSystem_ActiveManaNode;

    void ChangeMana(ManaChangeEvent& e, ManaNode& node);
    void ChangeManaMax(ManaMaxChangeEvent& e, ManaNode& node);
    void ChangeManaRegen(ManaRegenChangeEvent& e, ManaNode& node);
    void StartRegen(OstrumEcs::NodeAddedEvent& e, ActiveManaNode& node);
    void StopRegen(OstrumEcs::NodeRemoveEvent& e, ActiveManaNode& node);

    static void Bind(OstrumEcs::Binder<ManaSystem>& b) {
        b.On<&ManaSystem::ChangeMana>(0);
        b.On<&ManaSystem::ChangeManaMax>(0);
        b.On<&ManaSystem::ChangeManaRegen>(0);
        b.On<&ManaSystem::StartRegen>(0);
        b.On<&ManaSystem::StopRegen>(0);
    }

    // True (notEnoughMana 0) when the skill costs no mana or the caster has none to pay with;
    // otherwise whether the caster's mana covers the cost, with the whole deficit (negative when
    // there is mana to spare).
    static bool HasEnoughMana(const OstrumEcs::Entity& caster, const OstrumEcs::Entity& skill, int32_t& notEnoughMana);

private:
    static Platform::Routine Regenerate(OstrumEcs::EntityPtr unit);
};

} // namespace Brevane
