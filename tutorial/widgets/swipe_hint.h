#pragma once
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "tutorial/widgets/finger_helper.h"

namespace Brevane::UI {

// The swipe hint panel: shows how to swipe from a hex while the game stands still, and lets the
// player close it only after a moment, so that a stray touch does not skip it.
class SwipeHint : public Platform::BehaviourOf<SwipeHint> {
public:
    static constexpr int64_t TIME_STOP_ID = 4;
    static constexpr float BUTTONS_LOCK_SECONDS = 3.0f;

    Platform::Ref<FingerHelper> finger;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    std::vector<Platform::Ref<Platform::Button>> closeButtons;

    void Show();
    void Hide();
    void SetButtonsActive(bool isActive);
    void OnEnable() override;

private:
    bool subscribed_ = false;
    // Each showing locks the buttons anew; an older unlock that comes due later leaves them alone.
    uint64_t showing_ = 0;
};

} // namespace Brevane::UI
