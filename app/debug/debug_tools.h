#pragma once
// Testers' hidden tools. They exist only in builds made with BREVANE_DEBUG_TOOLS; the game build
// carries none of them.
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS

#include <cstdint>
#include <string>

#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/battle/input/circle_input_controller.h"

namespace Brevane {

// Counts taps on a hidden spot; the sixth opens what it guards and the count starts again.
class HiddenTapCounter {
public:
    static constexpr int TAPS_TO_OPEN = 6;
    // True on the tap that opens.
    bool Tap() {
        ++tapsCount_;
        if (tapsCount_ <= TAPS_TO_OPEN - 1) return false;
        tapsCount_ = 0;
        return true;
    }
    int Count() const { return tapsCount_; }

private:
    int tapsCount_ = 0;
};

// The hidden console: opened by six taps on one spot.
class TestPerkItemConsole : public Platform::BehaviourOf<TestPerkItemConsole> {
public:
    Platform::Ref<Platform::Button> hiddenOpenButton;
    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<Platform::Button> skipTutorial;
    Platform::Ref<Platform::Button> skipDailyQuestHourButton;
    Platform::Ref<Platform::Button> fpsButton;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::SceneObject> fpsUI;

    void Start() override;
    int TapsCount() const { return taps_->Count(); }
    // Moves every daily-quest timer of the first daily-quest state one hour earlier; false when
    // no entity holds one.
    static bool SkipDailyQuestHour();
    // Marks the tutorial as skipped and selects the first campaign location at once.
    static void SkipTutorial();

private:
    Platform::RuntimeState<HiddenTapCounter> taps_;
};

// A hidden spot of the battle screen: the sixth click wins the running battle and the count starts
// again.
class FastBattleController : public Platform::BehaviourOf<FastBattleController>, public Platform::IPointerClickHandler {
public:
    void OnPointerClick(const Platform::PointerEventData& data) override;
    int TapCount() const { return taps_->Count(); }

private:
    Platform::RuntimeState<HiddenTapCounter> taps_;
};

// A button that loads one fixed battle as a simple battle.
class TESTLEVELLOADER : public Platform::BehaviourOf<TESTLEVELLOADER>, public Platform::IPointerClickHandler {
public:
    std::string BattleConfigPath;
    int32_t Level = 0;

    void OnPointerClick(const Platform::PointerEventData& data) override;
    // A path that names no battle configuration is logged and nothing is sent.
    void Load();
};

// A touch area of the battle screen that starts a gesture of the skill circle by itself, with
// the area as the touched object (no unit acts on it).
class TestInput : public Platform::BehaviourOf<TestInput>, public Platform::IPointerDownHandler {
public:
    Platform::Ref<CircleInputController> input;
    void OnPointerDown(const Platform::PointerEventData& data) override;
};

} // namespace Brevane

#endif
