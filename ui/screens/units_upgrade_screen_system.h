#pragma once
#include <optional>
#include <vector>

#include "battle/unit_class.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_events.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "ui/screens/units_upgrade_screen.h"

namespace Brevane {

struct ClassBonusData;
struct CampaignScalingConfig;

// The units upgrade screen: offers the class of the run due for promotion, with the classes it can
// become, and promotes one unit of it to the tapped class before the run goes on.
class UnitsUpgradeScreenSystem : public OstrumEcs::EcsSystem {
public:
    using ScreenNode = Nodes::UnitsUpgradeScreenSystem_ScreenNode;
    using ActiveScreenNode = Nodes::UnitsUpgradeScreenSystem_ActiveScreenNode;
    using UnitToUpgradeNode = Nodes::UnitsUpgradeScreenSystem_UnitToUpgradeNode;

    static constexpr const char* PLAYER_UNIT_PATH = "player";

    void ShowScreen(ShowScreenEvent& e, ScreenNode& node);
    void HideScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);
    void SelectClassUpgrade(SelectUnitToUpgradeEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<UnitsUpgradeScreenSystem>& b) {
        using S = UnitsUpgradeScreenSystem;
        b.On<ShowScreenEvent, ScreenNode, &S::ShowScreen>(0);
        b.On<OstrumEcs::NodeRemoveEvent, ActiveScreenNode, &S::HideScreen>(0);
        b.On<SelectUnitToUpgradeEvent, OstrumEcs::EntityStubNode, &S::SelectClassUpgrade>(0);
    }

    // Fills the screen with the class given, or else one drawn from the run; a screen without a
    // class to offer (no candidate, or a class the tree lacks) shows what it can and keeps none.
    static void FillScreen(ScreenNode& node, std::optional<UnitClass> unitClass);
    // The class due for promotion: among the run's units (the hero apart) whose class the tree
    // promotes and the upgrade order lists, one of the lowest order, drawn by units; none without one.
    static std::optional<UnitClass> DrawClassToUpgrade();
    // The card of a class; none (logged) without its unit record.
    static std::optional<UI::UnitClassUIData> GetClassUIData(UnitClass unitClass);
    static std::vector<UI::UnitClassUIData> GetPossibleUpgradesData(UnitClass unitClass);
    static std::optional<UI::ClassBonusUIData> GetBonusUIData(const ClassBonusData* bonus);
    // The run's next battle begins a stage of its location.
    static bool HasNewLocation();
};

} // namespace Brevane
