#pragma once
#include <cstdint>

#include "buffs/buff_events.h"
#include "buffs/catalogue/roster_buff_shares.h"
#include "ecs/event.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"
#include "registry/nodes/services.h"

namespace Brevane::Logic {

// Raises the party health stat of every hero the player owns by the buff's value at its level.
// When a hero joins the roster it gives him his share of every roster-wide buff already applied,
// then equips the user's perks anew, so that what they grant reaches the roster as it now stands.
class UserHeroesMasteryStatBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using AppliedBuffNode = Nodes::UserHeroesMasteryStatBuffLogicSystem_AppliedBuffNode;
    using BuffNode = Nodes::UserHeroesMasteryStatBuffLogicSystem_BuffNode;
    using SelfHeroNode = Nodes::SavingSystem_SelfHeroNode;

    void ChangeStat(AddBuffEvent& e, AppliedBuffNode& node);
    void RevertStat(EndBuffEvent& e, AppliedBuffNode& node);
    void UpdateStat(OstrumEcs::NodeAddedEvent& e, SelfHeroNode& node);

    void GiveAppliedTo(const OstrumEcs::EntityPtr& hero);

    static void Bind(OstrumEcs::Binder<UserHeroesMasteryStatBuffLogicSystem>& b) {
        b.On<&UserHeroesMasteryStatBuffLogicSystem::ChangeStat>(0);
        b.On<&UserHeroesMasteryStatBuffLogicSystem::RevertStat>(0);
        b.On<&UserHeroesMasteryStatBuffLogicSystem::UpdateStat>(0);
    }

private:
    RosterBuffShares<int32_t> shares_;
};

} // namespace Brevane::Logic
