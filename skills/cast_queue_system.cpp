#include "skills/cast_queue_system.h"

#include "battle/battlefield_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "registry/nodes/battle.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"

namespace Brevane {

namespace {

bool BattleHasEnded() {
    auto field = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_BattleFieldNode>();
    return field && field->GetEntity().Has<BattleEndedComponent>();
}

} // namespace

void CastQueueSystem::PutSkillInQueue(UseSkillEvent& e, Nodes::SkillSystem_SkillNode& node) {
    if (!e.Caster || !e.Caster->Has<CastingCasterComponent>() || node.GetEntity().Has<SubSkillComponent>()) return;
    // A caster without a queue goes on to the gate, whose target check refuses it while it casts.
    CastQueueComponent* queue = e.Caster->Get<CastQueueComponent>();
    if (!queue) return;
    queue->SkillInQueue = node.EntityPtr();
    queue->Target = e.Target;
    e.IsCanceled = true;
}

void CastQueueSystem::UseSkillFromQueue(OstrumEcs::NodeRemoveEvent&, Nodes::CastSystem_CastingCasterNode& node) {
    OstrumEcs::EntityPtr caster = node.EntityPtr();
    std::shared_ptr<CastQueueComponent> queue = caster->GetShared<CastQueueComponent>();
    if (!queue || !queue->SkillInQueue) return;
    if (BattleHasEnded()) {
        queue->SkillInQueue = nullptr;
        return;
    }
    // What is held is read when the delay has run out, not now.
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(QUEUE_DELAY, [caster, queue] {
        OstrumEcs::EntityPtr skill = queue->SkillInQueue;
        OstrumEcs::EntityPtr target = queue->Target;
        if (skill && target) {
            CheckTargetAvailableEvent check(caster, target);
            skill->SendEvent(check);
            if (check.IsAvailable) skill->SendEvent(UseSkillEvent(caster, target));
        }
        queue->SkillInQueue = nullptr;
    });
}

} // namespace Brevane
