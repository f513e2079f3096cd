/*
 * Declares one description handler per kind of node and binds each to its event. The handler for a
 * perk creates each buff the perk lists, sends it a new narrative request and gathers the answers,
 * so the buff handlers here can serve as the second step of that request. Those buff handlers
 * ignore other description types and fill their text's parameters by position.
 */
#pragma once
#include "ecs/system.h"
#include "registry/nodes/priest.h"
#include "presentation/description_events.h"
#include "presentation/mastery_description_event.h"

namespace Brevane {

// Texts of perks (the narrative texts of the buffs a perk grants, whatever the hero class), of the
// Priest's perk buffs and of the mana perk buffs, and the Priest's mastery stat.
class PriestPerksDescriptionSystem : public OstrumEcs::EcsSystem {
public:
    using PerkNode = Nodes::PriestPerksDescriptionSystem_PerkNode;
    using HealAddsHotPerkNode = Nodes::PriestPerksDescriptionSystem_HealAddsHotPerkNode;
    using HealLowHPUnitPerkNode = Nodes::PriestPerksDescriptionSystem_HealLowHPUnitPerkNode;
    using FreeStrongHealPerkNode = Nodes::PriestPerksDescriptionSystem_FreeStrongHealPerkNode;
    using StrongHealShieldPerkNode = Nodes::PriestPerksDescriptionSystem_StrongHealShieldPerkNode;
    using MaxManaPerkNode = Nodes::PriestPerksDescriptionSystem_MaxManaPerkNode;
    using ManaRegenPerkNode = Nodes::PriestPerksDescriptionSystem_ManaRegenPerkNode;
    using HotArmorPerkNode = Nodes::PriestPerksDescriptionSystem_HotArmorPerkNode;
    using PriestMasteryNode = Nodes::PriestPerksDescriptionSystem_PriestMasteryNode;

    // Unlike the buff overloads, this one does not check the description type. It replaces
    // e.Result with the gathered texts and cancels the event once the perk lists at least one buff
    // path, even if that buff cannot be created.
    void GetDescription(GetDescriptionEvent& e, PerkNode& node);
    void GetDescription(GetDescriptionEvent& e, HealAddsHotPerkNode& node);
    void GetDescription(GetDescriptionEvent& e, HealLowHPUnitPerkNode& node);
    // The stored chance is divided by 100 before formatting, so 25 is passed on as 0.25.
    void GetDescription(GetDescriptionEvent& e, FreeStrongHealPerkNode& node);
    // Fills three parameters; if the skill name or the shield buff's duration cannot be read, the
    // whole text stays unanswered.
    void GetDescription(GetDescriptionEvent& e, StrongHealShieldPerkNode& node);
    void GetDescription(GetDescriptionEvent& e, MaxManaPerkNode& node);
    void GetDescription(GetDescriptionEvent& e, ManaRegenPerkNode& node);
    void GetDescription(GetDescriptionEvent& e, HotArmorPerkNode& node);
    void GetDescription(GetMasteryStatDescriptionEvent& e, PriestMasteryNode& node);

    static void Bind(OstrumEcs::Binder<PriestPerksDescriptionSystem>& b) {
        using S = PriestPerksDescriptionSystem;
        using E = GetDescriptionEvent;
        // GetDescription is overloaded, so the event and node types are spelled out to select the
        // overload; a new handler needs its own line here to be bound.
        b.On<E, PerkNode, &S::GetDescription>(0);
        b.On<E, HealAddsHotPerkNode, &S::GetDescription>(0);
        b.On<E, HealLowHPUnitPerkNode, &S::GetDescription>(0);
        b.On<E, FreeStrongHealPerkNode, &S::GetDescription>(0);
        b.On<E, StrongHealShieldPerkNode, &S::GetDescription>(0);
        b.On<E, MaxManaPerkNode, &S::GetDescription>(0);
        b.On<E, ManaRegenPerkNode, &S::GetDescription>(0);
        b.On<E, HotArmorPerkNode, &S::GetDescription>(0);
        b.On<GetMasteryStatDescriptionEvent, PriestMasteryNode, &S::GetDescription>(0);
    }
};

} // namespace Brevane
