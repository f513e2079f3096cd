#pragma once
#include <memory>

#include "battle/battle_config.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/text/animator_eventor.h"

namespace Brevane {

// The island of the stage the run leaves, then, a second later, the move to the island of the stage
// it enters; the start button goes on to the boss selection at any time.
class NewLocationScreen : public Platform::BehaviourOf<NewLocationScreen> {
public:
    static constexpr const char* CHANGE_LOCATION_RIGHT = "ChangeLocationRight";
    static constexpr const char* READY_TO_CHANGE_LOCATION = "ReadyToChangeLocation";
    // How long the old island stands before the move starts, in game time.
    static constexpr float CHANGE_DELAY_SECONDS = 1.0f;

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<UI::AnimatorEventor> animator;
    Platform::Ref<Platform::Image> currentIsland;
    Platform::Ref<Platform::Image> nextIsland;
    std::shared_ptr<const ScriptableObjects::BackgroundSpriteMap> islandsMap;
    Platform::Ref<Platform::Button> startButton;

    void Start() override;
    void Show();
    void Hide();
    // Shows the old island and the new one beside it, and starts the move a second of game time later.
    void PlayLocationChange(Backgrounds oldLocation, Backgrounds newLocation);

    Backgrounds NewLocation() const { return *newLocation_; }

private:
    void Wire();
    void SetIsland(Platform::Image* image, Backgrounds kind) const;
    Platform::Routine ChangeLater();

    Platform::RuntimeState<bool> wired_;
    Platform::RuntimeState<Backgrounds> newLocation_;
};

} // namespace Brevane
