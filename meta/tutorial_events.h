#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "ecs/event.h"
#include "registry/event_ids.h"

namespace Brevane {

// Sent to the stub entity by the tutorial's end screens: plays the selected hero's next tutorial
// battle, or opens the main menu once there is none left.
struct ContinueTutorialEvent : OstrumEcs::EventOf<ContinueTutorialEvent> {
    static constexpr int16_t TYPE_ID = 113;
};

// Asks the battle loader, through the stub entity, for a tutorial battle: its index (0 is the
// first), its battle and the tutorial scripts that run in it.
struct LoadTutorialBattleEvent : OstrumEcs::EventOf<LoadTutorialBattleEvent> {
    static constexpr int16_t TYPE_ID = 13;
    int32_t Level = 0;
    std::shared_ptr<const Brevane::BattleConfig> BattleConfig;
    std::vector<std::string> TutorialPaths;

    LoadTutorialBattleEvent(int32_t level, std::shared_ptr<const Brevane::BattleConfig> battleConfig,
                            std::vector<std::string> tutorialPaths)
        : Level(level), BattleConfig(std::move(battleConfig)), TutorialPaths(std::move(tutorialPaths)) {}
};

// Sent to the stub entity: the main menu selects the tutorial in place of a campaign location.
struct SelectTutorialLocationEvent : OstrumEcs::EventOf<SelectTutorialLocationEvent> {
    static constexpr int16_t TYPE_ID = 30;
};

// Sent to the stub entity: sets the selected hero's tutorial progress (10: the tutorial was skipped).
struct SetTutorialProgressEvent : OstrumEcs::EventOf<SetTutorialProgressEvent> {
    static constexpr int16_t TYPE_ID = 31;
    int32_t Progress = 0;

    explicit SetTutorialProgressEvent(int32_t progress) : Progress(progress) {}
};

} // namespace Brevane
