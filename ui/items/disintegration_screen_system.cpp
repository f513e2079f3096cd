/*
 * Settles the pending rewards when the disintegration screen becomes active and shows what became
 * of them. ShowScreen builds one plan, gives the view a display copy of its blocks through
 * AsShown, and applies the plan itself on both of its paths. The plan has to be built before
 * ApplyDecisions runs, since the screen plays back the same decisions that are then carried out.
 */
#include "ui/items/disintegration_screen_system.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/disintegration_system.h"
#include "items/economy_components.h"
#include "items/economy_screen_components.h"
#include "items/item_utils.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "ui/items/disintegration_screen_controller.h"

namespace Brevane::UI {

namespace {

// An element without an entity or without a config path gives an empty string instead of a null
// dereference.
std::string PathOf(const DisintegrationElementData& e) {
    return e.ItemEntity && e.ItemEntity->ConfigPath ? *e.ItemEntity->ConfigPath : std::string();
}

// The yield of a record at a level, from its prototype; none when the record has no yield.
std::optional<int64_t> RecordYield(const std::string& path, int32_t level) {
    try {
        const OstrumEcs::EntityPtr prototype = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
        const auto* yield = prototype ? prototype->Get<DisintegrationExperienceComponent>() : nullptr;
        if (!yield || yield->ExperiencePerLevel.empty()) return std::nullopt;
        return LevelUtils::GetLeveledValue(yield->ExperiencePerLevel, level);
    } catch (const std::exception& e) {
        // A record that cannot be read costs only the substituted figure: it is logged, and
        // AsShown leaves the element's own experience in place.
        Platform::Log::Error("The yield of \"" + path + "\" cannot be read: " + e.what());
        return std::nullopt;
    }
}

// An owned item that passes its rarity on is taken apart as its replacement's record at its own
// level, so its bonus shows that yield: the bar then ends where the slot item really stands.
std::vector<DisintegrationBlockData> AsShown(const std::vector<DisintegrationBlockData>& blocks) {
    // The changes go into a copy, so ApplyDecisions still receives the plan's original figures.
    std::vector<DisintegrationBlockData> shown = blocks;
    for (DisintegrationBlockData& block : shown)
        for (DisintegrationElementData& element : block.DisintegrationElementsData) {
            if (!element.IsOwned() || !element.IsRarityExtraction) continue;
            const std::string key = ItemUtils::GetGroupKey(PathOf(element));
            // The replacement is the first retained element of the same block that shares the
            // group key; the search stops there even when its record has no yield.
            for (const DisintegrationElementData& kept : block.DisintegrationElementsData)
                if (kept.IsRetained() && ItemUtils::GetGroupKey(PathOf(kept)) == key) {
                    // The record comes from the kept item but the level from the one taken apart:
                    // an element at level 3 shows the kept record's yield for level 3, whatever
                    // level the kept item has.
                    if (auto yield = RecordYield(PathOf(kept), element.RewardUIData.Level)) element.DisintegrationExp = yield;
                    break;
                }
        }
    return shown;
}

} // namespace

void DisintegrationScreenSystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    const DisintegrationPlan plan = DisintegrationSystem::BuildBlocks();
    if (plan.Blocks.empty() && plan.OtherRewards.empty()) {
        OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
        DisintegrationSystem::ApplyDecisions(plan);
        return;
    }
    DisintegrationScreenController* screen =
        node.Get<DisintegrationScreenControllerComponent>().DisintegrationScreenController.Get();
    // A missing view must not hold the rewards back, so the error is only logged and the plan is
    // applied below all the same.
    if (screen) {
        screen->Show();
        screen->Set(AsShown(plan.Blocks), plan.OtherRewards);
    } else {
        Platform::Log::Error("The disintegration screen has no view: the rewards are settled unseen");
    }
    DisintegrationSystem::ApplyDecisions(plan);
}

} // namespace Brevane::UI
