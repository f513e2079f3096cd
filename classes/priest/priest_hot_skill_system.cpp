/*
 * Describes and applies a skill that puts a periodic healing buff on its target. A narrative
 * request reads the buff's period, duration and tick skill path, then the tick skill's spell power
 * factor, and combines them with the owner hero's power into one total. Applying the skill creates
 * a buff, gives it its source chain and sends it to the target. Both start from the buff path on
 * the skill, and a failed lookup ends either one early.
 */
#include "classes/priest/priest_hot_skill_system.h"

#include <cmath>
#include <optional>
#include <string>

#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/tick_buff_components.h"
#include "classes/priest/priest_buffs.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/priest/priest_hot_skills.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestHotSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const std::string buffPath = node.Get<PriestHotSkillComponent>().BuffConfigPath;
    const std::string purpose = "Description of " + DamageRoad::NameOf(skill);

    const EntityPtr buff = BuffKindUtils::FetchFromCache(buffPath, purpose);
    if (!buff) return;
    const auto* hot = buff->Get<PriestHotBuffComponent>();
    const auto* ticks = buff->Get<BuffTicksComponent>();
    const auto* duration = buff->Get<DurationComponent>();
    const bool isHot = hot && ticks && duration && buff->Has<BuffComponent>();
    // These values are copied out before the buff is released, because the component pointers must
    // not be read after that.
    const float period = ticks ? ticks->TicksPeriod : 0.0f;
    const float length = duration ? duration->Duration : 0.0f;
    const std::string tickPath = hot ? hot->TickSkillConfig : std::string();
    BuffKindUtils::ReleaseAfterUse(buff, buffPath);
    // The negated comparison also rejects NaN, besides zero and negative periods; the division
    // below relies on it.
    if (!isHot || !(period > 0.0f)) {
        Platform::Log::Error(purpose + ": \"" + buffPath +
                             "\" is not a heal over time with a positive tick period; it is not described");
        return;
    }

    const EntityPtr tick = BuffKindUtils::FetchFromCache(tickPath, purpose);
    if (!tick) return;
    const auto* factor = tick->Get<SpellPowerFactorComponent>();
    const std::optional<float> spellPowerFactor =
        factor ? std::optional<float>(factor->SpellPowerFactor) : std::nullopt;
    BuffKindUtils::ReleaseAfterUse(tick, tickPath);
    if (!spellPowerFactor) {
        Platform::Log::Error(purpose + ": tick skill \"" + tickPath + "\" has no spell power factor; it is not described");
        return;
    }
    // Tick count times heal per tick: a duration of 12, a period of 3, a factor of -0.5 and a
    // power of 200 give 4 * 100 = 400. The count is not rounded, so a duration of 10 would count
    // as 3.33 ticks.
    const float total = length / period * std::fabs(*spellPowerFactor * *power);
    PriestHealUtils::AnswerNarrative(e, skill, {static_cast<double>(total), static_cast<double>(length)});
}

void PriestHotSkillSystem::AddBuff(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    if (!e.Target) {
        Platform::Log::Error("Heal-over-time skill " + DamageRoad::NameOf(skill) + " is applied with no target");
        return;
    }
    const std::string path = node.Get<PriestHotSkillComponent>().BuffConfigPath;
    const EntityPtr buff = PriestHealUtils::CreateFromRecord(path, "Heal-over-time skill " + DamageRoad::NameOf(skill));
    if (!buff) return;
    // The sources are set before the use event, so whatever handles the buff's arrival already
    // finds the chain.
    BuffKindUtils::SetSources(buff, DamageRoad::ChainWithSkill(node.Get<SourceComponent>(), skill));
    buff->SendEvent(UseBuffEvent(e.Target, BuffKindUtils::BuffSlotOfSkill(*skill)));
}

} // namespace Brevane
