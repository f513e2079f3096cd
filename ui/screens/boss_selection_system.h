#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_events.h"
#include "platform/signal.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/boss_selection_data.h"
#include "ui/screens/boss_selection_events.h"

namespace Brevane {

class IBossSelectionApi;

// The boss selection screen's logic: draws (or restores) the offer as the screen becomes active,
// makes a boss, a background and a drop preview of each offered battle, and carries out the choice
// through the boss-selection service.
class BossSelectionSystem : public OstrumEcs::EcsSystem {
public:
    using ActiveScreenNode = Nodes::BossSelectionSystem_ActiveScreenNode;
    using PossibleBossNode = Nodes::BossSelectionSystem_PossibleBossNode;
    using PossibleBattleNode = Nodes::BossSelectionSystem_PossibleBattleNode;
    using DropInfoNode = Nodes::BossSelectionSystem_DropInfoNode;

    // Listens to the choices of the boss-selection service in the locator, when there is one.
    BossSelectionSystem();
    ~BossSelectionSystem() override;

    void Show(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void Show(SelectCampaignLevelEvent& e, OstrumEcs::EntityStubNode& node);
    void RemoveDropInfoEntities(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);
    void ContinueCampaign(BossSelectedEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<BossSelectionSystem>& b) {
        using S = BossSelectionSystem;
        b.On<OstrumEcs::NodeAddedEvent, ActiveScreenNode, &S::Show>(0);
        b.On<SelectCampaignLevelEvent, OstrumEcs::EntityStubNode, &S::Show>(0);
        b.On<&S::RemoveDropInfoEntities>(0);
        b.On<&S::ContinueCampaign>(0);
    }

    // The chosen battle: every possible boss deleted, the battle selected in the campaign, the
    // screen hidden and the battle loaded at the campaign's new level.
    static void LoadNextBattle(const std::string& battlePath);
    // The possible boss made from the boss record of that offered battle; none without one.
    static OstrumEcs::EntityPtr FindPossibleBoss(const std::string& battlePath);
    // The drop preview of a drop pack at a level; empty (logged) for a pack that cannot be read.
    static std::vector<BossDropUIData> GetDropData(const std::string& dropPackPath, int32_t level);

private:
    static void FillScreen(ActiveScreenNode& node);
    std::shared_ptr<IBossSelectionApi> bossApi_;
    Platform::Signal<const std::string&>::Token answerToken_ = 0;
};

} // namespace Brevane
