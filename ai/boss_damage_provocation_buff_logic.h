#pragma once
#include "buffs/buff_events.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/ai.h"

namespace Brevane {

// Provocation: while the buff lasts, every living active unit with an auto-attack strikes the
// buff's holder once per Period of game time, the first strike one period after the buff arrived.
class BossDamageProvocationBuffLogic : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::BossDamageProvocationBuffLogic_BuffNode;
    using ProvocableUnitNode = Nodes::BossDamageProvocationBuffLogic_ProvocableUnitNode;

    void ChangeStat(OstrumEcs::NodeAddedEvent& e, BuffNode& node);
    void EndTickBuff(EndBuffEvent& e, BuffNode& node);

    static void Bind(OstrumEcs::Binder<BossDamageProvocationBuffLogic>& b) {
        b.On<&BossDamageProvocationBuffLogic::ChangeStat>(0);
        b.On<&BossDamageProvocationBuffLogic::EndTickBuff>(0);
    }

    // Every provocable unit uses its auto-attack on the provoker.
    static void Provoke(const OstrumEcs::EntityPtr& provoker);

private:
    static Platform::Routine TickRoutine(OstrumEcs::EntityPtr buff, OstrumEcs::EntityPtr provoker, float period);
};

} // namespace Brevane
