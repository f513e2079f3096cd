/*
 * Carries a level gain from the event to the level-up screen. A level event marks the hero, and
 * once a marked hero and the active main menu exist together, whichever came second raises the
 * screen change. Filling the active screen then gives the chest of the hero's level, shows it with
 * the level's perk and takes the mark off. The mark is the only state passed between these steps,
 * so a gain made away from the menu waits on the hero until the menu is active.
 */
#include "meta/hero_leveling_ui_system.h"

#include <optional>
#include <string>
#include <vector>

#include "items/item_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/hero_market_components.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/level_utils.h"
#include "meta/meta_scene_components.h"
#include "meta/perk_components.h"
#include "meta/perk_selection_system.h"
#include "meta/reward_ui_data_of.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/perk_view_requests.h"
#include "presentation/screen_events.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// Opens the level-up screen when a hero is marked and the main menu is active.
void OpenIfMarkedOverMenu() {
    // Each hook knows only its own node, so both are looked up here and the order in which they
    // appear does not matter.
    if (!Ecs::FirstNode<HeroLevelingUISystem::LeveledHeroNode>()) return;
    if (!Ecs::FirstNode<HeroLevelingUISystem::ActiveMainMenuNode>()) return;
    Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::LEVEL_UP));
}

// The path of the perk that the level opens: in each pool list the first entry of that level,
// and of those the first that names a perk.
std::optional<std::string> PerkOfLevel(const EntityPtr& hero, int32_t level) {
    const auto* pools = hero->Get<PerksPoolComponent>();
    if (!pools) return std::nullopt;
    for (const auto& list : pools->Pool) {
        for (const PerkPoolData& entry : list) {
            if (entry.RequiredLevel != level) continue;
            // Only a list's first entry of the level counts: for level 3, an unnamed entry
            // followed by a named one, both at 3, ends this list, and the next list is searched.
            if (!entry.PerkConfigPath.empty()) return entry.PerkConfigPath;
            break;
        }
    }
    return std::nullopt;
}

} // namespace

void HeroLevelingUISystem::MarkHeroAsLeveledUp(ChangeLevelEvent&, HeroNode& node) {
    // Level events can come one per level, so a hero that climbs twice before the screen opens
    // keeps a single mark.
    node.GetEntity().AddComponentIfAbsent(OstrumEcs::NewComponent<HeroLeveledUpMarkComponent>());
}

void HeroLevelingUISystem::ShowHeroLevelUp(OstrumEcs::NodeAddedEvent&, LeveledHeroNode&) { OpenIfMarkedOverMenu(); }

void HeroLevelingUISystem::ShowHeroLevelUp(OstrumEcs::NodeAddedEvent&, ActiveMainMenuNode&) { OpenIfMarkedOverMenu(); }

void HeroLevelingUISystem::FillLevelUpScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    const auto marked = Ecs::FirstNode<LeveledHeroNode>();
    if (!marked) {
        // Nothing to greet: the screen closes again rather than stand empty over the menu.
        Platform::Log::Error("HeroLevelingUISystem: the level-up screen opened with no hero that gained a level");
        node.GetEntity().SendEvent(HideScreenEvent{});
        return;
    }
    const EntityPtr hero = marked->EntityPtr();
    const std::string heroName = hero->ConfigPath.value_or(hero->Name.value_or("?"));

    std::string portrait;
    if (const auto* sprite = hero->Get<SpriteComponent>()) portrait = sprite->SpriteId;
    else Platform::Log::Error("HeroLevelingUISystem: \"" + heroName + "\" has no portrait");

    const int32_t level = LevelUtils::GetLevel(hero);
    std::optional<RewardUIData> chest;
    const auto* rewards = hero->Get<HeroLevelRewardComponent>();
    // The level is the index into the paths: three paths serve levels 0 to 2, while level 3 or -1
    // goes to the log below.
    if (rewards && level >= 0 && static_cast<std::size_t>(level) < rewards->LootContainerPaths.size()) {
        const std::string& path = rewards->LootContainerPaths[static_cast<std::size_t>(level)];
        if (const EntityPtr container = OstrumEcs::SkillsUtils::CreateFromRecord(path, "HeroLevelingUISystem: level chest")) {
            // Read before the chest is given, so the card does not depend on what the give
            // handlers do to the container.
            chest = RewardUIDataOf(container);
            const auto user = Ecs::FirstNode<Nodes::TopPanelSystem_SelfUserNode>();
            if (user) {
                container->SendEvent(GiveEvent(user->GetEntity().GetShared<UserGroupComponent>(), user->EntityPtr()));
            } else {
                Platform::Log::Error("HeroLevelingUISystem: no player takes the level chest \"" + path + "\"");
            }
        }
    } else {
        Platform::Log::Error("HeroLevelingUISystem: \"" + heroName + "\" has no chest for level " + std::to_string(level));
    }

    std::optional<PerkSelectionElementData> perkCard;
    if (const auto perkPath = PerkOfLevel(hero, level)) {
        if (const EntityPtr perk = OstrumEcs::SkillsUtils::CreateFromRecord(*perkPath, "HeroLevelingUISystem: level perk")) {
            PerkSelectionElementData card = PerkSelectionSystem::GetPerkElementData(perk, hero);
            // The level's perk is shown as a plain card whatever its own rarity.
            card.Rarity = Rarity::Common;
            perkCard = std::move(card);
            // The perk entity was made only to build the card; the hero does not receive it here.
            OstrumEcs::EcsScheduler::RemoveEntityWithDelay(perk);
        }
    }

    PerkViewRequests::ShowLevelUp(node.Get<LevelUpScreenComponent>(), portrait, chest, perkCard);
    // With the mark left on, the next activation of the main menu would open the screen and give
    // the chest again.
    hero->RemoveIfPresent<HeroLeveledUpMarkComponent>();
}

void HeroLevelingUISystem::HideLevelUpScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    PerkViewRequests::HideLevelUp(node.Get<LevelUpScreenComponent>());
}

} // namespace Brevane
