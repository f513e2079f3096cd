#pragma once
#include <cstdint>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// The battle's pause dialog: stops game time while open, resumes it, or gives the battle up.
class PauseDialog : public Platform::BehaviourOf<PauseDialog> {
public:
    static constexpr int64_t TIME_FACTOR_ID = 5; // the pause's time-scale channel

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Button> pauseButton;
    Platform::Ref<Platform::Button> bgButton;
    Platform::Ref<Platform::Button> resumeButton;
    Platform::Ref<Platform::Button> forfeitButton;

    void Start() override;

    // Shows the dialog and stops game time (scale 0 on the pause's channel); real-time waits go on.
    void Show();
    // Hides the dialog and withdraws the pause (scale 1 on the pause's channel).
    void Hide();
    // Hides the dialog and ends the battle as a loss.
    void Forfeit();
    bool IsShown() const;

private:
    bool wired_ = false;
};

} // namespace Brevane
