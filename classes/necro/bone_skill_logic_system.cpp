/*
 * Heals the target of a bone skill and leaves on it a buff that holds the mana the cast cost.
 * UseSkill adds the caster's perks to the skill's factor, has HealerHealUtils make the amount,
 * lets the buffs of both sides change it, and calls AddBoneBuff before it deals the heal.
 * AddBoneBuff fills in the new buff completely before sending it to the target, since
 * BoneBuffLogicSystem later pays the bones back from that data. GetDescription stands apart and
 * only answers the narrative text.
 */
#include "classes/necro/bone_skill_logic_system.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "battle/source_component.h"
#include "battle/spell_power_factor_component.h"
#include "battle/vitals_events.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "classes/healer_heal_utils.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_heal_utils.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

// Counts the skeletons among all party members, not just those of one caster; with none the
// mastery perk adds nothing.
int32_t BoneSkillLogicSystem::SkeletonCount() {
    int32_t count = 0;
    for (const auto& member : OstrumEcs::Ecs::NodesOf<Nodes::AISystem_PartyMemberNode>())
        if (member->EntityPtr()->Has<SkeletonComponent>()) ++count;
    return count;
}

void BoneSkillLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error("Bone skill " + DamageRoad::NameOf(skill) + " has no caster: nothing is done");
        return;
    }
    const EntityPtr target = e.Target;
    if (!target) {
        Platform::Log::Error("Bone skill " + DamageRoad::NameOf(skill) + " is applied with no target: nothing is done");
        return;
    }
    // Taken before anything changes.
    const std::vector<EntityPtr> outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    // AddBoneBuff puts new buffs on the target, and a list taken after it could let them change
    // the very heal that came with them.
    const std::vector<EntityPtr> incoming = DamageRoad::AffectionBuffsOf(target, true);

    // Perk deltas are added to the factor, not multiplied: -2 with a strong-bone delta of -0.5 and
    // a mastery delta of -0.1 for 3 skeletons gives -2.8. Heals are negative, so a negative delta
    // strengthens them.
    float factor = node.Get<SpellPowerFactorComponent>().SpellPowerFactor;
    if (const auto* strong = caster->Get<StrongBonePerkComponent>()) factor += strong->Delta;
    if (const auto* mastery = caster->Get<SummonMasteryPerkComponent>())
        factor += mastery->BoneFactorDelta * static_cast<float>(SkeletonCount());

    const DamageDataPtr heal = HealerHealUtils::GetDamageDataWithItemBonuses(factor, caster, skill);
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    if (heal) {
        // Both calls work on the same heal object, so the target's buffs see the amount as the
        // caster's buffs left it.
        DamageRoad::TellBuffs(outgoing, heal, chain);
        DamageRoad::TellBuffs(incoming, heal, chain);
    }

    const auto* fast = caster->Get<FastBonePerkComponent>();
    // Without a heal the bones still go on, so the mana the cast cost still comes back.
    AddBoneBuff(caster, target, node, fast ? fast->Delta : 0.0f);
    // Sent as negative damage, and last, so whatever the heal sets off finds the bone buff already
    // sent to the target.
    if (heal) target->SendEvent(DealDamageEvent(chain, heal));
}

void BoneSkillLogicSystem::AddBoneBuff(const EntityPtr& caster, const EntityPtr& target, SkillNode& node,
                                       float boneReturnTimeDelta) {
    const EntityPtr skill = node.EntityPtr();
    const std::string purpose = "Bone skill " + DamageRoad::NameOf(skill);
    const std::string path = node.Get<BoneSkillComponent>().BoneBuffConfig;
    const EntityPtr bone = PriestHealUtils::CreateFromRecord(path, purpose);
    if (!bone) return;
    auto* bones = bone->Get<BoneBuffComponent>();
    auto* duration = bone->Get<DurationComponent>();
    if (!bones || !duration || !bone->Has<BuffComponent>()) {
        Platform::Log::Error(purpose + ": \"" + path +
                             "\" is not a bone buff with a duration; no bones are put and the mana is not returned");
        // The entity has been created but will not be used, so it must be removed here or it would
        // stay behind.
        OstrumEcs::Ecs::RemoveEntity(bone);
        return;
    }
    // One bone stands for one point of mana, so a cast that cost 4 puts 4 bones on the target.
    bones->BonesCount = node.Get<ManaCostComponent>().ManaCost;
    // The bones go back to the first unit in this chain; without sources on the buff their return
    // would fail.
    const EntityList chain = DamageRoad::ChainWithSkill(node.Get<SourceComponent>(), skill);
    BuffKindUtils::SetSources(bone, chain);

    const float shortened = duration->Duration - boneReturnTimeDelta;
    // With 10 seconds a delta of 3 leaves 7, while a delta of 10 leaves 0 and is refused, so the
    // buff keeps its 10. The negated test also refuses a NaN.
    if (boneReturnTimeDelta != 0.0f && !(shortened > 0.0f)) {
        // A duration of zero or less runs no timer: the bones would wait for something else to
        // end the buff.
        Platform::Log::Error(purpose + ": taking " + std::to_string(boneReturnTimeDelta) + " s off the " +
                             std::to_string(duration->Duration) + " s of \"" + path +
                             "\" leaves no time; the bone buff keeps its own duration");
    } else {
        duration->Duration = shortened;
    }

    const std::optional<Slot> slot = NecroHealUtils::SkillSlotOf(skill);
    if (const auto* hot = caster->Get<BoneHotPerkComponent>()) {
        const std::string hotPath = hot->HotBuffConfig;
        if (const EntityPtr hotBuff = PriestHealUtils::CreateFromRecord(hotPath, purpose + ", hot-bone perk")) {
            if (auto* hotDuration = hotBuff->Get<DurationComponent>()) {
                // Read after the shortening above, so the hot buff gets the same time as the bones
                // it goes with.
                hotDuration->Duration = duration->Duration;
                BuffKindUtils::SetSources(hotBuff, chain);
                hotBuff->SendEvent(UseBuffEvent(target, slot));
            } else {
                Platform::Log::Error(purpose + ": the hot-bone buff \"" + hotPath + "\" has no duration; it is not put");
                OstrumEcs::Ecs::RemoveEntity(hotBuff);
            }
        }
    }
    // Reached even when the hot-bone buff could not be made: a bad perk record must not cost the
    // caster the mana.
    bone->SendEvent(UseBuffEvent(target, slot));
}

void BoneSkillLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const std::string path = node.Get<BoneSkillComponent>().BoneBuffConfig;
    EntityPtr record;
    try {
        // Reading may throw; the catch turns a bad path into a logged error and leaves the event
        // unanswered.
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Description of " + DamageRoad::NameOf(skill) + ": the bone buff \"" + path +
                             "\" cannot be read: " + error.what());
        return;
    }
    const auto* duration = record ? record->Get<DurationComponent>() : nullptr;
    if (!duration) {
        Platform::Log::Error("Description of " + DamageRoad::NameOf(skill) + ": the bone buff \"" + path +
                             "\" has no duration; it is not described");
        return;
    }
    // The factor of a heal is negative but the text shows a plain amount: -2 on hero power 300
    // reads as 600. Perk deltas and damage bonuses do not enter here.
    const float heal = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    PriestHealUtils::AnswerNarrative(e, skill, {static_cast<double>(heal), static_cast<double>(duration->Duration)});
}

} // namespace Brevane
