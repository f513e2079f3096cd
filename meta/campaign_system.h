#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "battle/unit_class.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "meta/campaign_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_events.h"
#include "meta/campaign_scaling_config.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/services.h"
#include "meta/tutorial_events.h"

namespace Brevane {

// Creates the one "Campaign" entity of a run at a location and difficulty, offers the battles of
// each campaign level, records the battles chosen, keeps the menu's selected location and removes
// the campaign at its end. Bad input is logged and makes nothing: no half-built campaign exists.
class CampaignSystem : public OstrumEcs::EcsSystem {
public:
    using CampaignNode = Nodes::CampaignSystem_CampaignNode;
    using CampaignHeroNode = Nodes::CampaignSystem_CampaignHeroNode;
    using SelectedLocationNode = Nodes::CampaignSystem_SelectedLocationNode;

    // The Oracle a Necro hero's party gets in place of the configured one.
    static constexpr const char* NECRO_ORACLE_PATH = "units/necro-oracle/unit";

    void CreateCampaign(CreateCampaignEvent& e, OstrumEcs::EntityStubNode& node);
    void GetNextCampaignLevels(GetNextCampaignLevelsEvent& e, OstrumEcs::EntityStubNode& node);
    void MarkLevelAsSelected(SelectCampaignLevelEvent& e, OstrumEcs::EntityStubNode& node);
    void DestroyCampaign(EndCampaignEvent& e, OstrumEcs::EntityStubNode& node);
    void SelectCampaign(SelectCampaignLocationEvent& e, OstrumEcs::EntityStubNode& node);
    void SelectTutorial(SelectTutorialLocationEvent& e, OstrumEcs::EntityStubNode& node);
    void MarkFirstBattleAsCountedDown(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void SelectLastLocation(OstrumEcs::NodeAddedEvent& e, Nodes::SavingSystem_LoadedSessionNode& node);

    static void Bind(OstrumEcs::Binder<CampaignSystem>& b) {
        using S = CampaignSystem;
        b.On<&S::CreateCampaign>(0);
        b.On<&S::GetNextCampaignLevels>(0);
        b.On<SelectCampaignLevelEvent, OstrumEcs::EntityStubNode, &S::MarkLevelAsSelected>(0);
        b.On<&S::DestroyCampaign>(0);
        b.On<&S::SelectCampaign>(0);
        b.On<&S::SelectTutorial>(0);
        b.On<&S::MarkFirstBattleAsCountedDown>(150);
        b.On<&S::SelectLastLocation>(100);
    }

    // The running campaign, or none.
    static std::shared_ptr<CampaignNode> Campaign();

    // Up to the pool's CountToSelect different battles of pool `level`, in draw order; the pools are
    // not changed. A level outside the list offers nothing (logged).
    static std::vector<std::string> GetLevelsFromPools(int32_t level, const std::vector<LevelsPoolData>& pools);
    // Selects the battle for the next campaign level: it becomes the selected battle, the campaign
    // level rises by 1, and the battle is used up in the pools.
    static void MarkLevelAsSelected(const std::string& path);
    // Counts the battle as passed and, once it may be selected no more, takes it out of every pool.
    static void MarkLevelAsSelectedInPool(const std::string& path, CampaignLevelsPoolComponent& pools);

    // The menu's selected location, on the entity "SelectedLocation" (made on first need).
    static SelectedCampaignComponent& GetOrCreateSelectedLocationCampaign();
    // A run as the main menu's campaign button starts one: its location drawn from the hero's
    // choices for the menu's location (0 without any), the campaign created at the difficulty, its
    // first battle selected and loaded. False (logged) when no campaign or battle could be made;
    // then no run is left behind.
    static bool StartRun(const CampaignComponent* heroCampaign, int32_t menuLocation, int32_t difficulty);

    // The unit record of a class: the Necro's own Oracle for a Necro hero, else the configured one;
    // empty (logged) for a class without a configured path.
    static std::string GetClassConfigPath(const CampaignScalingConfig* config, UnitClass unitClass,
                                          const OstrumEcs::Entity* hero);
    // A chat name for a unit of the class, taken out of the class's list, or of the list of None
    // once the class's own is used up; empty when neither has one left.
    static std::string GetName(UnitClass unitClass, std::map<UnitClass, std::vector<std::string>>& names);
    // The run's starting classes: for each group, Count classes drawn from its Classes.
    static std::vector<UnitClass> GetStartingUnits(const CampaignScalingConfig* config);

    // 1, 2, ..., the number of pools of the selected hero's location; empty for an unknown location.
    static std::vector<int32_t> GetBossesLevels(int32_t locationNumber);
    // The location's initial boss level; 0 for an unknown location.
    static int32_t GetLocationBossInitialLevel(int32_t locationNumber);
    // Selects in the menu the tutorial while the selected hero has not passed it, else the last
    // location the keys open.
    static void SelectLastLocationForHero();

    // The run's modifiers for the difficulty: of the entries whose threshold is at most the
    // difficulty the last in the configuration's order, with ModsCount boss buffs drawn from its
    // pool and its one-off hero buffs and battle-start skills as configured; none without an entry.
    static std::optional<ModsData> GetCampaignMods(const CampaignLocationLevels& location, int32_t difficulty);
    // A uniformly drawn element, taken out of the list; empty for an empty list.
    static std::string GetModAndRemoveFromPool(std::vector<std::string>& list);
};

} // namespace Brevane
