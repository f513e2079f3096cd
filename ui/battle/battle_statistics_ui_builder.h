#pragma once
#include <string>

#include "ecs/engine/entity_behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "ui/battle/battle_statistics_ui.h"

namespace Brevane {

// The statistics panel: a caption and a value per line, top to bottom.
struct StatisticsPanelLayout {
    Platform::Vector2 position{0, 0};
    Platform::Vector2 size{640, 520};
    std::string panelSprite = "statistics-panel";
    float firstLineY = 180.0f;
    float lineStep = 60.0f;
    float captionX = -120.0f;
    float valueX = 170.0f;
    Platform::Vector2 captionSize{340, 52};
    Platform::Vector2 valueSize{220, 52};
    float fontSize = 34.0f;
    Platform::Color captionColor{0.72f, 0.76f, 0.85f, 1.0f};
    Platform::Color valueColor{0.96f, 0.97f, 1.0f, 1.0f};
};

struct StatisticsPanel {
    Platform::SceneObject* root = nullptr;
    OstrumEcs::EntityBehaviour* entity = nullptr;
    BattleStatisticsUI* view = nullptr;
    // The caption texts by line, keyed as the language files key them.
    std::vector<std::pair<std::string, Platform::Text*>> captions;
};

// The panel on its own entity under the parent, filled whenever its object is enabled. The captions
// carry their translation keys; the texts are the caller's to translate.
StatisticsPanel BuildStatisticsPanel(Platform::SceneObject* parent, const StatisticsPanelLayout& layout);

} // namespace Brevane
