#pragma once
#include <cstdint>

#include "buffs/buff_events.h"
#include "buffs/catalogue/roster_buff_shares.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"
#include "presentation/description_events.h"

namespace Brevane::Logic {

// Raises the power stat of every hero the player owns by the buff's value at its level.
class UserHeroesPowerStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::UserHeroesPowerStatBuffLogicSystem_AppliedBuffNode;
    using BuffNode = Nodes::UserHeroesPowerStatBuffLogicSystem_BuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);
    void GetDescription(GetDescriptionEvent& e, BuffNode& node);

    // A hero joining the roster receives his share of every buff of this kind already applied.
    void GiveAppliedTo(const OstrumEcs::EntityPtr& hero);

    static void Bind(OstrumEcs::Binder<UserHeroesPowerStatBuffLogicSystem>& b) {
        b.On<&UserHeroesPowerStatBuffLogicSystem::ChangeStat>(0);
        b.On<&UserHeroesPowerStatBuffLogicSystem::RevertStat>(0);
        b.On<&UserHeroesPowerStatBuffLogicSystem::GetDescription>(0);
    }

private:
    RosterBuffShares<int32_t> shares_;
};

} // namespace Brevane::Logic
