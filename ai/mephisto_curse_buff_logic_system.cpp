/*
 * Judges skill applications against the rune curse. Sub-skills and targets that are no rune are
 * passed over and leave the curse running. Once a rune is hit, its configuration path decides only
 * whether the punishment is used; the end event follows either way.
 */
#include "ai/mephisto_curse_buff_logic_system.h"

#include "ai/boss_buffs.h"
#include "battle/source_component.h"
#include "battle/unit_class.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_events.h"
#include "meta/unit_class_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

namespace {

bool IsRune(UnitClass unitClass) {
    return unitClass == UnitClass::Rune_1 || unitClass == UnitClass::Rune_2 || unitClass == UnitClass::Rune_3;
}

} // namespace

void MephistoCurseBuffLogicSystem::AffectSkill(AffectApplySkillEvent& e, BuffNode& node) {
    if (e.Skill && e.Skill->Has<SubSkillComponent>()) return;
    const UnitClassComponent* unitClass = e.Target ? e.Target->Get<UnitClassComponent>() : nullptr;
    if (!unitClass || !IsRune(unitClass->UnitClass)) return;

    const OstrumEcs::EntityPtr curse = node.EntityPtr();
    // Copies: the punishing skill may end or change the curse.
    const MephistoCurseBuffComponent data = node.Get<MephistoCurseBuffComponent>();
    if (e.Target->ConfigPath != data.RuneUnitPath) {
        OstrumEcs::EntityPtr curser;
        // The punishing skill is used by the first unit among the buff's sources; null and
        // non-unit sources are skipped. If none is a unit, the punishment is dropped and the curse
        // still ends.
        for (const OstrumEcs::EntityPtr& cause : node.Get<SourceComponent>().Sources)
            if (cause && cause->Has<UnitComponent>()) {
                curser = cause;
                break;
            }
        if (curser) OstrumEcs::SkillsUtils::UseSkill(curser, e.Caster, curse, data.SkillToUse);
    }
    curse->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane
