/*
 * Runs a cooldown from StartCooldownEvent to EndCooldownEvent. StartCooldown gives the skill a
 * CooldowningComponent and starts a CountDown routine that shares it, so a cut or restart written
 * to the component also moves the end. When time is up the routine sends EndCooldownEvent, which
 * has three handlers here: one clears the cooldown, one returns a charge and may start the next
 * cooldown, one drops the global marker. They depend on that order, because the charge step reads
 * the marker and its new cooldown must not meet the old component or routine.
 */
#include "skills/cooldown_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/source_component.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

namespace {

// The skill's cooldown-speed factor; a skill without one counts as 1.
float FactorOf(const OstrumEcs::Entity& skill) {
    const CooldownSpeedComponent* speed = skill.Get<CooldownSpeedComponent>();
    return speed ? speed->Factor : 1.0f;
}

// Takes both pointers by value, so the skill and the component live as long as the routine. With 1
// s left and frames of 0.4 s it ends on the third frame, at -0.2.
Platform::Routine CountDown(OstrumEcs::EntityPtr skill, std::shared_ptr<CooldowningComponent> cooldown) {
    while (cooldown->TimeLeft > 0.0f) {
        co_await Platform::NextFrame{};
        // Frames at time scale zero are waited through but not counted.
        if (Platform::Time::TimeScale() != 0.0f) cooldown->TimeLeft -= Platform::Time::DeltaTime();
    }
    skill->SendEvent(EndCooldownEvent());
}

// Null when no scene entity holds the controller, so callers must test the result.
CooldownControllerComponent* Controller() {
    auto node = OstrumEcs::Ecs::FirstNode<CooldownSystem::CooldownControllerNode>();
    return node ? &node->Get<CooldownControllerComponent>() : nullptr;
}

} // namespace

void CooldownSystem::StartCooldown(StartCooldownEvent& e, CooldownNode& node) {
    OstrumEcs::EntityPtr skill = node.EntityPtr();
    const CooldownComponent& config = node.Get<CooldownComponent>();
    const float length = e.IsGlobal ? config.GlobalCooldownTime : config.Time;
    // A length of zero means no cooldown: nothing is added and no end event follows.
    if (length == 0.0f) return;
    if (!std::isfinite(length)) {
        // An infinite one would lock the skill for the rest of the battle.
        Platform::Log::Error("Cooldown of " + skill->ToString() + " is " + std::to_string(length) + " s: not started");
        return;
    }
    if (CooldowningComponent* running = skill->Get<CooldowningComponent>()) {
        // A restart takes the plain length; the running routine goes on with it.
        running->Time = length;
        // CountDown reads this same component each frame, so no second routine is needed.
        running->TimeLeft = length;
        return;
    }
    CooldownControllerComponent* controller = Controller();
    if (!controller) {
        Platform::Log::Error("No cooldown controller in the battle scene: " + skill->ToString() + " does not cool down");
        return;
    }
    if (!skill->Has<CooldownSpeedComponent>()) skill->Add<CooldownSpeedComponent>();
    // A length of 10 s with a factor of 0.8 runs for 8 s.
    const float scaled = length * skill->Get<CooldownSpeedComponent>()->Factor;
    // The negated comparison also rejects NaN, which a plain "scaled <= 0" would let through.
    if (!(scaled > 0.0f) || !std::isfinite(scaled)) {
        // It would end before it began and leave a cooldown that nothing ends, or never end.
        Platform::Log::Error("Cooldown of " + skill->ToString() + " scaled to " + std::to_string(scaled) +
                             " s by its speed factor: not started");
        return;
    }
    auto cooldown = OstrumEcs::NewComponent<CooldowningComponent>();
    cooldown->Time = scaled;
    cooldown->TimeLeft = scaled;
    // The component joins the skill only once the routine is accepted; a refused start would
    // otherwise leave a cooldown that nothing counts down.
    if (!controller->CooldownProcesses.Start(controller->Host, skill, CountDown(skill, cooldown))) return;
    skill->AddComponent(cooldown);
}

// The CooldowningComponent stays on the skill and no EndCooldownEvent is sent.
void CooldownSystem::StopCooldownRoutine(const OstrumEcs::EntityPtr& skill) {
    if (CooldownControllerComponent* controller = Controller()) controller->CooldownProcesses.Stop(controller->Host, skill);
}

void CooldownSystem::EndCooldown(EndCooldownEvent&, CooldowningNode& node) {
    OstrumEcs::EntityPtr skill = node.EntityPtr();
    // With the component gone, a StartCooldownEvent from the charge step begins a fresh routine
    // instead of extending the one that is ending.
    skill->Remove<CooldowningComponent>();
    // The event comes from the routine's last step: stopping it only prevents a further one.
    if (CooldownControllerComponent* controller = Controller())
        controller->CooldownProcesses.Stop(controller->Host, skill);
}

void CooldownSystem::EndCooldown(EndCooldownEvent&, Nodes::ChargesSystem_ChargesNode& node) {
    OstrumEcs::EntityPtr skill = node.EntityPtr();
    // Only the skill's own cooldown earns a charge, so this must run before EndGlobalCooldown
    // takes the marker away.
    if (skill->Has<GlobalCooldowningComponent>()) return;
    skill->SendEvent(ChargesChangeEvent(1));
    const ChargesCountComponent* charges = skill->Get<ChargesCountComponent>();
    // The count is read after the change event, so that the returned charge is included. With a
    // maximum of 3, reaching 2 starts another cooldown and reaching 3 does not.
    if (charges && charges->ChargesCount < charges->MaxChargesCount) skill->SendEvent(StartCooldownEvent(false));
}

void CooldownSystem::EndGlobalCooldown(EndCooldownEvent&, CooldownNode& node) {
    // The skill's own cooldowns end here too, without a marker to remove.
    node.GetEntity().RemoveIfPresent<GlobalCooldowningComponent>();
}

void CooldownSystem::StartGlobalCooldown(const OstrumEcs::EntityPtr& caster) {
    for (const OstrumEcs::EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(caster)) {
        const CooldownComponent* config = skill->Get<CooldownComponent>();
        if (!config) continue;
        const float length = config->GlobalCooldownTime;
        if (const CooldowningComponent* running = skill->Get<CooldowningComponent>()) {
            // With a global length of 1.5 s, a skill with 0.5 s left is raised to 1.5 and one with
            // 4 s left is untouched. The speed factor plays no part, since a restart takes the
            // plain length.
            if (!(running->TimeLeft < length) || !std::isfinite(length)) continue;
        } else if (const float scaled = length * FactorOf(*skill);
                   length == 0.0f || !(scaled > 0.0f) || !std::isfinite(scaled)) {
            // No global cooldown would run, and a marker without one would lock the skill.
            continue;
        }
        if (!skill->Has<GlobalCooldowningComponent>()) skill->Add<GlobalCooldowningComponent>();
        skill->SendEvent(StartCooldownEvent(true));
    }
}

void CooldownSystem::DecreaseCooldown(ApplySkillEvent& e, OnApplyCooldownDecreasingNode& node) {
    OstrumEcs::EntityPtr owner = e.Caster;
    if (!owner) {
        const auto& sources = node.Get<SourceComponent>().Sources;
        if (!sources.empty()) owner = sources.front();
    }
    const std::vector<OstrumEcs::EntityPtr> skills = OstrumEcs::SkillsUtils::GetSkills(owner);
    if (skills.empty()) return;
    for (const auto& [path, seconds] : node.Get<OnApplyCooldownDecreasingComponent>().CooldownDecreasing) {
        // A skill without a configuration path matches no entry; of several with the same path
        // only the first is cut.
        auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const OstrumEcs::EntityPtr& s) { return s->ConfigPath == path; });
        if (it == skills.end()) continue;
        CooldowningComponent* running = (*it)->Get<CooldowningComponent>();
        // Global cooldowns are not cut. A cut of 5 s from 3 s left stops at 0, and CountDown then
        // sends the end event itself.
        if (running && !(*it)->Has<GlobalCooldowningComponent>())
            running->TimeLeft = std::max(running->TimeLeft - seconds, 0.0f);
    }
}

} // namespace Brevane
