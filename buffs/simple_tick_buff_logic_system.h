#pragma once
#include <memory>
#include <string>

#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/tick_buff_components.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/buffs.h"
#include "presentation/description_events.h"

namespace Brevane {

// The generic effect over time: while the buff sits on a unit, its tick skills are used again and
// again, through the skill-use gate, with the buff's sources and level. The routine lives in the
// battle scene's buff timers controller (TickTimers).
class SimpleTickBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using NewSimpleTickBuffNode = Nodes::SimpleTickBuffLogicSystem_NewSimpleTickBuffNode;
    using SimpleTickDescriptionNode = Nodes::SimpleTickBuffLogicSystem_SimpleTickDescriptionNode;

    void AddTickBuff(OstrumEcs::NodeAddedEvent& e, NewSimpleTickBuffNode& node);
    void EndTickBuff(EndBuffEvent& e, NewSimpleTickBuffNode& node);
    // The narrative text: the damage of all ticks at the unit's level and bonus.
    void GetDescription(GetDescriptionEvent& e, SimpleTickDescriptionNode& node);

    static void Bind(OstrumEcs::Binder<SimpleTickBuffLogicSystem>& b) {
        b.On<&SimpleTickBuffLogicSystem::EndTickBuff>(0);
        b.On<&SimpleTickBuffLogicSystem::GetDescription>(0);
        b.On<&SimpleTickBuffLogicSystem::AddTickBuff>(0);
    }

    // How a tick record with its buff's duration ticks. Anything but a finite positive period is
    // refused: such a record would tick every frame or never.
    struct TickPlan {
        bool IsTicksWithPeriod = false;
        bool IsInfinite = false;
        float Period = 0.0f;
    };
    // None, with the reason in `why`, when the record gives no sound period.
    static std::optional<TickPlan> PlanTicks(const BuffTicksComponent& ticks, const DurationComponent* duration,
                                            std::string& why);

    // Uses every tick skill once: the tick's source list, the buff's level, the target its own
    // query or the tick target gives. Shared by the tick routine and its tests. A use that ends
    // the applied buff (its owner killed, the buff dispelled) ends the tick: answers false then.
    static bool Tick(const OstrumEcs::EntityPtr& buff, const BuffTicksComponent& ticks, const OstrumEcs::EntityPtr& owner,
                     const OstrumEcs::EntityPtr& caster, bool isCasterPartyMember);

private:
    static Platform::Routine TickApplyRoutine(OstrumEcs::EntityPtr buff, std::shared_ptr<BuffTicksComponent> ticks,
                                              OstrumEcs::EntityPtr owner, OstrumEcs::EntityPtr caster, TickPlan plan);
};

} // namespace Brevane
