#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"

namespace Brevane {

// Puts a campaign run's difficulty modifiers into each battle as its countdown ends, at the boss's
// level: the boss uses the battle-start skills on the hero, the boss takes the boss buffs, and in
// the run's first battle the hero takes the one-off buffs.
class CampaignModsSystem : public OstrumEcs::EcsSystem {
public:
    void ApplyBattleStartMods(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<CampaignModsSystem>& b) {
        b.On<&CampaignModsSystem::ApplyBattleStartMods>(100);
    }
};

} // namespace Brevane
