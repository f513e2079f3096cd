#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "battle/unit_class.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The gem colours; the enumerators come with the gem type component.
enum class GemTypes : int32_t;

// A gem requirement of a skill: GemCount gems of one colour for one unit class.
struct SkillIncrustationAffection {
    Brevane::GemTypes GemType{};
    Brevane::UnitClass UnitClass{};
    int32_t GemCount = 0;

    SkillIncrustationAffection() = default;
    SkillIncrustationAffection(Brevane::GemTypes gemType, Brevane::UnitClass unitClass, int32_t gemCount)
        : GemType(gemType), UnitClass(unitClass), GemCount(gemCount) {}
};
BOOST_DESCRIBE_STRUCT(SkillIncrustationAffection, (), (GemType, UnitClass, GemCount))

// The gem requirements a skill record carries.
struct SkillIncrustationAffectionComponent : OstrumEcs::Component<SkillIncrustationAffectionComponent> {
    static constexpr int16_t TYPE_ID = 327;
    std::vector<SkillIncrustationAffection> SkillIncrustationAffections;
};
BOOST_DESCRIBE_STRUCT(SkillIncrustationAffectionComponent, (), (SkillIncrustationAffections))

} // namespace Brevane
