/*
 * Fills a frame's damage view from the auto-attack of the entity that owns the frame's group, at
 * the moment the node is added; later changes to the attack are not followed here.
 */
#include "ui/battle/unit_damage_ui_system.h"

#include "ecs/ecs.h"
#include "registry/nodes/skills.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/unit_skill_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

namespace {
// 1 plus the bonus the survivors get for the party's dead attackers.
float PartyAliveDamageBonus() {
    const auto cache = OstrumEcs::Ecs::FirstNode<Nodes::AutoAttackSkillSystem_PartyDamageCacheNode>();
    return 1.0f + (cache ? cache->Get<AutoAttackPartyCacheComponent>().DamageBonusFactor : 0.0f);
}
} // namespace

void UnitDamageUISystem::SetDamageUI(OstrumEcs::NodeAddedEvent&, LinkableUINode& node) {
    auto* view = node.Get<UnitDamageUIComponent>().UnitDamageUI.Get();
    const auto owner = UIGroupOwnerOf(node.Find<UIGroupComponent>());
    if (!view || !owner) return;
    const auto* attack = owner->Get<AutoAttackComponent>();
    if (!attack || attack->SkillPath.empty()) {
        view->Set(0.0f);
        return;
    }
    // Only the flat bonus is scaled by the party factor: a DamageBonus of 10 with a
    // DamageBonusFactor of 0.2 passes 10 * 1.2 = 12, and the two damage factors travel as one
    // product.
    view->Set(attack->SkillPath, attack->DamageFactor * attack->BaseDamageFactor,
              attack->DamageBonus * PartyAliveDamageBonus());
}

} // namespace Brevane
