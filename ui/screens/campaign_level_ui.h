#pragma once
#include <string>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/text/text_widgets.h"

namespace Brevane::UI {

// One level of the run's progress line: a won level with its boss's portrait, the level about to
// be chosen with "position/length", or a later level with its skull or secret mark.
class CampaignLevelUI : public Platform::BehaviourOf<CampaignLevelUI> {
public:
    static constexpr const char* PROGRESS_FORMAT = "{0}/{1}";

    Platform::Ref<CanvasOrderSwitcher> canvasSwitcher;
    Platform::Ref<Platform::SceneObject> border;
    Platform::Ref<Platform::SceneObject> currentBorder;
    Platform::Ref<Platform::SceneObject> currentBorderWithoutRight;
    Platform::Ref<Platform::SceneObject> rightLine;
    Platform::Ref<Platform::Image> bossImage;
    Platform::Ref<Platform::SceneObject> skull;
    Platform::Ref<Platform::SceneObject> secret;
    Platform::Ref<MultiLanguage::HideableText> progressText;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> bossImages;

    void SetCompleted(const std::string& bossSpriteId, bool hasRightLine);
    void SetCurrent(int currentPosition, int totalLength, bool isSkull, bool hasRightLine);
    void SetNext(bool isSkull, bool hasRightLine);
    void SwitchBorder(bool isCurrent, bool hasRightLine);
};

// The line's cells from left to right; keys count up from 0 and start again after each Clear.
class CampaignLevelUIContainer
    : public Platform::BehaviourOf<CampaignLevelUIContainer, Pellwick::AbstractContainer<int, CampaignLevelUI>> {
public:
    CampaignLevelUI* AddItem();
    void Clear() override;
    int LastId() const { return *lastId_; }
    Platform::SceneObject* Container() const { return container.Get(); }

private:
    Platform::RuntimeState<int> lastId_;
};

} // namespace Brevane::UI
