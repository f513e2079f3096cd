#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ecs/engine/scriptable_map.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/number_formatter.h"
#include "ui/battle/duration_ui.h"

namespace Brevane {

struct CooldowningComponent;

// Follows a running cooldown: waits a frame, then every frame hands the component to the step,
// until stopped. The component is kept alive, so after the cooldown its last values stay.
Platform::Routine FollowCooldown(std::shared_ptr<const CooldowningComponent> cooldown,
                                 std::function<void(const CooldowningComponent&)> step);

// One button of the skill bar (and of the skill dialog's slot row): the icon of the skill attached
// to it, the cooldown overlay with the seconds left, the no-mana and casting layers.
class SkillUI : public Platform::BehaviourOf<SkillUI>, public Platform::IPointerClickHandler {
public:
    Platform::Ref<Platform::Image> skillImage;
    Platform::SpritePtr defaultSkillImage;
    ScriptableObjects::ScriptableImageMap imagesMap;
    Platform::Ref<DurationUI> cooldown;
    Platform::Ref<Platform::Text> cooldownText;
    Platform::Ref<Platform::SceneObject> noMana;
    Platform::Ref<Platform::SceneObject> cast;
    Platform::Ref<Platform::SceneObject> selector;
    Platform::Ref<Platform::Animator> animator;
    // The part the button stands on when that part shrinks to nothing while closed (the skill
    // circle's ring). While it stands at zero scale nothing of the button is drawn, so the button
    // leaves its cooldown's values as they are until the part opens.
    Platform::Ref<Platform::SceneObject> shrinkingPart;

    Platform::Signal<SkillUI*> OnClick;

    void SetImage(const std::string& spriteId);
    void StartCooldown(std::shared_ptr<const CooldowningComponent> cooldowningComponent);
    void EndCooldown();
    void SetManaLayer(bool isEnoughMana);
    void SetCastLayer(bool isActive);
    void ResetUI();
    void SetSelection(bool isSelected);
    // The shrinking part opens: a button resting there shows its cooldown's values now.
    void WakeFromShrunkPart();

    void OnPointerClick(const Platform::PointerEventData&) override { OnClick.Invoke(this); }

private:
    void StopCooldownRoutine();
    bool OnShrunkPart() const;
    void ShowCooldown(const CooldowningComponent& c);
    std::optional<Platform::RoutineHandle> cooldownRoutine_;
    std::shared_ptr<const CooldowningComponent> shownCooldown_; // while the button shows one
    NumberFormatter::FloatSpan shownSpan_;                       // the values the text was written for
    bool resting_ = false; // the last step found the part shrunk
};

// The reload of a party member's tap skill on its hex frame.
class TapSkillUI : public Platform::BehaviourOf<TapSkillUI> {
public:
    Platform::Ref<DurationUI> durationUI;

    void StartCooldown(std::shared_ptr<const CooldowningComponent> cooldowningComponent);
    void EndCooldown();

private:
    std::optional<Platform::RoutineHandle> cooldownRoutine_;
};

} // namespace Brevane
