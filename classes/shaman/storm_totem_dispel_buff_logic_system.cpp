#include "classes/shaman/storm_totem_dispel_buff_logic_system.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"

namespace Brevane::Logic {

using OstrumEcs::EntityPtr;

namespace {

bool IsCandidate(const EntityPtr& buff) {
    return buff && buff->Has<NegativeComponent>() && buff->Has<DispelableComponent>() && buff->Has<StackComponent>();
}

// The last buff of the chain: its stacks are the power left. None, logged, when the chain ends in
// no buff with stacks, so the dispel buff strips nothing rather than strip without paying.
EntityPtr HolderOf(const EntityPtr& dispel, const SourceComponent& source) {
    const std::vector<EntityPtr>& chain = source.Sources;
    const auto last = std::find_if(chain.rbegin(), chain.rend(),
                                   [](const EntityPtr& e) { return e && e->Has<BuffComponent>(); });
    if (last == chain.rend() || !(*last)->Has<StackComponent>()) {
        Platform::Log::Error("Storm dispel buff " + DamageRoad::NameOf(dispel) +
                             " has no buff with stacks at the end of its chain: it strips nothing");
        return nullptr;
    }
    return *last;
}

// Read afresh: a holder or a debuff that loses its last stack may end and lose its count.
int32_t StacksOf(const EntityPtr& buff) {
    const auto* stack = buff->Get<StackComponent>();
    return stack ? stack->Count : 0;
}

} // namespace

void StormTotemDispelBuffLogicSystem::Buff(AddBuffEvent&, AppliedBuffNode& node) {
    const EntityPtr dispel = node.EntityPtr();
    const EntityPtr owner = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    if (!owner) return;
    std::vector<EntityPtr> candidates;
    for (const EntityPtr& buff : BuffsUtils::GetBuffs(owner))
        if (IsCandidate(buff)) candidates.push_back(buff);
    if (candidates.empty()) return;
    const EntityPtr holder = HolderOf(dispel, node.Get<SourceComponent>());
    if (!holder) return;
    for (const EntityPtr& candidate : candidates) {
        const int32_t strip = std::min(StacksOf(candidate), StacksOf(holder));
        // The first debuff without stacks, or the power spent, ends the whole scan.
        if (strip <= 0) break;
        candidate->SendEvent(ChangeStackEvent(-strip, true));
        holder->SendEvent(ChangeStackEvent(-strip, false));
    }
}

void StormTotemDispelBuffLogicSystem::AffectBuff(AffectUseBuffEvent& e, AppliedBuffNode& node) {
    const EntityPtr arriving = e.Buff;
    if (!IsCandidate(arriving)) return;
    const EntityPtr holder = HolderOf(node.EntityPtr(), node.Get<SourceComponent>());
    if (!holder) return;
    const int32_t strip = std::min(StacksOf(arriving), StacksOf(holder));
    if (strip <= 0) return;
    holder->SendEvent(ChangeStackEvent(-strip, false));
    arriving->SendEvent(ChangeStackEvent(-strip, true));
    // The buff engine goes on with the arrival all the same; later handlers see it stripped bare.
    if (StacksOf(arriving) == 0) e.IsCanceled = true;
}

} // namespace Brevane::Logic
