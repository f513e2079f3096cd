/*
 * Applies mana changes to units, runs their regeneration and tells whether a caster can pay for a
 * skill. Regeneration does not write the pool itself: its routine sends ManaChangeEvent, so its
 * gains pass through the clamp in ChangeMana like other changes. The routine starts when a unit's
 * ActiveManaNode is added and is stopped when that node is removed. Both handlers reach the timers
 * through one controller component looked up in the scene.
 */
#include "battle/mana_system.h"

#include <algorithm>
#include <cmath>

#include "battle/mana_components.h"
#include "battle/number_utils.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "platform/time.h"
#include "skills/skill_components.h"

namespace Brevane {
namespace {

// Null when the scene has no controller node, so callers must check the result before using it.
ManaRegenTimerBehaviorComponent* Controller() {
    const auto node = OstrumEcs::Ecs::FirstNode<Nodes::ManaSystem_ManaRegenTimerNode>();
    return node ? &node->Get<ManaRegenTimerBehaviorComponent>() : nullptr;
}

} // namespace

void ManaSystem::ChangeMana(ManaChangeEvent& e, ManaNode& node) {
    auto& mana = node.Get<ManaComponent>();
    // The lower bound wins for a negative maximum, so the clamp holds for any maximum.
    const float raised = mana.CurrentMana + e.Delta;
    // With 90 of 100 mana, a delta of 25 gives 115 and is held at 100; a delta of -120 gives -30
    // and is held at 0.
    mana.CurrentMana = std::max(0.0f, std::min(raised, mana.MaxMana));
    if (std::isnan(mana.CurrentMana)) mana.CurrentMana = 0.0f;
}

void ManaSystem::ChangeManaMax(ManaMaxChangeEvent& e, ManaNode& node) {
    auto& mana = node.Get<ManaComponent>();
    mana.MaxMana += e.Delta;
    if (e.IsNeedToChangeDefault) mana.DefaultMana += e.Delta;
    node.GetEntity().SendEvent(ManaChangeEvent(e.Delta));
    if (auto* m = node.GetEntity().Get<ManaComponent>()) m->CurrentMana = m->DefaultMana;
}

void ManaSystem::ChangeManaRegen(ManaRegenChangeEvent& e, ManaNode& node) { node.Get<ManaComponent>().RegenTickRate += e.Delta; }

Platform::Routine ManaSystem::Regenerate(OstrumEcs::EntityPtr unit) {
    const auto* start = unit->Get<ManaComponent>();
    if (!start || start->RegenTickRate == 0.0f) co_return;
    // Each tick is due one interval after the last one was due, not after the frame it came in:
    // counted from the frame, every tick would come up to a frame late and the lateness would add up.
    double due = Platform::Time::GameTimeAsDouble();
    for (;;) {
        if (unit->Has<DeadComponent>()) co_return;
        const auto* mana = unit->Get<ManaComponent>();
        if (!mana) co_return;
        // The rate is read again for each tick, so a changed RegenTickRate counts from the next
        // wait. With a rate of 2 and a start at 10.0, the first tick is due at 12.0; if it resumes
        // at 12.03, the next wait is 1.97 seconds.
        due += static_cast<double>(mana->RegenTickRate);
        co_await Platform::WaitGameSeconds{static_cast<float>(due - Platform::Time::GameTimeAsDouble())};
        // Looked up again because the component may have been removed or replaced during the wait,
        // so the earlier pointer must not be used.
        mana = unit->Get<ManaComponent>();
        if (!mana) co_return;
        unit->SendEvent(ManaChangeEvent(mana->Regen));
    }
}

void ManaSystem::StartRegen(OstrumEcs::NodeAddedEvent&, ActiveManaNode& node) {
    auto* controller = Controller();
    if (!controller) {
        Platform::Log::Error("The battle scene has no mana regeneration controller: mana does not regenerate");
        return;
    }
    controller->Timers.Start(controller->Host, node.EntityPtr(), Regenerate(node.EntityPtr()));
}

void ManaSystem::StopRegen(OstrumEcs::NodeRemoveEvent&, ActiveManaNode& node) {
    if (auto* controller = Controller()) controller->Timers.Stop(controller->Host, node.EntityPtr());
}

bool ManaSystem::HasEnoughMana(const OstrumEcs::Entity& caster, const OstrumEcs::Entity& skill, int32_t& notEnoughMana) {
    notEnoughMana = 0;
    const auto* cost = skill.Get<ManaCostComponent>();
    const auto* mana = caster.Get<ManaComponent>();
    if (!cost || !mana) return true;
    const float deficit = static_cast<float>(cost->ManaCost) - mana->CurrentMana;
    // Decided on the float values, not on the truncated deficit: a cost of 30 against 29.5 mana
    // gives notEnoughMana 0 and still returns false.
    const bool enough = mana->CurrentMana >= static_cast<float>(cost->ManaCost);
    notEnoughMana = TruncateToInt(deficit);
    return enough;
}

} // namespace Brevane
