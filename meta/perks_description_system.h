#pragma once
#include "ecs/system.h"
#include "presentation/description_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Texts of the stat buffs perks grant: the party health bonus, the party auto-attack bonus, the
// spell damage bonus and the party armor. Each turns its buff's number into the one parameter of
// the buff's own translation key, replaces whatever the request held and stops it.
class PerksDescriptionSystem : public OstrumEcs::EcsSystem {
public:
    using PartyHealthPerkNode = Nodes::PerksDescriptionSystem_PartyHealthPerkNode;
    using PartyDamagePerkNode = Nodes::PerksDescriptionSystem_PartyDamagePerkNode;
    using HeroPowerPerkNode = Nodes::PerksDescriptionSystem_HeroPowerPerkNode;
    using PartyArmorPerkNode = Nodes::PerksDescriptionSystem_PartyArmorPerkNode;

    void GetDescription(GetDescriptionEvent& e, PartyHealthPerkNode& node);
    void GetDescription(GetDescriptionEvent& e, PartyDamagePerkNode& node);
    void GetDescription(GetDescriptionEvent& e, HeroPowerPerkNode& node);
    void GetDescription(GetDescriptionEvent& e, PartyArmorPerkNode& node);

    static void Bind(OstrumEcs::Binder<PerksDescriptionSystem>& b) {
        using S = PerksDescriptionSystem;
        using E = GetDescriptionEvent;
        b.On<E, PartyHealthPerkNode, &S::GetDescription>(0);
        b.On<E, PartyDamagePerkNode, &S::GetDescription>(0);
        b.On<E, HeroPowerPerkNode, &S::GetDescription>(0);
        b.On<E, PartyArmorPerkNode, &S::GetDescription>(0);
    }
};

} // namespace Brevane
