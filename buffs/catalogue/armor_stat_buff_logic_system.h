#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"
#include "presentation/description_events.h"

namespace Brevane::Logic {

// Raises the party armor stat of the unit holding the buff, by one value for every level, and
// describes the buff by that value.
class ArmorStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using ArmorStatBuffNode = Nodes::ArmorStatBuffLogicSystem_ArmorStatBuffNode;
    using AppliedArmorStatBuffNode = Nodes::ArmorStatBuffLogicSystem_AppliedArmorStatBuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedArmorStatBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedArmorStatBuffNode& node);
    void GetDescription(GetDescriptionEvent& e, ArmorStatBuffNode& node);

    static void Bind(OstrumEcs::Binder<ArmorStatBuffLogicSystem>& b) {
        b.On<&ArmorStatBuffLogicSystem::ChangeStat>(0);
        b.On<&ArmorStatBuffLogicSystem::RevertStat>(0);
        b.On<&ArmorStatBuffLogicSystem::GetDescription>(0);
    }

private:
    static void Change(AppliedArmorStatBuffNode& node, bool isRevert);
};

} // namespace Brevane::Logic
