/*
 * Turns the recover skill into a buff on its own caster and answers the skill's narrative request.
 * Both paths start from BuffConfigPath on the skill: applying it builds the buff entity from that
 * record, marks its sources and only then sends it to the caster, while describing it reads the
 * figures from the same record, so the text follows the configured buff.
 */
#include "classes/priest/priest_recover_logic_system.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/catalogue/damage_buffs.h"
#include "classes/priest/priest_shield_dispel_recover_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "config/service/ecs_config_service.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skills_utils.h"
#include "presentation/vfx_events.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestRecoverLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    // The caster is the buff's only receiver.
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, node.Get<SourceComponent>());
    if (!caster) {
        Platform::Log::Error("Recover " + DamageRoad::NameOf(skill) + " was applied with no caster: nothing happens");
        return;
    }
    const std::optional<Slot> slot = BuffKindUtils::BuffSlotOfSkill(*skill);
    const std::string& path = node.Get<PriestRecoverSkillComponent>().BuffConfigPath;
    const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Recover's buff");
    // Without a buff the method ends here, so neither the visual effect nor the pray-mana skill
    // goes off.
    if (!buff) return;
    // Sources go on before UseBuffEvent, so whatever reacts to the buff joining can already read
    // them.
    BuffKindUtils::SetSources(buff, BuffKindUtils::ChainOf(skill));
    caster->SendEvent(AddVfxEvent("priest-recover", skill, true, false));
    buff->SendEvent(UseBuffEvent(caster, caster->GetShared<BuffGroupComponent>(), slot));
    if (const auto* prayMana = skill->Get<PrayManaComponent>())
        OstrumEcs::SkillsUtils::UseSkill(caster, caster, skill, prayMana->SkillConfigPath);
}

void PriestRecoverLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const std::string& path = node.Get<PriestRecoverSkillComponent>().BuffConfigPath;
    EntityPtr record;
    try {
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Recover's buff record \"" + path + "\" cannot be read: " + error.what());
        return;
    }
    const auto* recovery = record ? record->Get<RecoveryBuffComponent>() : nullptr;
    const auto* duration = record ? record->Get<DurationComponent>() : nullptr;
    // The empty check guards the begin() read below, which needs at least one entry.
    if (!recovery || recovery->DamageBonus.empty() || !duration) {
        Platform::Log::Error("Recover's buff record \"" + path + "\" has no recovery bonus or no duration: not described");
        return;
    }
    // Only the first entry of DamageBonus is shown. The figure is the distance from 1 in per cent:
    // 1.25 and 0.75 both read as 25, since fabs drops the sign.
    const float bonus = recovery->DamageBonus.begin()->second;
    PriestHealUtils::AnswerNarrative(
        e, node.EntityPtr(),
        {static_cast<double>(std::fabs((bonus - 1.0f) * 100.0f)), static_cast<double>(duration->Duration)});
}

} // namespace Brevane
