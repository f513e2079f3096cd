/*
 * Redistributes party health by writing CurrentHealth directly instead of sending damage and
 * heals. The deal is worked out in a list of shares matched to the members by index. Events go out
 * only after the last value is written, so the first handler already sees the whole party's new
 * health. SunWellSkillSystem takes its heal targets from the same member list.
 */
#include "skills/kinds/swap_health_skill_system.h"

#include <algorithm>
#include <cstddef>

#include "battle/health_components.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "registry/nodes/ai.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {
constexpr int kChunks = 30;

struct Share {
    float Maximum = 0.0f;
    float Value = 0.0f;
};
} // namespace

std::vector<EntityPtr> SwapHealthSkillSystem::LivingPartyMembers() {
    std::vector<EntityPtr> members;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::AISystem_PartyMemberNode>()) {
        EntityPtr member = node->EntityPtr();
        if (member->Has<DeadComponent>() || member->Has<TotemComponent>() || !member->Has<HealthComponent>()) continue;
        members.push_back(std::move(member));
    }
    return members;
}

void SwapHealthSkillSystem::UseSkill(ApplySkillEvent&, SkillNode&) {
    const std::vector<EntityPtr> members = LivingPartyMembers();
    if (members.empty()) return;
    float sum = 0.0f;
    for (const EntityPtr& member : members) sum += member->Get<HealthComponent>()->CurrentHealth;
    // For example, 900 health in total makes chunks of 30; with 4 members each starts at 30 and 26
    // draws follow.
    const float chunk = sum / static_cast<float>(kChunks);
    std::vector<Share> shares;
    shares.reserve(members.size());
    for (const EntityPtr& member : members) shares.push_back({member->Get<HealthComponent>()->MaxHealth, chunk});
    // Holds indices into shares, not positions in itself, so a full member can be erased without
    // shifting the meaning of the others.
    std::vector<std::size_t> pool(shares.size());
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = i;
    const int draws = std::max(0, kChunks - static_cast<int>(members.size()));
    for (int draw = 0; draw < draws && !pool.empty(); ++draw) {
        const std::size_t drawn = RandomUtil::GetRandomElement(pool);
        Share& share = shares[drawn];
        // Health above the maximum is dropped, not passed on: 290 of 300 plus a chunk of 30 gives
        // 300. The minimum returns the maximum itself, so the exact comparison below holds for a
        // full member.
        share.Value = std::min(share.Value + chunk, share.Maximum);
        if (share.Value == share.Maximum) pool.erase(std::find(pool.begin(), pool.end(), drawn));
    }
    for (std::size_t i = 0; i < members.size(); ++i) members[i]->Get<HealthComponent>()->CurrentHealth = shares[i].Value;
    // The values are written; the health system's clamp settles a share above a small maximum.
    for (const EntityPtr& member : members) member->SendEvent(HealthChangeEvent({}, 0.0f, 0.0f, false, false));
}

} // namespace Brevane
