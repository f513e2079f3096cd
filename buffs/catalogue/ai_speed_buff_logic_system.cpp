/*
 * Keeps a running speed factor on the owner: each buff adds its BonusFactor when applied and
 * subtracts it when it ends, so several buffs sum. After each change SetCastFactor derives the
 * cast duration factor from the new total.
 */
#include "buffs/catalogue/ai_speed_buff_logic_system.h"

#include <string>

#include "ai/unit_ai_components.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/control_buffs.h"
#include "platform/log.h"
#include "skills/unit_skill_components.h"

namespace Brevane::Logic {

void AISpeedBuffLogicSystem::SetCastFactor(const OstrumEcs::EntityPtr& owner, float speedFactor) {
    auto* cast = BuffOwnerUtils::StatOf<CastSpeedComponent>(owner);
    if (!cast) return;
    // Written as a negated comparison so that NaN is refused along with 0 and negative factors.
    if (!(speedFactor > 0.0f)) {
        Platform::Log::Error("AI speed factor " + std::to_string(speedFactor) + " of \"" +
                             owner->Name.value_or("?") + "\" has no inverse; the cast duration factor is kept");
        return;
    }
    // A speed factor of 1 raised by a bonus of 0.25 gives 1.25, and so a cast duration factor of
    // 0.8.
    cast->CastDurationFactor = 1.0f / speedFactor;
}

void AISpeedBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    auto* speed = owner->Get<AISpeedComponent>();
    if (!speed) {
        // An owner without the component starts from the neutral factor 1. The revert leaves the
        // component in place.
        speed = owner->Add<AISpeedComponent>().get();
        speed->SpeedFactor = 1.0f;
    }
    speed->SpeedFactor += node.Get<AISpeedBuffComponent>().BonusFactor;
    SetCastFactor(owner, speed->SpeedFactor);
}

void AISpeedBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    auto* speed = BuffOwnerUtils::StatOf<AISpeedComponent>(owner);
    if (!speed) return;
    speed->SpeedFactor -= node.Get<AISpeedBuffComponent>().BonusFactor;
    SetCastFactor(owner, speed->SpeedFactor);
}

} // namespace Brevane::Logic
