#pragma once
#include <string>
#include <string_view>

#include <boost/describe.hpp>

#include "config/records/single_config.h"

namespace Brevane {

// The singleton record "ai-config": how far ahead the AI rotations plan and the waits they use when
// a skill names none.
struct AIConfig : Kolvent::Configs::SingleConfigOf<AIConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.AIConfig";
    static constexpr std::string_view KEY = "ai-config";

    std::string DelaySkillPath;       // the skill that stands for a stage's opening wait in the queue
    float RotationLength = 0.0f;      // seconds of queue kept ahead; above 0
    float DefaultSkillsDelay = 0.0f;  // seconds between two skills when nothing more specific is set
};
BOOST_DESCRIBE_STRUCT(AIConfig, (), (DelaySkillPath, RotationLength, DefaultSkillsDelay))

} // namespace Brevane
