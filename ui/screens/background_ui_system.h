#pragma once
#include "battle/battle_config.h"
#include "battle/battle_events.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

class BattleBackground;

// Shows the background of every battle as its entities begin to load: the stage of the campaign
// location it is fought in, else what the battle names.
class BackgroundUISystem : public OstrumEcs::EcsSystem {
public:
    using BackgroundUINode = Nodes::BackgroundUISystem_BackgroundUINode;
    using BattleFieldReadyToBattleNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;

    void SetBg(LoadBattleEntitiesEvent& e, BattleFieldReadyToBattleNode& node);

    static void Bind(OstrumEcs::Binder<BackgroundUISystem>& b) { b.On<&BackgroundUISystem::SetBg>(0); }

    // The scene's battle background; none without one.
    static BattleBackground* GetBackgroundUI();
    // The background of the battle on that field.
    static Backgrounds GetBg(BattleFieldReadyToBattleNode& field);
};

} // namespace Brevane
