/*
 * Turns the excess of a heal into boss damage or into a shield buff, in two independent handlers
 * of OverhealEvent. Each one searches the heal's sources for its own component and does nothing
 * without it. Configuration problems are logged and end the handler, so they do not throw into the
 * code that sent the heal. The boss handler also guards against being entered again by the damage
 * it causes.
 */
#include "battle/overheal_systems.h"

#include <algorithm>
#include <cstddef>

#include "battle/overheal_config.h"
#include "battle/overheal_damage_component.h"
#include "battle/overheal_shield_component.h"
#include "battle/shield_data.h"
#include "buffs/buff_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/meta.h"
#include "meta/campaign_components.h"
#include "platform/log.h"

namespace Brevane {

namespace {
// Clears the flag when the scope ends, by an exception too. It resets to false rather than to the
// earlier value, so it must not be nested on one flag; DamageBoss ensures that by returning early
// while the flag is set.
struct ScopedFlag {
    bool& flag;
    explicit ScopedFlag(bool& f) : flag(f) { flag = true; }
    ~ScopedFlag() { flag = false; }
};
} // namespace

void OverhealBossDamageSystem::DamageBoss(OverhealEvent& e, HealthNode&) {
    if (isDealing_) return;
    const auto boss = OstrumEcs::Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!boss) return;
    const auto campaign = OstrumEcs::Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    if (!campaign) return;
    const std::vector<int32_t>& bossLevels = campaign->Get<CampaignBossLevelsComponent>().BossLevels;
    if (bossLevels.empty()) return; // a campaign without boss levels has no scale for the damage
    const int32_t level = bossLevels.front();

    const OverhealDamageComponent* overhealDamage = nullptr;
    // The first source that holds the component decides, and null sources are skipped. If its
    // factor is 0 there is no damage, even when a later source has another factor.
    for (const OstrumEcs::EntityPtr& source : e.Sources)
        if (source && (overhealDamage = source->Get<OverhealDamageComponent>())) break;
    if (!overhealDamage || overhealDamage->DamageFactor == 0.0f) return;

    std::shared_ptr<const OverhealConfig> config;
    // INSTANCE throws while the record is not loaded; here that costs only the boss damage.
    try {
        config = OverhealConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No boss damage from overheal: ") + error.what());
        return;
    }
    const std::vector<float>& perLevel = config->DamagePerOverhealForBossLvl;
    if (perLevel.empty()) {
        Platform::Log::Error("overheal-config: DamagePerOverhealForBossLvl is empty; no boss damage from overheal");
        return;
    }
    // With three entries, level 7 uses index 2 and level -1 uses index 0. The empty check above is
    // required, since the upper bound would otherwise be -1, below the lower one.
    const std::size_t index = static_cast<std::size_t>(std::clamp<int64_t>(level, 0, static_cast<int64_t>(perLevel.size()) - 1));
    const float perPoint = perLevel[index];
    // With 0.5 per point, a factor of 2 and 30 points of overheal, the damage is 0.5 * (2 * 30) =
    // 30.
    auto damage = std::make_shared<DamageData>(DamageType::PURE, perPoint * (overhealDamage->DamageFactor * e.Overheal), false);

    // Must be set before the event goes out, as the repeated overheal arrives while SendEvent is
    // still running.
    ScopedFlag dealing(isDealing_);
    OstrumEcs::EntityPtr target = boss->EntityPtr();
    target->SendEvent(DealDamageEvent(e.Sources, std::move(damage)));
}

void OverhealShieldSystem::Shield(OverhealEvent& e, HealthNode& node) {
    const OverhealShieldComponent* overhealShield = nullptr;
    for (const OstrumEcs::EntityPtr& source : e.Sources)
        if (source && (overhealShield = source->Get<OverhealShieldComponent>())) break;
    if (!overhealShield) return;
    // Copied: creating the buff runs handlers that may change the source.
    const std::string buffPath = overhealShield->Buff;
    // Computed before the buff is created, for the same reason as the copy: 40 points of overheal
    // at a factor of 0.5 give a shield of 20.
    const float size = e.Overheal * overhealShield->Factor;

    OstrumEcs::EntityPtr buff;
    try {
        buff = OstrumEcs::EcsConfigService::Current().CreateEntity(buffPath);
    } catch (const std::exception& error) {
        Platform::Log::Error("Overheal shield: no buff \"" + buffPath + "\": " + error.what());
        return;
    }
    ShieldDataComponent* shieldData = buff->Get<ShieldDataComponent>();
    if (!shieldData) {
        // A buff without shield data would be applied as a shield of nothing.
        Platform::Log::Error("Overheal shield: the buff \"" + buffPath + "\" has no ShieldDataComponent");
        // The entity already exists at this point, so it has to be removed or it would stay behind
        // unused.
        OstrumEcs::Ecs::RemoveEntity(buff);
        return;
    }
    // Replaces the size from the buff's record, and must come before UseBuffEvent so that its
    // handlers see the computed size.
    shieldData->ShieldSize = size;
    buff->SendEvent(UseBuffEvent(node.EntityPtr(), std::nullopt));
}

} // namespace Brevane
