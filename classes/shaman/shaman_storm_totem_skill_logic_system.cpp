/*
 * Describes and casts a skill that puts a totem on the field. The description reads a fixed aura
 * record, while the cast hands the skill's own totem path to TotemSummonUtils and does nothing
 * further itself.
 */
#include "classes/shaman/shaman_storm_totem_skill_logic_system.h"

#include <string>
#include <vector>

#include "buffs/buff_components.h"
#include "buffs/tick_buff_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_summon_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {
// The description depends on this path and not on TotemConfigPath, so a skill pointed at a totem
// with another aura would still show this record's numbers.
constexpr const char* STORM_AURA_PATH = "heroes/shaman/skills/storm-totem/totem-buff";
}

void ShamanStormTotemSkillLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::string purpose = "Description of storm totem " + DamageRoad::NameOf(skill);
    const EntityPtr aura = PriestHealUtils::ReadRecord(STORM_AURA_PATH, purpose);
    if (!aura) return;
    const auto* ticks = aura->Get<BuffTicksComponent>();
    const auto* duration = aura->Get<DurationComponent>();
    // Both values come from the record, so if either is missing the event is left unanswered and
    // no partial text is given.
    if (!ticks || !duration) {
        Platform::Log::Error(purpose + ": the storm aura has no ticks or no duration");
        return;
    }
    ShamanHealUtils::AnswerNarrative(
        e, skill, {static_cast<int64_t>(ticks->TicksCount), static_cast<double>(duration->Duration)});
}

void ShamanStormTotemSkillLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void ShamanStormTotemSkillLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const std::string path = node.Get<ShamanStormTotemSkillComponent>().TotemConfigPath;
    // Summon needs a source list to work with; nothing here uses it afterwards.
    std::vector<EntityPtr> sources;
    TotemSummonUtils::Summon(e, node.EntityPtr(), node.Get<SourceComponent>(), path, sources);
}

} // namespace Brevane
