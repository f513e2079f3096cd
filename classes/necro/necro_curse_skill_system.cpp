/*
 * Carries out a curse skill and answers its description. A cast ignores the event's target and
 * looks up the first active boss, then builds each buff from its config record, hands it the
 * skill's source chain and sends it to that boss. The description does not touch the battle: it
 * reads the same curse record and turns its speed and duration into text parameters.
 */
#include "classes/necro/necro_curse_skill_system.h"

#include <exception>
#include <optional>
#include <string>

#include "battle/source_component.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_components.h"
#include "buffs/catalogue/control_buffs.h"
#include "classes/necro/necro_heal_utils.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "registry/nodes/ai.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// Makes the buff of `path`, gives it the skill's chain and puts it on the boss.
void PutOnBoss(const std::string& path, const EntityList& chain, const EntityPtr& boss, const std::string& purpose) {
    const EntityPtr buff = PriestHealUtils::CreateFromRecord(path, purpose);
    // A record that gives no buff ends only this call, so a curse that cannot be made still lets
    // the stun through.
    if (!buff) return;
    // The chain goes on before the event, so the buff already carries its sources when it reaches
    // the boss.
    BuffKindUtils::SetSources(buff, chain);
    buff->SendEvent(UseBuffEvent(boss, std::nullopt));
}

} // namespace

void NecroCurseSkillSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto bossNode = OstrumEcs::Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!bossNode) {
        Platform::Log::Info("Curse " + DamageRoad::NameOf(skill) + ": no active boss to curse; nothing happens");
        return;
    }
    const EntityPtr boss = bossNode->EntityPtr();
    const auto* source = skill->Get<SourceComponent>();
    // A skill without a source component still credits itself: its chain is then the skill alone.
    const EntityList chain = source ? DamageRoad::ChainWithSkill(*source, skill) : EntityList{skill};
    // Read before the curse lands: a buff's arrival may change the caster.
    const auto* stun = e.Caster ? e.Caster->Get<StunCursePerkComponent>() : nullptr;
    // Copied out as a string, since the component pointer may no longer be valid once the first
    // buff has landed.
    const std::optional<std::string> stunPath = stun ? std::optional<std::string>(stun->BuffConfig) : std::nullopt;

    PutOnBoss(node.Get<NecroCurseSkillComponent>().BuffConfig, chain, boss, "Curse " + DamageRoad::NameOf(skill));
    if (stunPath) PutOnBoss(*stunPath, chain, boss, "Curse " + DamageRoad::NameOf(skill) + ", stun-curse perk");
}

// Leaves the event unanswered when the record cannot be read or lacks either component, and logs
// why. The perk's stun is not part of the text.
void NecroCurseSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::string path = node.Get<NecroCurseSkillComponent>().BuffConfig;
    EntityPtr record;
    try {
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Description of " + DamageRoad::NameOf(skill) + ": the curse buff \"" + path +
                             "\" cannot be read: " + error.what());
        return;
    }
    const auto* speed = record ? record->Get<AISpeedBuffComponent>() : nullptr;
    const auto* duration = record ? record->Get<DurationComponent>() : nullptr;
    if (!speed || !duration) {
        Platform::Log::Error("Description of " + DamageRoad::NameOf(skill) + ": the curse buff \"" + path +
                             "\" is not an AI-speed buff with a duration; it is not described");
        return;
    }
    // A bonus factor of -0.25 is passed as 25: the sign is turned so that a slowdown reads as a
    // positive percentage.
    NecroHealUtils::AnswerNarrative(
        e, skill, {static_cast<double>(speed->BonusFactor * -100.0f), static_cast<double>(duration->Duration)});
}

} // namespace Brevane
