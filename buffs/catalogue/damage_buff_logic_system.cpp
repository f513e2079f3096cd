/*
 * Multiplies a hit's entries in place, so several such buffs compound on the same values.
 */
#include "buffs/catalogue/damage_buff_logic_system.h"

#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/factor_per_buff_stacks_component.h"
#include "meta/level_utils.h"

namespace Brevane::Logic {

void DamageBuffLogicSystem::AffectOutcomeDamage(DamageDataAffectEvent& e, DamageBuffNode& node) {
    if (!e.DamageData) return;
    auto& buff = node.GetEntity();
    const auto& damage = node.Get<DamageBuffComponent>();
    const auto* stack = buff.Get<StackComponent>();
    // A buff without a stack component looks up its factor at count 0.
    const int32_t stacks = stack ? stack->Count : 0;
    const auto* perStack = buff.Get<FactorPerBuffStacksComponent>();
    // The last factor serves every higher count.
    const float stackFactor = perStack ? LevelUtils::GetLeveledValue(perStack->FactorPerStack, stacks) : 1.0f;
    for (auto& entry : e.DamageData->Damages) {
        auto bonus = damage.DamageBonus.find(entry.DamageType);
        // A damage type without a bonus keeps its value; BaseFactor is not applied to it either.
        if (bonus == damage.DamageBonus.end()) continue;
        // With BaseFactor 1, stack factor 2 and bonus 0.1, an entry of 50 becomes 60.
        entry.Value *= damage.BaseFactor + stackFactor * bonus->second;
    }
}

} // namespace Brevane::Logic
