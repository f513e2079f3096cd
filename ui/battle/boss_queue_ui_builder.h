#pragma once
#include <string>
#include <vector>

#include "ui/battle/boss_queue_ui_controller.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

// The boss's skill-queue bar as the battle screen places it.
struct BossQueueBarLayout {
    Platform::Vector2 position{0, 560};
    Platform::Vector2 size{520, 56};
    float barSecondsLength = 10.0f;
    Platform::Vector2 iconSize{44, 44};
    Platform::Vector2 nextSlotPosition{300, 0}; // beside the bar's right end
    Platform::Vector2 nextSlotSize{64, 64};
    float disappearDuration = 0.25f;
    float pulseDuration = 0.2f;
    std::string barSprite = "boss-queue-bar";
    std::string nextSlotSprite = "boss-queue-next";
    std::string emptySprite = "boss-queue-empty";
    std::string fallbackSprite = "skill-unknown";
    // The skill pictures the boss records name.
    std::vector<std::string> skillSprites;
};

struct BossQueueBar {
    Platform::SceneObject* root = nullptr;
    OstrumEcs::EntityBehaviour* entity = nullptr;
    BossQueueUIController* controller = nullptr;
    BossQueueUI* bar = nullptr;
};

// The bar on its own entity under the parent; its entity is built when the object is enabled.
BossQueueBar BuildBossQueueBar(Platform::SceneObject* parent, const BossQueueBarLayout& layout);

} // namespace Brevane
