/*
 * Gives a buff made from one configured record to a chosen set of active units, and describes that
 * buff. The cast first collects the units and then creates and sends one buff for each. The
 * description creates a buff of its own just to read its shield size and duration, then removes
 * it. Both take the record path from the skill's component.
 */
#include "classes/priest/priest_mass_shield_skill_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/shield_data.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "classes/priest/priest_shield_dispel_recover_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void PriestMassShieldSkillSystem::UseSimpleAoeBuffSkill(ApplySkillEvent&, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const std::string& path = node.Get<PriestMassShieldSkillComponent>().BuffConfigPath;
    // The units as they stand now; a buff's arrival may change who is active.
    std::vector<EntityPtr> units;
    for (const auto& unit : OstrumEcs::Ecs::NodesOf<Nodes::EndBattleSystem_ActiveUnitNode>()) {
        EntityPtr entity = unit->EntityPtr();
        if (!entity->Has<BossComponent>() && !entity->Has<DeadComponent>()) units.push_back(std::move(entity));
    }
    for (const EntityPtr& unit : units) {
        const std::optional<Slot> slot = BuffKindUtils::BuffSlotOfSkill(*skill);
        // Created inside the loop because each unit needs a buff entity of its own.
        const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "The mass shield's buff");
        // The path is the same for each unit, so one failed creation ends the cast; units served
        // earlier keep their buffs.
        if (!buff) return;
        // Each buff keeps the source chain its record gives.
        buff->SendEvent(UseBuffEvent(unit, unit->GetShared<BuffGroupComponent>(), slot));
    }
}

void PriestMassShieldSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const std::string& path = node.Get<PriestMassShieldSkillComponent>().BuffConfigPath;
    const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "The mass shield's description");
    if (!buff) return;
    const auto* shield = buff->Get<ShieldDataComponent>();
    const auto* duration = buff->Get<DurationComponent>();
    if (shield && duration) {
        PriestHealUtils::AnswerNarrative(e, node.EntityPtr(),
                                         {static_cast<double>(shield->ShieldSize), static_cast<double>(duration->Duration)});
    } else {
        Platform::Log::Error("The mass shield's buff \"" + path + "\" has no shield data or no duration: not described");
    }
    // Removal comes last because shield and duration point into this buff, and it runs on the
    // error branch too, so a failed description leaves no stray entity behind.
    OstrumEcs::Ecs::RemoveEntity(buff);
}

} // namespace Brevane
