/*
 * Adds a skill's extra time to those buffs of the target that were made from the named record.
 */
#include "buffs/add_buff_duration_skill_system.h"

#include <algorithm>

#include "buffs/buff_components.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/buffs_utils.h"

namespace Brevane {

void AddBuffDurationSkillSystem::AddBuff(ApplySkillEvent& e, SkillNode& node) {
    if (!e.Target) return;
    const AddBuffDurationSkillComponent& prolong = node.Get<AddBuffDurationSkillComponent>();
    for (const OstrumEcs::EntityPtr& buff : BuffsUtils::GetBuffs(e.Target)) {
        if (!buff->ConfigPath || *buff->ConfigPath != prolong.BuffConfigPath) continue;
        // Buffs without a duration are left alone. With 8 of 10 left and 5 to add, the result is
        // 10, not 13.
        if (DurationComponent* duration = buff->Get<DurationComponent>())
            duration->CurrentDuration = std::min(duration->CurrentDuration + prolong.Duration, duration->Duration);
    }
}

} // namespace Brevane
