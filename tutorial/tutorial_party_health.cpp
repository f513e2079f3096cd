/*
 * Tells the lessons whether any built party member still lacks health, stopping at the first one
 * found.
 */
#include "tutorial/tutorial_party_health.h"

#include "battle/health_components.h"
#include "ecs/ecs.h"
#include "platform/math.h"
#include "registry/nodes/ai.h"

namespace Brevane::Tutorial {

bool WholePartyAtFullHealth() {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Nodes::AISystem_PartyMemberNode>()) {
        if (!node->IsBuilt()) continue;
        const auto* health = node->EntityPtr()->Get<HealthComponent>();
        // Members without a health component are passed over, so they cannot hold the lesson up.
        if (health && !Platform::Approximately(health->CurrentHealth, health->MaxHealth)) return false;
    }
    return true;
}

} // namespace Brevane::Tutorial
