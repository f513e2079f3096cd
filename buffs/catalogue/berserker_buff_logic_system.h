#pragma once
#include <cstdint>
#include <unordered_map>

#include "buffs/buff_events.h"
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Gives the unit whose buff group holds the buff the armor and damage bonus of the buff's stack
// count: entry c of ArmorFactor and DamageFactor at count c. Every count change moves the unit from
// the pair it holds to the pair of the new count, and the end takes away the pair it holds.
class BerserkerBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::BerserkerBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::BerserkerBuffLogicSystem_AppliedBuffNode;

    void ApplyBuff(AddBuffEvent& e, AppliedBuffNode& node);
    void CancelBuff(EndBuffEvent& e, AppliedBuffNode& node);
    void UpdateStacksPower(ChangeStackEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<BerserkerBuffLogicSystem>& b) {
        b.On<&BerserkerBuffLogicSystem::ApplyBuff>(0);
        b.On<&BerserkerBuffLogicSystem::CancelBuff>(0);
        b.On<&BerserkerBuffLogicSystem::UpdateStacksPower>(10);
    }

private:
    struct Power {
        float Armor = 0.0f;
        float Damage = 0.0f;
    };
    static Power PowerAtCount(AppliedBuffNode& node);
    static void Send(AppliedBuffNode& node, const OstrumEcs::EntityPtr& owner, Power power);
    // The pair each applied buff has given its owner, by buff entity id.
    std::unordered_map<uint64_t, Power> held_;
};

} // namespace Brevane::Logic
