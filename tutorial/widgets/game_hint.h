#pragma once
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/text/text_widgets.h"

namespace Brevane::UI {

// The hint panel of the first scripted battle: a page that shows how to heal, closed by any of its
// close buttons.
class GameHint : public Platform::BehaviourOf<GameHint> {
public:
    static const std::string FINGER_TRIGGER; // the panel's finger swipes up and right

    Platform::Ref<Platform::Animator> fingerAnimator;
    Platform::Ref<ScrollReseter> scrollReseter;
    std::vector<Platform::Ref<Platform::Button>> closeButtons;
    // Called after the panel has been switched off by a close button.
    Platform::Signal<> OnClose;

    void Show();
    void OnEnable() override;

private:
    void Close();
    bool subscribed_ = false;
};

} // namespace Brevane::UI
