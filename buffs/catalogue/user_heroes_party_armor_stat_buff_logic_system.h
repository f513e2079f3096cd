#pragma once
#include <cstdint>

#include "buffs/buff_events.h"
#include "buffs/catalogue/roster_buff_shares.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane::Logic {

// Raises the party armor stat of every hero the player owns by the buff's value at its level.
class UserHeroesPartyArmorStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::UserHeroesPartyArmorStatBuffLogicSystem_AppliedBuffNode;
    using BuffNode = Nodes::UserHeroesPartyArmorStatBuffLogicSystem_BuffNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);

    // A hero joining the roster receives his share of every buff of this kind already applied.
    void GiveAppliedTo(const OstrumEcs::EntityPtr& hero);

    static void Bind(OstrumEcs::Binder<UserHeroesPartyArmorStatBuffLogicSystem>& b) {
        b.On<&UserHeroesPartyArmorStatBuffLogicSystem::ChangeStat>(0);
        b.On<&UserHeroesPartyArmorStatBuffLogicSystem::RevertStat>(0);
    }

private:
    RosterBuffShares<int32_t> shares_;
};

} // namespace Brevane::Logic
