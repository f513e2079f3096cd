#include "classes/necro/bone_shield_buff_system.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_events.h"
#include "battle/shield_data.h"
#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_perk_components.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The hero power that sizes a power-based shield: the last unit of the buff's chain, else the hero
// the player brought to the battle. None when neither has a hero power stat.
std::optional<int32_t> ShieldPowerOf(const EntityList& sources) {
    EntityPtr caster;
    for (const EntityPtr& source : sources)
        if (source && source->Has<UnitComponent>()) caster = source;
    if (caster)
        if (const auto* power = caster->Get<HeroPowerStatComponent>()) return power->HeroPowerStat;
    if (const auto hero = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>())
        if (const auto* power = hero->EntityPtr()->Get<HeroPowerStatComponent>()) return power->HeroPowerStat;
    return std::nullopt;
}

void RaiseShield(const EntityPtr& buff, const EntityPtr& owner, float amount) {
    if (!owner) {
        Platform::Log::Error("The bone shield " + DamageRoad::NameOf(buff) + " joined a group without an owner");
        return;
    }
    owner->SendEvent(IncreaseShieldEvent(amount, buff));
}

// Of the owner's bone buffs, the one with the least time left; the first met wins a tie.
EntityPtr BoneBuffNearestItsEnd(uint64_t groupId) {
    std::vector<EntityPtr> members;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(groupId).ForEach(
        [&](uint64_t, const EntityPtr& member) { members.push_back(member); });
    EntityPtr nearest;
    float least = std::numeric_limits<float>::max();
    for (const EntityPtr& member : members) {
        if (!member || !member->Has<BoneBuffComponent>()) continue;
        const auto* duration = member->Get<DurationComponent>();
        if (!duration) continue;
        if (duration->CurrentDuration < least) {
            least = duration->CurrentDuration;
            nearest = member;
        }
    }
    return nearest;
}

} // namespace

void BoneShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NewShieldBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    const ShieldDataComponent* data = buff->Get<ShieldDataComponent>();
    if (!data) {
        // The end and the break are bound to bone shields with shield data: a shield sized by power
        // gets a size of 0 (which still reads as "sized by power"), so that it goes with its buff.
        buff->AddComponent(OstrumEcs::NewComponent<ShieldDataComponent>());
        data = buff->Get<ShieldDataComponent>();
    }
    if (data && data->ShieldSize > 0.0f) {
        RaiseShield(buff, owner, data->ShieldSize);
        return;
    }
    const std::optional<int32_t> power = ShieldPowerOf(node.Get<SourceComponent>().Sources);
    if (!power) {
        Platform::Log::Error("The bone shield " + DamageRoad::NameOf(buff) +
                             " has no caster with hero power in its chain and no selected hero: no shield");
        return;
    }
    RaiseShield(buff, owner, node.Get<SpellPowerFactorComponent>().SpellPowerFactor * static_cast<float>(*power));
}

void BoneShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NoSpellPowerBuffNode& node) {
    RaiseShield(node.EntityPtr(), BuffOwnerUtils::GroupOwnerOf(node), node.Get<ShieldDataComponent>().ShieldSize);
}

void BoneShieldBuffSystem::EndShield(EndBuffEvent&, ShieldNode& node) {
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    owner->SendEvent(RemoveShieldEvent(node.EntityPtr()));
}

void BoneShieldBuffSystem::BreakShield(ShieldBreakedEvent&, ShieldNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    const EntityList sources = node.Get<SourceComponent>().Sources;
    const EntityPtr caster = DamageRoad::FirstUnitOf(sources);
    // Read now: what the heal sets off may take the buff out of its group.
    const uint64_t groupId = node.Get<BuffGroupComponent>().GroupId;

    if (caster && owner) {
        if (const auto* heal = caster->Get<ShieldHealPerkComponent>()) {
            if (const auto* power = caster->Get<HeroPowerStatComponent>()) {
                EntityList chain = sources;
                chain.push_back(buff);
                owner->SendEvent(
                    HealthChangeEvent(chain, heal->HealSpellFactor * static_cast<float>(power->HeroPowerStat), false, true));
            } else {
                Platform::Log::Error("The bone shield " + DamageRoad::NameOf(buff) + ": caster " +
                                     DamageRoad::NameOf(caster) + " has no hero power; the shield heal is not given");
            }
        }
    }
    if (caster && caster->Has<ShieldBoneReturnPerkComponent>()) {
        if (const EntityPtr bone = BoneBuffNearestItsEnd(groupId)) {
            bone->Get<BoneBuffComponent>()->BonesCount -= 1;
            caster->SendEvent(ManaChangeEvent(1.0f));
        }
    }
    buff->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane
