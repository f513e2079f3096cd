#pragma once
#include <cstdint>
#include <string_view>

#include "ecs/engine/curve_timer.h"
#include "meta/experience_records.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/screens/delta_bar.h"

namespace Brevane::UI {

// Where the top panel's notifications end; the updates of the shown amounts need nothing more yet.
class TopPanelEcsEmitter : public Platform::BehaviourOf<TopPanelEcsEmitter> {
public:
    void OpenSettings() {}
    void OpenProfile() {}
    void UpdateGoldValue() {}
    void UpdateHardValue() {}
};

// One currency's amount and its animated change. The delta clip of the animator on the same
// object calls back through its events "EndDeltaUpdateValueMoment" and "EndDelta".
class TopPanelResourceUI : public Platform::BehaviourOf<TopPanelResourceUI> {
public:
    static constexpr const char* GOOD = "Good";
    static constexpr const char* START_DELTA = "StartDelta";
    static constexpr std::string_view END_DELTA_EVENT = "EndDelta";
    static constexpr std::string_view UPDATE_VALUE_EVENT = "EndDeltaUpdateValueMoment";

    Platform::Ref<Platform::Text> resourceValueText;
    Platform::Ref<Platform::Text> resourceDeltaText;
    Platform::Ref<Platform::Animator> animator;
    Platform::Signal<> OnReadyForValueUpdate;

    void SetValue(int64_t currency);
    void SetDeltaValue(int64_t currency);
    // "Good" follows the change every time, so a loss after a gain plays as a loss.
    void StartDelta(bool isGood);
    void EndDelta();
    void EndDeltaUpdateValueMoment();
    void OnAnimationEvent(std::string_view name) override;
};

// One currency display of the top panel.
class TopPanelResource : public Platform::BehaviourOf<TopPanelResource> {
public:
    Platform::Ref<TopPanelResourceUI> topPanelResourceUI;
    // Laid out with the scene; the delta clip times the change on its own.
    Platform::Ref<Pellwick::CurveTimer> curveTimer;
    float animationLength = 0;
    Platform::Signal<> OnReadyForValueUpdate;

    void Start() override;
    void SetValue(int64_t value);
    // The new amount at once, and the change played over it.
    void SetDelta(int64_t value, int64_t delta);
};

// The strip over the menu screens: gold, hard currency, the player's level and experience.
class TopPanelController : public Platform::BehaviourOf<TopPanelController> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<TopPanelEcsEmitter> topPanelEcsEmitter;
    Platform::Ref<DeltaBar> expBar;
    Platform::Ref<TopPanelResource> gold;
    Platform::Ref<TopPanelResource> hardCurrency;
    Platform::Ref<Platform::Text> levelText;

    TopPanelResource* Gold() const { return gold.Get(); }
    TopPanelResource* HardCurrency() const { return hardCurrency.Get(); }

    void Start() override;
    void SetLevel(int32_t level);
    void SetExp(const ExperienceLevelData& expData);
    void Show();
    void Hide();
};

} // namespace Brevane::UI
