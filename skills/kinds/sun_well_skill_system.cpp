/*
 * Empties one unit to heal the rest of the party. The event is not read: the well is the owner of
 * the skill's group, so the caster and target of the use play no part. Amounts and recipients are
 * taken before the first event goes out, since the events change the very health and shields being
 * measured. The well pays health first, then shields, and the others are healed last.
 */
#include "skills/kinds/sun_well_skill_system.h"

#include <algorithm>
#include <vector>

#include "battle/health_components.h"
#include "battle/shield_components.h"
#include "battle/vitals_events.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/health_skill_components.h"
#include "skills/kinds/swap_health_skill_system.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void SunWellSkillSystem::UseSkill(ApplySkillEvent&, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const EntityPtr well = skill->Has<SkillsGroupComponent>()
                               ? OstrumEcs::EcsGroupController::GetGroupOwner(*skill, SkillsGroupComponent::TYPE_ID)
                               : nullptr;
    if (!well) {
        Platform::Log::Error("Well skill " + DamageRoad::NameOf(skill) + " belongs to no unit: nothing happens");
        return;
    }
    const auto* health = well->Get<HealthComponent>();
    if (!health) {
        Platform::Log::Error("Well skill " + DamageRoad::NameOf(skill) + ": its unit " + DamageRoad::NameOf(well) +
                             " has no health: nothing happens");
        return;
    }
    const auto* shield = well->Get<ShieldComponent>();
    const float h = health->CurrentHealth;
    const float s = shield ? shield->TotalShield : 0.0f;
    const float f = node.Get<SunWellSkillComponent>().Factor;
    std::vector<EntityPtr> targets = SwapHealthSkillSystem::LivingPartyMembers();
    // The well is a living party member itself at this point and would otherwise be healed by its
    // own sacrifice.
    std::erase(targets, well);
    const auto& source = node.Get<SourceComponent>();
    well->SendEvent(HealthChangeEvent(source.Sources, -h, 0.0f, false, false));
    const EntityList chain = DamageRoad::ChainWithSkill(source, skill);
    // The shield keys as they stand now: each removal changes the map.
    if (const auto* shieldNow = well->Get<ShieldComponent>())
        for (const EntityPtr& key : shieldNow->ShieldsValue.Keys()) well->SendEvent(RemoveShieldEvent(key));
    // The amount is not divided among the targets: 300 health and 50 shield with a factor of 0.5
    // heal each of them by 175.
    for (const EntityPtr& target : targets) target->SendEvent(HealthChangeEvent(chain, (h + s) * f, 0.0f, false, true));
}

} // namespace Brevane
