#include "meta/campaign_mods_system.h"

#include <optional>
#include <string>
#include <vector>

#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "meta/campaign_components.h"
#include "meta/hero_selection_system.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/meta.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

EntityPtr Create(const std::string& path, const char* purpose, int32_t level) {
    EntityPtr entity = OstrumEcs::SkillsUtils::CreateFromRecord(path, purpose);
    if (entity) LevelUtils::SetLevel(entity, level);
    return entity;
}

// Made for this one use: once used (its cast over, when it casts) it goes.
void UseSkill(const std::string& path, const EntityPtr& boss, const EntityPtr& hero, int32_t level) {
    const EntityPtr skill = Create(path, "Campaign battle-start skill", level);
    if (!skill) return;
    skill->SendEvent(UseSkillEvent(boss, hero));
    if (!OstrumEcs::SkillsUtils::RemoveAfterItsCast(skill)) OstrumEcs::EcsScheduler::RemoveEntityWithDelay(skill);
}

void PutBuff(const std::string& path, const EntityPtr& target, int32_t level) {
    const EntityPtr buff = Create(path, "Campaign modifier buff", level);
    if (!buff) return;
    buff->SendEvent(UseBuffEvent(target, std::nullopt));
    // A buff its target did not take would stay behind unowned.
    if (buff->IsRegistered() && !buff->Has<BuffGroupComponent>()) OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
}

} // namespace

void CampaignModsSystem::ApplyBattleStartMods(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    const auto campaignNode = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    if (!campaignNode) return;
    const auto bossNode = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!bossNode) return;
    const EntityPtr boss = bossNode->EntityPtr();
    const int32_t level = LevelUtils::GetLevel(boss);
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();

    // A copy: the skills and buffs act at once and may end the battle or the run meanwhile.
    const std::optional<ModsData> mods = campaignNode->Get<CampaignModsComponent>().ModsData;
    if (!mods) return;
    const bool isFirstBattle = campaignNode->Get<LevelComponent>().Level == 0;

    // Without a hero the skills are still used, with no target, and the gate refuses them.
    for (const std::string& path : mods->BattleStartSkillsOnHero) UseSkill(path, boss, hero, level);
    for (const std::string& path : mods->BossBuffs) PutBuff(path, boss, level);
    if (!isFirstBattle || mods->OneOffHeroBuffs.empty()) return;
    if (!hero) {
        Platform::Log::Error("The run's first battle has no selected hero: its one-off hero buffs are not put");
        return;
    }
    for (const std::string& path : mods->OneOffHeroBuffs) PutBuff(path, hero, level);
}

} // namespace Brevane
