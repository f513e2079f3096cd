#pragma once
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

namespace Brevane {

// How a skill is meant to lead on in the rotation: the wait after it, a random extra up to
// DelayRandom, the skills that may follow and the wait before any other skill of the unit.
struct SkillAIUsingLogicData {
    float DelayRandom = 0.0f;
    float DelayAfterSkill = 0.0f;
    std::vector<std::string> NextPossibleSkills;
    std::optional<float> DynamicSkillDelay;
};
BOOST_DESCRIBE_STRUCT(SkillAIUsingLogicData, (), (DelayRandom, DelayAfterSkill, NextPossibleSkills, DynamicSkillDelay))

} // namespace Brevane
