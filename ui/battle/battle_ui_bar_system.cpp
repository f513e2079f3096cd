/*
 * Passes health, mana and cast state from a unit to the views of its frame. The handlers differ in
 * how they find the unit: linked events carry it, while a node just added looks it up through its
 * UI group. DrawHealth and DrawMana then read the unit's current components rather than values
 * from the event, so each trigger leads to the same picture. A missing owner, component or view
 * leaves the display as it was.
 */
#include "ui/battle/battle_ui_bar_system.h"

#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/shield_components.h"
#include "skills/cast_components.h"
#include "presentation/description_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"

namespace Brevane {

void BattleUIBarSystem::DrawHealth(const OstrumEcs::EntityPtr& owner, OstrumEcs::Entity& frame) {
    if (!owner) return;
    const auto* health = owner->Get<HealthComponent>();
    const auto* views = frame.Get<HealthUIComponent>();
    if (!health || !views) return;
    const auto* potential = owner->Get<PotentialHealComponent>();
    const auto* shieldComponent = owner->Get<ShieldComponent>();
    // Potential heal and shield are optional. Without the component 0 is still sent, so the view
    // does not go on with an older amount.
    const float potentialHeal = potential ? static_cast<float>(potential->TotalPotentialHeal) : 0.0f;
    const float shield = shieldComponent ? shieldComponent->TotalShield : 0.0f;
    const bool reversed = owner->Has<ReversedHealthUIComponent>();
    // A reversed unit shows the health it lacks: 30 of 100 is drawn as 70. Potential heal and
    // shield are passed on unreversed.
    const float shown = reversed ? health->MaxHealth - health->CurrentHealth : health->CurrentHealth;
    // A view's call may not change the array, but a copy costs little and keeps the walk safe.
    const auto list = views->HealthUIs;
    for (const auto& ref : list)
        if (auto* view = ref.Get()) view->SetHealth(health->MaxHealth, shown, potentialHeal, shield);
}

void BattleUIBarSystem::DrawMana(const OstrumEcs::EntityPtr& owner, OstrumEcs::Entity& frame) {
    if (!owner) return;
    const auto* mana = owner->Get<ManaComponent>();
    const auto* holder = frame.Get<ManaUIComponent>();
    if (!mana || !holder) return;
    if (auto* view = holder->ManaUI.Get()) view->SetMana(mana->MaxMana, mana->CurrentMana);
}

void BattleUIBarSystem::UpdateHealthUI(HealthChangeEvent& e, HealthLinkableNode& node) {
    DrawHealth(e.LinkedOwnerEntity, node.GetEntity());
}

void BattleUIBarSystem::UpdateHealthUI(ShieldChangedEvent& e, HealthLinkableNode& node) {
    DrawHealth(e.LinkedOwnerEntity, node.GetEntity());
}

// A frame that has just appeared cannot wait for the next change, so it is drawn at once from its
// owner's present values.
void BattleUIBarSystem::UpdateHealthUI(OstrumEcs::NodeAddedEvent&, HealthLinkableNode& node) {
    DrawHealth(UIGroupOwnerOf(node.Find<UIGroupComponent>()), node.GetEntity());
}

void BattleUIBarSystem::UpdateManaUI(OstrumEcs::NodeAddedEvent&, ManaUINode& node) {
    DrawMana(UIGroupOwnerOf(node.Find<UIGroupComponent>()), node.GetEntity());
}

void BattleUIBarSystem::UpdateManaUI(ManaChangeEvent& e, ManaUINode& node) {
    DrawMana(e.LinkedOwnerEntity, node.GetEntity());
}

void BattleUIBarSystem::StartCastUI(StartCastEvent& e, CastUINode& node) {
    const auto& owner = e.LinkedOwnerEntity;
    auto* view = node.Get<CastUIComponent>().CastUI.Get();
    if (!owner || !view) return;
    // The view is handed the cast itself and not just its name, hence the shared handle. An owner
    // that is not casting starts nothing.
    auto cast = owner->GetShared<CastingCasterComponent>();
    if (!cast) return;
    // The name comes from the entity being cast, not from the caster. Without one the key is empty
    // and the cast still starts.
    const auto* name = cast->CastingEntity ? cast->CastingEntity->Get<NameComponent>() : nullptr;
    view->StartCast(name ? name->NameKey : std::string(), cast, owner);
}

// Reads neither the owner nor the cast, so the view ends even if the casting component is already
// gone.
void BattleUIBarSystem::EndCastUI(EndCastEvent&, CastUINode& node) {
    if (auto* view = node.Get<CastUIComponent>().CastUI.Get()) view->EndCast();
}

} // namespace Brevane
