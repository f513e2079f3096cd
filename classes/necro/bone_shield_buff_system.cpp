/*
 * Raises a shield on the owner of a bone shield buff and takes it down when the buff ends. When
 * the shield is used up, BreakShield first pays out the caster's perks and then sends the buff its
 * end event, which EndShield answers by having the owner remove the shield. The caster is the
 * first unit in the buff's source chain: perks and hero power are read from it, while the shield
 * and the heal go to the owner.
 */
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
#include "classes/shield_buff_utils.h"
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
        // A bone buff without a duration has no end to compare, so it is never chosen.
        if (!duration) continue;
        // Strictly less keeps the earlier member on a tie: with 4, 2.5 and 2.5 seconds left the
        // second is returned.
        if (duration->CurrentDuration < least) {
            least = duration->CurrentDuration;
            nearest = member;
        }
    }
    return nearest;
}

} // namespace

void BoneShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NewShieldBuffNode& node) {
    ShieldBuffUtils::JoinShield(node.EntityPtr(), BuffOwnerUtils::GroupOwnerOf(node), node.Get<SourceComponent>().Sources,
                                node.Get<SpellPowerFactorComponent>().SpellPowerFactor, "bone shield");
}

void BoneShieldBuffSystem::AddNewShield(OstrumEcs::NodeAddedEvent&, NoSpellPowerBuffNode& node) {
    ShieldBuffUtils::RaiseShield(node.EntityPtr(), BuffOwnerUtils::GroupOwnerOf(node),
                                 node.Get<ShieldDataComponent>().ShieldSize, "bone shield");
}

void BoneShieldBuffSystem::EndShield(EndBuffEvent&, ShieldNode& node) {
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    if (!owner) return;
    owner->SendEvent(RemoveShieldEvent(node.EntityPtr()));
}

void BoneShieldBuffSystem::BreakShield(ShieldBreakedEvent&, ShieldNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = BuffOwnerUtils::GroupOwnerOf(node);
    // A copy, so the chain stays usable whatever the heal below does to the buff.
    const EntityList sources = node.Get<SourceComponent>().Sources;
    const EntityPtr caster = DamageRoad::FirstUnitOf(sources);
    // Read now: what the heal sets off may take the buff out of its group.
    const uint64_t groupId = node.Get<BuffGroupComponent>().GroupId;

    if (caster && owner) {
        if (const auto* heal = caster->Get<ShieldHealPerkComponent>()) {
            if (const auto* power = caster->Get<HeroPowerStatComponent>()) {
                EntityList chain = sources;
                chain.push_back(buff);
                // A positive health change heals, unlike heals sent as damage, which are negative.
                // A factor of 0.5 on hero power 300 restores 150.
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
            // The bone paid out now comes off the count, so the buff returns one less when it
            // leaves its group: of 3 bones, 1 comes back here and 2 later. The component is there
            // because the search only returns members that have it.
            bone->Get<BoneBuffComponent>()->BonesCount -= 1;
            caster->SendEvent(ManaChangeEvent(1.0f));
        }
    }
    // Comes last because the end may take the buff out of the group that the owner and bone
    // lookups start from.
    buff->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane
