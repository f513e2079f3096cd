#pragma once
#include <optional>
#include <string>
#include <vector>

#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/tick_buff_components.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/priest.h"

namespace Brevane::Logic {

// The Priest's heal over time on a unit: one routine per buff uses the tick skill on the unit every
// period of game time; with the jump perk a full-health unit hands the buff to the most injured
// party member. The armor and attack perks of the caster act while it lasts.
class PriestHotBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using HotBuffNode = Nodes::PriestHotBuffLogicSystem_HotBuffNode;
    using NewHotBuffNode = Nodes::PriestHotBuffLogicSystem_NewHotBuffNode;

    void EndTickBuff(EndBuffEvent& e, NewHotBuffNode& node);
    void AddTickBuff(OstrumEcs::NodeAddedEvent& e, NewHotBuffNode& node);

    static void Bind(OstrumEcs::Binder<PriestHotBuffLogicSystem>& b) {
        b.On<&PriestHotBuffLogicSystem::EndTickBuff>(0);
        b.On<&PriestHotBuffLogicSystem::AddTickBuff>(0);
    }

    // Seconds between ticks: TicksPeriod for a buff without end (Duration 0); otherwise the ticks
    // share the duration less 0.15 s, counted by TicksCount or, without one, by the whole periods
    // the duration holds. None when that is not a positive finite time (a duration shorter than
    // one period or than 0.15 s, a period that is not positive).
    static std::optional<float> GetPeriod(const BuffTicksComponent& ticks, const DurationComponent& duration);

private:
    static Platform::Routine TickApplyRoutine(OstrumEcs::EntityPtr buff, OstrumEcs::EntityPtr target,
                                              OstrumEcs::EntityPtr caster, bool isJumping, float period);
    // Moves the buff from its full-health target to the most injured party member without one of
    // its record; false when there is none.
    static bool TryToJumpToAnotherUnit(const OstrumEcs::EntityPtr& buff);
    // Uses the tick skill of the path on the target once, with `sources` appended to its chain for
    // that use only.
    static void Tick(const std::string& tickPath, const std::vector<OstrumEcs::EntityPtr>& sources,
                     const OstrumEcs::EntityPtr& target);
    static void ApplyHotArmorPerk(NewHotBuffNode& node, const OstrumEcs::EntityPtr& target);
    static void UnapplyHotArmorPerk(NewHotBuffNode& node, const OstrumEcs::EntityPtr& unit);
    static void ApplyHotAttackPerk(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& target);
    static void UnapplyHotAttackPerk(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& unit);
};

} // namespace Brevane::Logic
