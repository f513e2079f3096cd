#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/routine.h"
#include "platform/scene_object.h"

namespace Brevane {

struct DurationComponent;

// A display of a unit's buff icons: on a hex frame, or a plain icon list of a panel.
class BuffsUI : public Platform::Behaviour {
public:
    // A buff to show: its entity id, its duration (read live every frame; none for a buff without
    // one), its picture id, whether it is a positive buff, its stack number and, for a buff
    // equipped in a slot, the slot number.
    virtual void StartBuffDuration(uint64_t buffId, std::shared_ptr<const DurationComponent> duration,
                                   const std::string& spriteId, bool isGood, int32_t stacksCount,
                                   std::optional<int32_t> equipSlot) = 0;
    virtual void EndDuration(uint64_t buffId) = 0;
    virtual void SetStacks(uint64_t buffId, int32_t stacksCount) = 0;
    virtual void Clear() = 0;

    using DurationCallback = std::function<void(float maxDuration, float currentDuration)>;
    // From the frame after this call, hands (Duration, CurrentDuration) to the callback every frame
    // until stopped; none when this display cannot run routines.
    std::optional<Platform::RoutineHandle> StartDurationRoutine(std::shared_ptr<const DurationComponent> duration,
                                                                DurationCallback callback);
    void StopDurationRoutine(std::optional<Platform::RoutineHandle> routine);

    // Whether the buff's duration runs down (a duration above 0).
    static bool HasRunningDuration(const std::shared_ptr<const DurationComponent>& duration);
};

} // namespace Brevane
