#include "skills/skills_loading_system.h"

#include <exception>

#include "app/api/item_events.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

namespace {

std::shared_ptr<SkillsGroupComponent> GroupOf(const OstrumEcs::EntityPtr& unit) {
    if (auto group = unit->GetShared<SkillsGroupComponent>()) return group;
    return unit->Add<SkillsGroupComponent>();
}

} // namespace

void SkillsLoadingSystem::GiveAndEquip(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit,
                                       std::optional<int32_t> slot) {
    const std::shared_ptr<SkillsGroupComponent> group = GroupOf(unit);
    skill->SendEvent(GiveEvent(group, unit));
    if (!OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).Contains(skill->Id()))
        Platform::Log::Error(skill->ToString() + " given to " + unit->ToString() +
                             " is not in its skills group: is its record giveable?");
    skill->SendEvent(EquipEvent(group, slot));
}

void SkillsLoadingSystem::CreateSkillsFromConfig(OstrumEcs::NodeAddedEvent&, SkillsConfigsNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    const int32_t level = LevelUtils::GetLevel(unit);
    // A copy: giving a skill may change the unit.
    const std::vector<std::string> paths = node.Get<SkillsConfigsComponent>().SkillsConfigPaths;
    for (const std::string& path : paths) {
        OstrumEcs::EntityPtr skill =
            OstrumEcs::SkillsUtils::CreateFromRecord(path, "Skill of " + unit->ToString());
        if (!skill) continue;
        LevelUtils::SetLevel(skill, level);
        GiveAndEquip(skill, unit, std::nullopt);
    }
}

void SkillsLoadingSystem::CreateSkillsForAutoAttack(OstrumEcs::NodeAddedEvent&, ProvocableUnitNode& node) {
    OstrumEcs::EntityPtr unit = node.EntityPtr();
    AutoAttackComponent& autoAttack = node.Get<AutoAttackComponent>();
    OstrumEcs::EntityPtr skill;
    try {
        skill = OstrumEcs::EntityCacheUtil::GetNewOrCached(autoAttack.SkillPath, autoAttack.Cache);
    } catch (const std::exception& error) {
        Platform::Log::Error("Auto-attack of " + unit->ToString() + ": no record \"" + autoAttack.SkillPath +
                             "\": " + error.what());
        return;
    }
    GiveAndEquip(skill, unit, AUTO_ATTACK_SLOT);
}

} // namespace Brevane
