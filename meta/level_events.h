#pragma once
#include <cstdint>

#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Adds Delta to the receiver's level; every reaction to a level change (labels, skills unlocked
// by level, the level-up mark) runs on it.
struct ChangeLevelEvent : OstrumEcs::EventOf<ChangeLevelEvent> {
    static constexpr int16_t TYPE_ID = 57;
    int32_t Delta = 0;
    ChangeLevelEvent() = default;
    explicit ChangeLevelEvent(int32_t delta) : Delta(delta) {}
};

// Adds Delta to the receiver's total experience; an auto-levelled receiver then climbs the stages
// its new total reaches.
struct ChangeExperienceEvent : OstrumEcs::EventOf<ChangeExperienceEvent> {
    static constexpr int16_t TYPE_ID = 56;
    int64_t Delta = 0;
    ChangeExperienceEvent() = default;
    explicit ChangeExperienceEvent(int64_t delta) : Delta(delta) {}
};

// Levels and experience beyond the last stage. Nothing sends it yet.
struct ExperienceReachMaxEvent : OstrumEcs::EventOf<ExperienceReachMaxEvent> {
    static constexpr int16_t TYPE_ID = 58;
    int32_t LevelsDelta = 0;
    int64_t OverflowExperience = 0;
    ExperienceReachMaxEvent() = default;
    ExperienceReachMaxEvent(int32_t levelsDelta, int64_t overflowExperience)
        : LevelsDelta(levelsDelta), OverflowExperience(overflowExperience) {}
};

} // namespace Brevane
