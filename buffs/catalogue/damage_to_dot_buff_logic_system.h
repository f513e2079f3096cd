#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle/vitals_events.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// One converted hit: the burn still to deal and the amount of one tick.
struct DamageToDotData {
    float DamageLeft = 0.0f;
    float DamageTick = 0.0f;
    DamageToDotData(float damageLeft, float damageTick) : DamageLeft(damageLeft), DamageTick(damageTick) {}
};

} // namespace Brevane

namespace Brevane::Logic {

// Takes a share of each damaging hit off the hit and deals it to the owner as FIRE, one tick per
// whole second of game time. One routine serves every buff of this kind while any is applied.
class DamageToDotBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::DamageToDotBuffLogicSystem_BuffNode;
    using AppliedBuffNode = Nodes::DamageToDotBuffLogicSystem_AppliedBuffNode;

    // A frame this close to a whole second of game time counts as on it.
    static constexpr double TICK_TOLERANCE = 0.035;

    ~DamageToDotBuffLogicSystem() override;

    void StartGlobalRoutine(OstrumEcs::NodeAddedEvent& e, AppliedBuffNode& node);
    void ApplyBuff(DamageDataAffectEvent& e, AppliedBuffNode& node);
    void RemoveBuff(OstrumEcs::NodeRemoveEvent& e, AppliedBuffNode& node);

    static void Bind(OstrumEcs::Binder<DamageToDotBuffLogicSystem>& b) {
        b.On<&DamageToDotBuffLogicSystem::StartGlobalRoutine>(0);
        b.On<&DamageToDotBuffLogicSystem::ApplyBuff>(0);
        b.On<&DamageToDotBuffLogicSystem::RemoveBuff>(0);
    }

    // The whole second a game time counts for (the one it is within the tolerance of, else the last).
    static int64_t WholeSecondOf(double gameTime);

private:
    Platform::Routine GlobalRoutine();
    void Tick();
    void Stop();

    std::unordered_map<uint64_t, std::vector<DamageToDotData>> buffsData;
    std::optional<Platform::RoutineHandle> globalRoutine;
    uint64_t generation_ = 0; // counts the stops, so a stopped routine deals no more
};

} // namespace Brevane::Logic
