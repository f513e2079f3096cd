#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/animator_eventor.h"

namespace Brevane::UI {

// The screen after a lost tutorial battle: try the same battle again, or open the hint panel.
class TutorialBattleLoseUIController : public Platform::BehaviourOf<TutorialBattleLoseUIController> {
public:
    static constexpr const char* HIDE = "Hide";

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Button> tryAgainButton;
    Platform::Ref<Platform::Button> helpButton;
    // The hint panel the help button opens; it closes by its own buttons.
    Platform::Ref<Platform::SceneObject> gameHint;
    Platform::Ref<AnimatorEventor> animator;

    void Start() override;

    void Show();
    // Each acts once per showing: a second click while the screen folds away would load the
    // battle again.
    void RestartLevel();
    void GoToMenu();
    void HideAnimation();
    void Hide();

private:
    // Whether a button of this showing has already led away; false when it now does.
    bool Leave();

    Platform::RuntimeState<bool> wired_;
    Platform::RuntimeState<bool> left_;
};

} // namespace Brevane::UI
