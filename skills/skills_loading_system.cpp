#include "skills/skills_loading_system.h"

#include <algorithm>
#include <exception>

#include "items/item_events.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/group.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

namespace {

std::shared_ptr<SkillsGroupComponent> GroupOf(const OstrumEcs::EntityPtr& unit) {
    if (auto group = unit->GetShared<SkillsGroupComponent>()) return group;
    if (auto pending = unit->PendingCloneComponent(SkillsGroupComponent::TYPE_ID))
        return std::static_pointer_cast<SkillsGroupComponent>(pending);
    return unit->Add<SkillsGroupComponent>();
}

// A unit cloned from its record builds this node before the record's later components have
// arrived (its level and skills group come after the skill list in the record's order): those are
// read from the copies still to come, so the skills get the record's level and join the group the
// unit is about to own.
int32_t UnitLevel(const OstrumEcs::EntityPtr& unit) {
    if (auto pending = unit->PendingCloneComponent(LevelComponent::TYPE_ID))
        return std::static_pointer_cast<LevelComponent>(pending)->Level;
    return LevelUtils::GetLevel(unit);
}

} // namespace

void SkillsLoadingSystem::GiveAndEquip(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                                       std::optional<int32_t> slot) {
    GiveAndEquip(skill, unit, GroupOf(unit), slot);
}

void SkillsLoadingSystem::GiveAndEquip(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                                       const std::shared_ptr<SkillsGroupComponent>& group,
                                       std::optional<int32_t> slot) {
    skill->SendEvent(GiveEvent(group, unit));
    const auto members = OstrumEcs::EcsGroupController::MembersOf(*group);
    if (std::find(members.begin(), members.end(), skill) == members.end())
        Platform::Log::Error(skill->ToString() + " given to " + unit->ToString() +
                             " is not in its skills group: is its record giveable?");
    skill->SendEvent(EquipEvent(group, slot));
}

void SkillsLoadingSystem::CreateSkillsFromConfig(OstrumEcs::NodeAddedEvent&, SkillsConfigsNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    const int32_t level = UnitLevel(unit);
    std::shared_ptr<SkillsGroupComponent> group = GroupOf(unit);
    // A copy: giving a skill may change the unit.
    const std::vector<std::string> paths = node.Get<SkillsConfigsComponent>().SkillsConfigPaths;
    for (const std::string& path : paths) {
        OstrumEcs::EntityPtr skill =
            OstrumEcs::SkillsUtils::CreateFromRecord(path, "Skill of " + unit->ToString());
        if (!skill) continue;
        LevelUtils::SetLevel(skill, level);
        GiveAndEquip(skill, unit, group, std::nullopt);
    }
}

void SkillsLoadingSystem::CreateSkillsForAutoAttack(OstrumEcs::NodeAddedEvent&, ProvocableUnitNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    std::shared_ptr<SkillsGroupComponent> group = GroupOf(unit);
    AutoAttackComponent& autoAttack = node.Get<AutoAttackComponent>();
    OstrumEcs::EntityPtr skill;
    try {
        skill = OstrumEcs::EntityCacheUtil::GetNewOrCached(autoAttack.SkillPath, autoAttack.Cache);
    } catch (const std::exception& error) {
        Platform::Log::Error("Auto-attack of " + unit->ToString() + ": no record \"" + autoAttack.SkillPath +
                             "\": " + error.what());
        return;
    }
    GiveAndEquip(skill, unit, group, AUTO_ATTACK_SLOT);
}

} // namespace Brevane
