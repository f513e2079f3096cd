#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/battle/hex_buffs_ui.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

// Where a display's icons and segments stand and what they are drawn with.
struct BuffIconsLayout {
    int iconPlaces = 4;
    Platform::Vector2 iconSize{40, 40};
    Platform::Vector2 firstIconPosition{-66, 58}; // the row runs to the right
    float iconStep = 44.0f;
    int segments = 4; // one per buff slot number
    Platform::Vector2 segmentSize{34, 8};
    Platform::Vector2 firstSegmentPosition{-57, -62};
    float segmentStep = 38.0f;
    float stackFontSize = 22.0f;
    Platform::Color stackColor{1, 1, 1, 1};
    std::string positiveBorderSprite = "buff-border-positive";
    std::string negativeBorderSprite = "buff-border-negative";
    std::string durationSprite = "buff-duration";
    std::string segmentBackSprite = "buff-segment-back";
    std::string segmentSprite = "buff-segment";
    std::string fallbackSprite = "buff-unknown";
    // The buff pictures the records name (their sprite ids are the art catalogue's).
    std::vector<std::string> buffSprites;
};

// Lines up the active icons of its object left to right, in sibling order: on its first frame and
// on the frame after each change of its icons (an icon added, removed or reordered), told by
// LayOutAgain; in between it sleeps.
class BuffIconRow : public Platform::BehaviourOf<BuffIconRow> {
public:
    float step = 44.0f;
    void LayOutAgain() { Wake(); }
    void Update() override;
};

// The buff pictures by sprite id, the unknown ones drawn with the fallback.
std::shared_ptr<const ScriptableObjects::ScriptableImageMap> MakeBuffImages(const BuffIconsLayout& layout);

// A hex frame's display under the frame: icon places in a row and a segment per slot. The caller
// files it in the frame's BuffsUIComponent.
HexBuffsUI* BuildHexBuffsUI(Platform::SceneObject* frame, const BuffIconsLayout& layout,
                            std::shared_ptr<const ScriptableObjects::ScriptableImageMap> images);

// A panel's icon list at the position, newest icon first, from a pool of icons.
SimpleBuffsUI* BuildSimpleBuffsUI(Platform::SceneObject* parent, Platform::Vector2 position, const BuffIconsLayout& layout,
                                  std::shared_ptr<const ScriptableObjects::ScriptableImageMap> images);

} // namespace Brevane
