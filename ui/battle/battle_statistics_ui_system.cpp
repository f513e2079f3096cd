/*
 * Copies the statistics of a battle into the panel when the panel's node is added. The panel's
 * component leads to the view, and the first built statistics node supplies the figures. Without a
 * view or such a node, the panel keeps what it showed.
 */
#include "ui/battle/battle_statistics_ui_system.h"

#include "battle/battle_statistics.h"
#include "battle/number_utils.h"
#include "ecs/ecs.h"
#include "registry/nodes/battle.h"
#include "ui/battle/battle_screen_components.h"

namespace Brevane {

void BattleStatisticsUISystem::FillStatistics(OstrumEcs::NodeAddedEvent&, StatisticsUINode& panel) {
    BattleStatisticsUI* view = panel.Get<BattleStatisticsUIComponent>().BattleStatisticsUI.Get();
    if (!view) return;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::BattleStatisticsSystem_BattleStatisticsNode>()) {
        if (!node->IsBuilt()) continue;
        const auto& s = node->Get<BattleStatisticsComponent>();
        // Differences of whole numbers taken in 64 bits, held to the shown range.
        const auto dealt = static_cast<int64_t>(s.BossHealth) - static_cast<int64_t>(s.BossHealthLeft);
        // The length is end time minus start time; 1000 boss health with 250 left shows 750 dealt.
        view->Set(s.EndTime - s.StartTime, TruncateToInt(s.TotalHeal), s.HealthPerSecond, s.Overheal,
                  s.DeadUnitsCount, TruncateToInt(static_cast<double>(dealt)), s.BossHealth, s.DispelledDebuffsCount,
                  s.TotalDebuffsCount);
        // One battle fills the panel, so further nodes are ignored.
        return;
    }
}

} // namespace Brevane
