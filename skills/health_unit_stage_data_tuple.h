#pragma once
#include <cstdint>

#include <boost/describe.hpp>

#include "skills/unit_stage_components.h"

namespace Brevane {

// A stage paired with the health share at which it is meant to start.
struct HealthUnitStageDataTuple {
    int32_t HealthPercent = 0;
    UnitStageData StageData;

    HealthUnitStageDataTuple() = default;
    // Keeps a copy of the stage of its own, so the record it came from may go.
    HealthUnitStageDataTuple(int32_t healthPercent, const UnitStageData& stageData)
        : HealthPercent(healthPercent), StageData(stageData) {}
};
BOOST_DESCRIBE_STRUCT(HealthUnitStageDataTuple, (), (HealthPercent, StageData))

} // namespace Brevane
