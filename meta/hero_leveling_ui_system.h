#pragma once
#include "ecs/system.h"
#include "meta/level_events.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

// The level-up screen: marks a player's hero that gains a level, opens the screen over the main
// menu for a marked hero, gives the hero's chest of its new level and shows the perk it opens.
class HeroLevelingUISystem : public OstrumEcs::EcsSystem {
public:
    using LeveledHeroNode = Nodes::HeroLevelingUISystem_LeveledHeroNode;
    using ScreenNode = Nodes::HeroLevelingUISystem_ScreenNode;
    using ActiveScreenNode = Nodes::HeroLevelingUISystem_ActiveScreenNode;
    using HeroNode = Nodes::EquipmentScreenSystem_HeroNode;
    using ActiveMainMenuNode = Nodes::MainMenuUISystem_ActiveMainMenuNode;

    void MarkHeroAsLeveledUp(ChangeLevelEvent& e, HeroNode& node);
    // Both hooks open the screen once a marked hero meets the active main menu.
    void ShowHeroLevelUp(OstrumEcs::NodeAddedEvent& e, LeveledHeroNode& node);
    void ShowHeroLevelUp(OstrumEcs::NodeAddedEvent& e, ActiveMainMenuNode& node);
    void FillLevelUpScreen(OstrumEcs::NodeAddedEvent& e, ActiveScreenNode& node);
    void HideLevelUpScreen(OstrumEcs::NodeRemoveEvent& e, ActiveScreenNode& node);

    static void Bind(OstrumEcs::Binder<HeroLevelingUISystem>& b) {
        using S = HeroLevelingUISystem;
        b.On<&S::MarkHeroAsLeveledUp>(0);
        b.On<OstrumEcs::NodeAddedEvent, LeveledHeroNode, &S::ShowHeroLevelUp>(0);
        b.On<OstrumEcs::NodeAddedEvent, ActiveMainMenuNode, &S::ShowHeroLevelUp>(0);
        b.On<&S::FillLevelUpScreen>(0);
        b.On<&S::HideLevelUpScreen>(0);
    }
};

} // namespace Brevane
