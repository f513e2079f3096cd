/*
 * Heals a first target and then jumps to other party members, scaling the heal by PowerDecreasing
 * at each jump. UseSkill checks the input, lets the caster's buffs act on a base heal and hands
 * its own copies to a routine that runs on after the call. The order of targets is fixed when the
 * routine starts, but whether each one can still be healed is checked when its turn comes, because
 * units may die or vanish during the waits.
 */
#include "classes/shaman/chain_heal_logic_system.h"
#include "battle/health_utils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/crit_utils.h"
#include "battle/health_components.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "classes/healer_heal_utils.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/log.h"
#include "presentation/chain_beam_requests.h"
#include "registry/nodes/ai.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// A candidate and its health fraction, taken once when the chain starts. A unit without a
// usable fraction (no health, a maximum of 0, a value that is not a number) goes last.
struct Candidate {
    EntityPtr Unit;
    float Fraction = 0.0f;
    bool Last = false;
};

Candidate Measure(const EntityPtr& unit) {
    Candidate c{unit};
    const auto* health = unit->Get<HealthComponent>();
    const std::optional<float> share = health ? HealthUtils::ShareOf(*health) : std::nullopt;
    if (!share) {
        // Fraction stays 0 here, which would read as most wounded, so the sort has to look at Last
        // first.
        c.Last = true;
        return c;
    }
    c.Fraction = *share;
    return c;
}

// Every active party member but the first target and the totems, most wounded first; equal
// fractions keep the order of the party-member node.
std::deque<EntityPtr> CandidatesFor(const EntityPtr& firstTarget) {
    std::vector<Candidate> candidates;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::AISystem_PartyMemberNode>()) {
        EntityPtr unit = node->EntityPtr();
        if (!unit || unit == firstTarget || unit->Has<TotemComponent>()) continue;
        candidates.push_back(Measure(unit));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Two Last units compare as equal, which keeps the ordering valid. Shares 0.9, none, 0.2
        // come out as 0.2, 0.9, none.
        if (a.Last != b.Last) return b.Last;
        return !a.Last && a.Fraction < b.Fraction;
    });
    std::deque<EntityPtr> queue;
    for (Candidate& c : candidates) queue.push_back(std::move(c.Unit));
    return queue;
}

int ActiveTotems() {
    return static_cast<int>(OstrumEcs::Ecs::NodesOf<Nodes::StormTotemBuffLogicSystem_TotemNode>().size());
}

void EndBeam(const std::shared_ptr<ChainBeamView>& beam) {
    if (beam) beam->End();
}

} // namespace

bool ChainHealLogicSystem::IsTargetAvailable(const EntityPtr& target) {
    // A held pointer can outlive the unit's removal, so registration is checked as well as the
    // markers.
    return target && target->IsRegistered() && target->Has<ActiveComponent>() && !target->Has<DeadComponent>();
}

void ChainHealLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const SourceComponent& source = node.Get<SourceComponent>();
    const ChainHealSkillComponent chain = node.Get<ChainHealSkillComponent>();
    const EntityPtr caster = DamageRoad::CasterOf(e.Caster, source);
    if (!caster) {
        Platform::Log::Error("Chain heal " + DamageRoad::NameOf(skill) +
                             " has no caster and an empty source chain: nothing is healed");
        return;
    }
    if (!e.Target) {
        Platform::Log::Error("Chain heal " + DamageRoad::NameOf(skill) + " is applied with no target: nothing is healed");
        return;
    }
    // A value that is not finite would spread into the routine's power or its wait, so it is
    // stopped before anything starts.
    if (!std::isfinite(chain.JumpDelay) || !std::isfinite(chain.PowerDecreasing)) {
        Platform::Log::Error("Chain heal " + DamageRoad::NameOf(skill) +
                             ": JumpDelay and PowerDecreasing must be finite numbers: nothing is healed");
        return;
    }
    const std::vector<EntityPtr> outgoing = DamageRoad::AffectionBuffsOf(caster, false);
    EntityList sources = DamageRoad::ChainWithSkill(source, skill);
    DamageDataPtr heal = HealerHealUtils::GetDamageDataWithItemBonuses(
        node.Get<SpellPowerFactorComponent>().SpellPowerFactor, caster, skill);
    if (!heal) return;
    // The caster's buffs act once, on the heal every jump is made from.
    DamageRoad::TellBuffs(outgoing, heal, sources);
    Utils::MainThreadDispatcher::StartRoutine(
        ChainHealRoutine(caster, e.Target, skill, std::move(sources), chain, std::move(heal)));
}

// Parameters are taken by value because the coroutine goes on after UseSkill has returned;
// references to the node or the event could dangle after the first wait.
Platform::Routine ChainHealLogicSystem::ChainHealRoutine(EntityPtr caster, EntityPtr target, EntityPtr skill,
                                                         EntityList sources, ChainHealSkillComponent chain,
                                                         DamageDataPtr initialHeal) {
    // Totems are counted once here, so one placed during the chain adds nothing. JumpsCount 3 with
    // the perk and two totems gives up to 5 heals, the first target's included.
    const int total = chain.JumpsCount + (caster->Has<ImprovedChainHealComponent>() ? ActiveTotems() : 0);
    int healsLeft = total;
    std::deque<EntityPtr> queue = CandidatesFor(target);
    const std::shared_ptr<ChainBeamView> beam = ChainBeamRequests::TakeBeam(BEAM_EFFECT);
    if (!beam)
        Platform::Log::Warning(std::string("Chain heal ") + DamageRoad::NameOf(skill) + ": no effect \"" + BEAM_EFFECT +
                               "\" in the effect storage: the chain has no beam");
    std::optional<Platform::Vector2> firstPosition;
    EntityPtr current = std::move(target);

    for (int k = 0;; ++k) {
        // Each jump starts again from initialHeal, so one target's critical roll and buffs don't
        // carry over. With PowerDecreasing 0.7 a base of 1000 gives 1000, 700, 490.
        auto heal = std::make_shared<DamageData>(*initialHeal * std::pow(chain.PowerDecreasing, static_cast<float>(k)));
        const std::vector<EntityPtr> incoming = DamageRoad::AffectionBuffsOf(current, true);
        CritUtils::ApplyCrit(heal, caster, skill);
        --healsLeft;
        // A unit that died, left the field or was removed since the chain started ends it; so
        // does a battle unloaded under the chain, whose units are all taken off the field.
        if (!IsTargetAvailable(current)) break;
        // The target's buffs act on the amount after the critical roll.
        DamageRoad::TellBuffs(incoming, heal, sources);
        const std::optional<Platform::Vector2> position = ChainBeamRequests::HealthFramePosition(current);
        current->SendEvent(DealDamageEvent(sources, heal));
        if (beam) {
            if (!position)
                Platform::Log::Warning("Chain heal " + DamageRoad::NameOf(skill) + ": " + DamageRoad::NameOf(current) +
                                       " has no health frame: its heal gets no beam point");
            else if (k == 0) {
                beam->MoveTo(*position);
                firstPosition = position;
            } else if (firstPosition) {
                // Points are offsets from the first position: (100, 50) then (160, 90) adds (60,
                // 40). If the first target had no position, no later point is added.
                beam->AddPoint(*position - *firstPosition);
            }
        }
        // The wait also follows the last heal, so the beam stays up for one more JumpDelay before
        // it ends.
        co_await Platform::WaitGameSeconds{chain.JumpDelay};

        if (queue.empty()) break;
        // Passes over units that can no longer be healed. If the queue runs out on such a unit it
        // stays current, and the availability check in the next pass ends the chain.
        do {
            current = std::move(queue.front());
            queue.pop_front();
        } while (!IsTargetAvailable(current) && !queue.empty());
        // The count is tested after a heal, so a total of 0 still lets the first heal through.
        if (healsLeft < 1) break;
    }
    EndBeam(beam);
}

void ChainHealLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return; // no hero owns the skill: the plain key answers
    const auto& chain = node.Get<ChainHealSkillComponent>();
    // The sign is dropped for the text: factor -2 and power 50 read as 100.
    const float heal = std::fabs(node.Get<SpellPowerFactorComponent>().SpellPowerFactor * *power);
    // PowerDecreasing is the share kept per jump, and the text shows the share lost: 0.7 reads as
    // 30.
    const float decrease = (1.0f - chain.PowerDecreasing) * 100.0f;
    PriestHealUtils::AnswerNarrative(e, skill,
                                     {static_cast<double>(heal), static_cast<int64_t>(chain.JumpsCount),
                                      static_cast<double>(decrease)});
}

void ChainHealLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

} // namespace Brevane
