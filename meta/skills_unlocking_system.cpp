#include "meta/skills_unlocking_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "skills/skill_components.h"
#include "skills/skills_loading_system.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

void SkillsUnlockingSystem::UnlockNewSkills(ChangeLevelEvent&, SkillsUnlockingNode& node) {
    UnlockSkillsOfLevel(node.EntityPtr(), node.Get<LevelComponent>().Level);
}

void SkillsUnlockingSystem::UnlockSkillsOfLevel(const OstrumEcs::EntityPtr& hero, int32_t level) {
    const auto* unlockingComponent = hero ? hero->Get<SkillsUnlockingComponent>() : nullptr;
    if (!unlockingComponent) return;
    const auto& unlocking = unlockingComponent->SkillsUnlocking;
    const auto entry = unlocking.find(level);
    if (entry == unlocking.end()) return;
    // Copies: giving and equipping a skill may change the hero and its components.
    const std::vector<std::string> paths = entry->second;
    const std::shared_ptr<SkillsGroupComponent> group = hero->GetShared<SkillsGroupComponent>();
    const std::string purpose = "Skill of level " + std::to_string(level) + " for " + hero->ToString();
    for (const std::string& path : paths) {
        // A path without a record is logged and left out of the hero's skill records, so that
        // building the hero's skills later does not fail on it again.
        const OstrumEcs::EntityPtr skill = OstrumEcs::SkillsUtils::CreateFromRecord(path, purpose);
        if (!skill) continue;
        if (auto* configs = hero->Get<SkillsConfigsComponent>()) configs->SkillsConfigPaths.push_back(path);
        if (group) SkillsLoadingSystem::GiveAndEquip(skill, hero, group, std::nullopt);
    }
}

} // namespace Brevane
