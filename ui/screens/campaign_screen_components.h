#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "registry/component_ids.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/new_location_screen.h"
#include "ui/screens/units_upgrade_screen.h"
#include "ui/screens/boss_info_dialog.h"
#include "ui/screens/boss_selection_ui_controller.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"

namespace Brevane {

// One skill that the boss information dialog lists.
struct BossInfoSkillConfig {
    std::string SkillPath;             // configuration path of the skill to describe
    bool IsVisibleInBossQueue = false; // the boss's skill queue shows it during battle
};
BOOST_DESCRIBE_STRUCT(BossInfoSkillConfig, (), (SkillPath, IsVisibleInBossQueue))

// The skills that a boss's information dialog lists, from the boss record.
struct BossInfoComponent : OstrumEcs::Component<BossInfoComponent> {
    static constexpr int16_t TYPE_ID = 451;
    std::vector<BossInfoSkillConfig> Skills;
};
BOOST_DESCRIBE_STRUCT(BossInfoComponent, (), (Skills))

// Marks a boss entity built for a battle offered on the boss selection screen.
struct PossibleBossComponent : OstrumEcs::Component<PossibleBossComponent> {
    static constexpr int16_t TYPE_ID = 425;
};
BOOST_DESCRIBE_STRUCT(PossibleBossComponent, (), ())

// The campaign screens below are scene objects bound to their screen entities; clones never
// carry them. Each holds the view named, added with the screen that draws it.

// Holds the boss information dialog, a behaviour of the dialog's scene object.
struct BossInfoDialogComponent : Platform::BehaviourOf<BossInfoDialogComponent>,
                                 OstrumEcs::SceneComponent<BossInfoDialogComponent> {
    static constexpr int16_t TYPE_ID = 452;
    Platform::Ref<UI::BossInfoDialog> BossInfoDialog;
};
BOOST_DESCRIBE_STRUCT(BossInfoDialogComponent, (), ())

// Holds the boss selection screen (BossSelectionUIController), a behaviour of the screen's object.
struct BossSelectionUIControllerComponent : Platform::BehaviourOf<BossSelectionUIControllerComponent>,
                                            OstrumEcs::SceneComponent<BossSelectionUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 465;
    Platform::Ref<UI::BossSelectionUIController> BossSelectionUIController;
};
BOOST_DESCRIBE_STRUCT(BossSelectionUIControllerComponent, (), ())

// Holds the campaign battle loss screen (CampaignBattleLoseUIController).
struct CampaignBattleLoseUIControllerComponent : Platform::BehaviourOf<CampaignBattleLoseUIControllerComponent>,
                                                 OstrumEcs::SceneComponent<CampaignBattleLoseUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 466;
    Platform::Ref<Brevane::UI::CampaignBattleLoseUIController> CampaignBattleLoseUIController;
};
BOOST_DESCRIBE_STRUCT(CampaignBattleLoseUIControllerComponent, (), ())

// Holds the campaign battle win screen (BattleWinUIController), a behaviour of its scene object.
struct BattleWinUIControllerComponent : Platform::BehaviourOf<BattleWinUIControllerComponent>,
                                        OstrumEcs::SceneComponent<BattleWinUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 467;
    Platform::Ref<UI::BattleWinUIController> BattleWinUIController;
};
BOOST_DESCRIBE_STRUCT(BattleWinUIControllerComponent, (), ())

// Holds the continue-campaign screen (ContinueCampaignScreen).
struct ContinueCampaignScreenComponent : Platform::BehaviourOf<ContinueCampaignScreenComponent>,
                                         OstrumEcs::SceneComponent<ContinueCampaignScreenComponent> {
    static constexpr int16_t TYPE_ID = 504;
    Platform::Ref<Brevane::ContinueCampaignScreen> ContinueCampaignScreen;
};
BOOST_DESCRIBE_STRUCT(ContinueCampaignScreenComponent, (), ())

// Holds the new location screen (NewLocationScreen).
struct NewLocationScreenComponent : Platform::BehaviourOf<NewLocationScreenComponent>,
                                    OstrumEcs::SceneComponent<NewLocationScreenComponent> {
    static constexpr int16_t TYPE_ID = 512;
    Platform::Ref<Brevane::NewLocationScreen> NewLocationScreen;
};
BOOST_DESCRIBE_STRUCT(NewLocationScreenComponent, (), ())

// Holds the units upgrade screen (UnitsUpgradeScreen).
struct UnitsUpgradeScreenComponent : Platform::BehaviourOf<UnitsUpgradeScreenComponent>,
                                     OstrumEcs::SceneComponent<UnitsUpgradeScreenComponent> {
    static constexpr int16_t TYPE_ID = 520;
    Platform::Ref<Brevane::UI::UnitsUpgradeScreen> UnitsUpgradeScreen;
};
BOOST_DESCRIBE_STRUCT(UnitsUpgradeScreenComponent, (), ())

} // namespace Brevane
