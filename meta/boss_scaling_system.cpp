/*
 * Turns levels and difficulty into buffs on bosses, summons and party members. One event handler
 * writes a level onto a unit and its skills; the node handlers read levels, ask BossScalingUtils
 * for a factor and hand the result to ApplyScalingBuff, which creates, sizes and sends the buff.
 * Bosses and summons are sized by the boss's level, party members by the campaign's. The class
 * keeps no state: campaign, configuration and active boss are looked up anew, and without a
 * campaign or configuration a unit stays unscaled.
 */
#include "meta/boss_scaling_system.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "battle/bonus_components.h"
#include "battle/number_utils.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buffs_utils.h"
#include "buffs/catalogue/stat_buffs.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "meta/boss_scaling_utils.h"
#include "meta/campaign_components.h"
#include "meta/campaign_scaling_config.h"
#include "meta/hero_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

std::string NameOf(const EntityPtr& unit) {
    if (unit->ConfigPath) return "\"" + *unit->ConfigPath + "\"";
    return unit->Name ? *unit->Name : std::string("a unit");
}

// Null when there is no campaign node; the scaling handlers then return early, so units outside a
// campaign get no buffs.
EntityPtr Campaign() {
    const auto node = Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    return node ? node->EntityPtr() : nullptr;
}

// A campaign without the component counts as difficulty 0. The entity is dereferenced unchecked,
// so callers test it for null first.
int32_t Difficulty(const EntityPtr& campaign) {
    const auto* difficulty = campaign->Get<CampaignDifficultyComponent>();
    return difficulty ? difficulty->Difficulty : 0;
}

// Makes the scaling buff of the record, sizes it while it has not joined yet, and puts it on the
// unit. A value that is not finite would corrupt the unit's stats for good: such a buff is not made.
template <class Kind>
void ApplyScalingBuff(const std::string& path, const EntityPtr& unit, const char* what, float value,
                      const std::function<void(Kind&)>& size) {
    if (!std::isfinite(value)) {
        Platform::Log::Error(std::string("Scaling of ") + NameOf(unit) + ": the " + what +
                             " is not finite: no buff is put");
        return;
    }
    const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, std::string("Scaling ") + what);
    if (!buff) return;
    Kind* kind = buff->Get<Kind>();
    if (!kind) {
        Platform::Log::Error("Scaling buff \"" + path + "\" is not of the kind its " + what + " needs: not put");
        // The buff entity already exists here but no unit holds it, so it has to be removed before
        // returning.
        Ecs::RemoveEntity(buff);
        return;
    }
    size(*kind);
    buff->SendEvent(UseBuffEvent(unit, std::nullopt));
    // A buff the unit did not take (no buff group) would stay behind unowned.
    if (buff->IsRegistered() && !buff->Has<BuffGroupComponent>()) OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
}

} // namespace

// Only levels are written and no buff is resized here, so the level must be in place before a
// scaling handler reads it.
void BossScalingSystem::ScaleBoss(ScaleByLevelEvent& e, ScalableUnitNode& node) {
    node.Get<LevelComponent>().Level = e.NewLevel;
    const EntityPtr unit = node.EntityPtr();
    for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(unit)) {
        if (skill == unit || !skill->Has<SkillComponent>()) continue;
        if (auto* level = skill->Get<LevelComponent>()) level->Level = e.NewLevel;
    }
}

void BossScalingSystem::ScaleBossUnit(const EntityPtr& boss) {
    const EntityPtr campaign = Campaign();
    if (!campaign) return;
    const auto config = BossScalingUtils::Config();
    if (!config) return;
    const float bonus = BossScalingUtils::GetDifficultyBonus(*config, Difficulty(campaign));
    const int32_t level = LevelUtils::GetLevel(boss);

    // Level 1 means no steps, a factor of 1 and so a delta of 0. With a multiplier of 1.5 from
    // step 1, level 3 takes two steps: factor 2.25, delta 1.25.
    const float damageDelta =
        BossScalingUtils::GetFactorFromProgression(BossScalingUtils::GetBossDamageScalingProgression(boss), level - 1) -
        1.0f;
    ApplyScalingBuff<DamageBonusBuffComponent>(config->BossDamageScalingBuff, boss, "damage factor", damageDelta,
                                               [&](auto& buff) { buff.DamageFactorDelta = damageDelta; });
    // The whole factor, the damage buff's share included, grows with the difficulty.
    if (auto* damage = boss->Get<DamageBonusComponent>()) {
        // This changes the component in place rather than through a buff, so it has to follow the
        // damage buff and run once per boss: a second pass would multiply by the bonus again.
        if (std::isfinite(bonus)) damage->BonusFactor *= bonus;
        else Platform::Log::Error("Scaling of " + NameOf(boss) + ": the difficulty bonus is not finite: not applied");
    }

    const float healthFactor =
        BossScalingUtils::GetFactorFromProgression(BossScalingUtils::GetBossHealthScalingProgression(boss), level - 1);
    ApplyScalingBuff<HealthBuffComponent>(config->BossHealthScalingBuff, boss, "health factor", healthFactor,
                                          [&](auto& buff) { buff.FactorDelta = healthFactor; });
}

void BossScalingSystem::SetBossScaling(OstrumEcs::NodeAddedEvent&, ActiveScalableBossNode& node) {
    ScaleBossUnit(node.EntityPtr());
}

void BossScalingSystem::SetBossScaling(OstrumEcs::NodeAddedEvent&, PossibleBossNode& node) {
    ScaleBossUnit(node.EntityPtr());
}

void BossScalingSystem::SetUnitScaling(OstrumEcs::NodeAddedEvent&, ActiveScalableSummonNode& node) {
    const EntityPtr summon = node.EntityPtr();
    const EntityPtr campaign = Campaign();
    if (!campaign || summon->Has<PartyMemberComponent>()) return;
    const auto bossNode = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!bossNode) {
        // Its size follows the boss's level: with no boss active there is nothing to size it by.
        Platform::Log::Warning("Summon " + NameOf(summon) + " became active with no active boss: it is not scaled");
        return;
    }
    const auto config = BossScalingUtils::Config();
    if (!config) return;
    const EntityPtr boss = bossNode->EntityPtr();
    const float bonus = BossScalingUtils::GetDifficultyBonus(*config, Difficulty(campaign));
    const int32_t level = LevelUtils::GetLevel(boss);

    // The difficulty bonus multiplies only the growth above 1, not the whole damage factor as for
    // a boss: factor 1.5 and bonus 1.5 give a delta of 0.75. A bonus that is not finite makes the
    // delta not finite too, so ApplyScalingBuff refuses it without a separate test here.
    const float damageDelta =
        bonus *
        (BossScalingUtils::GetFactorFromProgression(BossScalingUtils::GetBossDamageScalingProgression(boss), level - 1) -
         1.0f);
    ApplyScalingBuff<DamageBonusBuffComponent>(config->BossDamageScalingBuff, summon, "damage factor", damageDelta,
                                               [&](auto& buff) { buff.DamageFactorDelta = damageDelta; });
    // The progression is the summon's own or the configured default, while the steps come from the
    // boss's level; the damage above uses the boss's progression instead.
    const float healthFactor = BossScalingUtils::GetFactorFromProgression(
        BossScalingUtils::GetBossHealthScalingProgression(summon), level - 1);
    ApplyScalingBuff<HealthBuffComponent>(config->BossHealthScalingBuff, summon, "health factor", healthFactor,
                                          [&](auto& buff) { buff.FactorDelta = healthFactor; });
}

void BossScalingSystem::SetUnitHealth(OstrumEcs::NodeAddedEvent&, PartyMemberNode& node) {
    const EntityPtr campaign = Campaign();
    if (!campaign) return;
    const auto config = BossScalingUtils::Config();
    if (!config) return;
    const EntityPtr member = node.EntityPtr();
    // The campaign level is the step count with nothing subtracted, so campaign level 1 already
    // applies the multiplier of step 1.
    const float factor =
        BossScalingUtils::GetFactorFromProgression(config->UnitsHealthProgressionPerCampaignLevel,
                                                   LevelUtils::GetLevel(campaign));
    // The growth becomes a flat amount: factor 1.25 on a HealthBonus of 90 gives 22.5.
    // ApplyScalingBuff tests this float for being finite before it calls the lambda, so
    // TruncateToInt never gets an infinity or NaN.
    const float bonus = (factor - 1.0f) * node.Get<HealthBonusComponent>().HealthBonus;
    ApplyScalingBuff<PartyHealthBonusBuffComponent>(config->UnitsHealthScalingBuff, member, "party health bonus",
                                                    bonus, [&](auto& buff) { buff.FixedBonus = TruncateToInt(bonus); });
}

void BossScalingSystem::CancelUnitHealth(OstrumEcs::NodeRemoveEvent&, PartyMemberNode& node) {
    // Without the record no scaling buff was ever put.
    const auto config = BossScalingUtils::Config(false);
    if (!config) return;
    const EntityPtr member = node.EntityPtr();
    // The buff is ended by its record path, so this must name the same configuration field that
    // SetUnitHealth applies.
    BuffsUtils::EndBuff(member, config->UnitsHealthScalingBuff, false);
    if (member->Has<HeroComponent>()) BuffsUtils::EndBuff(member, config->HeroPowerScalingBuff, false);
}

} // namespace Brevane
