#pragma once
#include <optional>
#include <string>

#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/tick_buff_components.h"
#include "ecs/entity_ptr.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/necro.h"

namespace Brevane::Logic {

// The Necro's heal over time on a unit: while the buff is in its owner's group, one routine of
// game time uses the buff's tick skill on the unit every period, the first a period after the
// buff joined.
class NecroHotBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using HotBuffNode = Nodes::NecroHotBuffLogicSystem_HotBuffNode;
    using NewHotBuffNode = Nodes::NecroHotBuffLogicSystem_NewHotBuffNode;

    void EndTickBuff(EndBuffEvent& e, NewHotBuffNode& node);
    void AddTickBuff(OstrumEcs::NodeAddedEvent& e, NewHotBuffNode& node);

    static void Bind(OstrumEcs::Binder<NecroHotBuffLogicSystem>& b) {
        b.On<&NecroHotBuffLogicSystem::EndTickBuff>(0);
        b.On<&NecroHotBuffLogicSystem::AddTickBuff>(0);
    }

    // Seconds between ticks, as the Priest's heal over time counts them; none when that is not a
    // positive finite time.
    static std::optional<float> GetPeriod(const DurationComponent& duration, const BuffTicksComponent& ticks);

private:
    static Platform::Routine TickApplyRoutine(std::string tickPath,
                                              OstrumEcs::EntityWeak target, OstrumEcs::EntityWeak caster,
                                              float period);
    // Uses the tick skill of the path on the target once, the caster lent to its chain.
    static void Tick(const std::string& tickPath, const OstrumEcs::EntityPtr& caster,
                     const OstrumEcs::EntityPtr& target);
};

} // namespace Brevane::Logic
