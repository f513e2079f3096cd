#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Fills the statistics panel with the battle's statistics whenever the panel is enabled.
class BattleStatisticsUISystem : public OstrumEcs::EcsSystem {
public:
    using StatisticsUINode = Nodes::BattleStatisticsUISystem_StatisticsUINode;

    void FillStatistics(OstrumEcs::NodeAddedEvent& e, StatisticsUINode& panel);

    static void Bind(OstrumEcs::Binder<BattleStatisticsUISystem>& b) {
        b.On<&BattleStatisticsUISystem::FillStatistics>(0);
    }
};

} // namespace Brevane
