#pragma once
#include <vector>

#include "battle/battle_events.h"
#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "presentation/boss_info_events.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/boss_info_dialog.h"

namespace Brevane {

// Fills the boss information dialog for the boss asked about and opens it, except between the end
// of a battle and the end of the next countdown (the boss selection screen opens it again).
class BossInfoUISystem : public OstrumEcs::EcsSystem {
public:
    using BossInfoDialogNode = Nodes::BossInfoUISystem_BossInfoDialogNode;
    using ActiveScreenNode = Nodes::BossSelectionSystem_ActiveScreenNode;
    using BattleFieldReadyToBattleNode = Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode;

    void ShowScreen(ShowBossInfoDialogEvent& e, OstrumEcs::EntityStubNode& node);
    void UnblockInfo(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    // The end of a countdown lets the dialog open again; the dialog is not hidden.
    void HideAndBlock(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    // The end of a battle closes the dialog, giving the game its time back, and keeps it closed.
    void HideAndBlock(EndBattleEvent& e, BattleFieldReadyToBattleNode& node);

    static void Bind(OstrumEcs::Binder<BossInfoUISystem>& b) {
        using S = BossInfoUISystem;
        b.On<&S::ShowScreen>(0);
        b.On<&S::UnblockInfo>(0);
        b.On<BattleCountedDownEvent, OstrumEcs::EntityStubNode, &S::HideAndBlock>(0);
        b.On<EndBattleEvent, BattleFieldReadyToBattleNode, &S::HideAndBlock>(0);
    }

    // The dialog of the scene; none when the scene has none.
    static UI::BossInfoDialog* Dialog();
    // The lines of the boss's configured skills, each described for the boss at its level. A
    // configured skill the boss does not own is described from an entity made for the purpose and
    // removed again.
    static std::vector<UI::BossInfoSkillData> GetSkillsData(const OstrumEcs::EntityPtr& boss);
};

} // namespace Brevane
