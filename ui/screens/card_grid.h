#pragma once
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane::UI {

// Lines up the active children in rows from the top left, a fixed number to a row, and grows
// downwards to hold them all (a scroll list's content of item cards).
class CardGrid : public Platform::BehaviourOf<CardGrid> {
public:
    int columns = 4;
    Platform::Vector2 cellSize{120, 120};
    Platform::Vector2 spacing{10, 10};

    void Rebuild();
    void Update() override { Rebuild(); }
};

} // namespace Brevane::UI
