/*
 * Moves an item one step along its grades, either by raising the level of the same entity or by
 * swapping it for a new entity. The handler first settles what can stop it (record, configuration,
 * grades, owner, next record) and returns with the item untouched; only then does it change levels
 * or send events. Both paths free the old slot before they ask for a new one, through the same
 * group the item was found in.
 */
#include "items/item_upgrade_system.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "items/item_events.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/group_components.h"
#include "items/items_level_config.h"
#include "items/user_components.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The unit group wins when the item has both, so an item carried by a hero is handled as the
// hero's.
std::shared_ptr<OstrumEcs::GroupComponent> OwnersGroup(const EntityPtr& item) {
    if (auto unit = item->GetShared<UnitGroupComponent>()) return unit;
    return item->GetShared<UserGroupComponent>();
}

const OstrumEcs::OrderedMap<int32_t, std::string>* FindGrades(const ItemsLevelConfig& config, const std::string& path) {
    const auto found = config.ItemLevels.find(path);
    return found == config.ItemLevels.end() ? nullptr : &found->second;
}

} // namespace

void ItemUpgradeSystem::UpgradeItem(UpgradeItemEvent&, UpgradableItemNode& node) {
    const EntityPtr item = node.EntityPtr();
    const std::string what = "Grading up " + item->ToString();
    if (!item->ConfigPath) {
        Platform::Log::Error(what + ": it comes from no record, so it has no grades");
        return;
    }
    std::shared_ptr<const ItemsLevelConfig> config;
    try {
        config = ItemsLevelConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(what + ": no \"items-level-config\": " + error.what());
        return;
    }
    const auto* grades = config ? FindGrades(*config, *item->ConfigPath) : nullptr;
    if (!grades) {
        Platform::Log::Error(what + ": \"" + *item->ConfigPath + "\" has no grades in \"items-level-config\"");
        return;
    }
    const int32_t level = node.Get<LevelComponent>().Level;

    // The grade the item is in, and the next one after its own level, in the record's order.
    bool hasGrade = false, atGradeEnd = false;
    std::optional<std::string> next;
    // Needs the last levels in ascending order. With grades ending at 10, 20 and 30, level 10 is a
    // grade end whose next is the record at 20; level 30 is a grade end without a next; level 31
    // has no grade. At level 7, next is the record at 10, the item's own grade, but the level-up
    // path returns before using it.
    grades->ForEach([&](int32_t lastLevel, const std::string& record) {
        if (lastLevel >= level) hasGrade = true;
        if (lastLevel == level) atGradeEnd = true;
        if (!next && lastLevel > level) next = record;
    });
    if (!hasGrade) return; // past its last grade

    const std::shared_ptr<OstrumEcs::GroupComponent> group = OwnersGroup(item);
    const EntityPtr owner = group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
    if (!owner) {
        Platform::Log::Error(what + ": it is in no hero's or user's group");
        return;
    }

    if (!atGradeEnd) {
        node.Get<LevelComponent>().Level = level + 1;
        item->SendEvent(UnequipEvent());
        item->SendEvent(EquipEvent(group->CloneAsChild(), std::nullopt));
        return;
    }
    if (!next) return; // the last level of its last grade

    // Made first: without the next record the old item stays as it is.
    const EntityPtr graded = OstrumEcs::SkillsUtils::CreateFromRecord(*next, what);
    if (!graded) return;
    // An item the user owns while a hero carries it stays the user's in its new grade.
    const std::shared_ptr<UserGroupComponent> userGroup = item->GetShared<UserGroupComponent>();
    // When the user's group is the one already chosen, user stays null, so the new item is not
    // given to that group twice.
    const EntityPtr user = userGroup && userGroup.get() != group.get()
                               ? OstrumEcs::EcsGroupController::GetGroupOwner(*userGroup)
                               : nullptr;
    // The events go out while the old entity still exists. The local shared pointers keep both
    // group components alive after its removal, for the gives that follow.
    item->SendEvent(UnequipEvent());
    item->SendEvent(TakeEvent(group));
    OstrumEcs::Ecs::RemoveEntity(item);
    graded->SendEvent(GiveEvent(group, owner));
    if (user) graded->SendEvent(GiveEvent(userGroup, user));
    graded->SendEvent(EquipEvent(group->CloneAsChild(), std::nullopt));
}

} // namespace Brevane
