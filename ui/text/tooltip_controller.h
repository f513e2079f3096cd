#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// The content of the tooltip window: a title over a description.
class TooltipUI : public Platform::BehaviourOf<TooltipUI> {
public:
    Platform::Ref<MultiLanguage::TextState> titleText;
    Platform::Ref<MultiLanguage::TextState> descriptionText;
    // The node whose size is the window's size.
    Platform::Ref<Platform::SceneObject> sizeRect;

    void Set(const MultiLanguage::TextStateData& title, const MultiLanguage::TextStateData& description);
    Platform::Vector2 WindowSize() const;
    float HalfWidth() const { return WindowSize().x / 2; }
    float HalfHeight() const { return WindowSize().y / 2; }
};

// The one tooltip window of the game, kept across scenes: it opens next to the finger where it
// fits on the screen and closes at the next press or release anywhere.
class TooltipController : public Platform::BehaviourOf<TooltipController> {
public:
    static constexpr const char* SHOW = "Show";
    static constexpr const char* HIDE = "Hide";
    // The animation event after which the window may take a new text.
    static constexpr const char* READY_TO_RESIZE = "SetReadyToResize";
    // Waited after a text is set, so the window's layout takes its size.
    static constexpr float RESIZE_WAIT = 0.05f;

    Platform::Ref<TooltipUI> ui;
    float distanceFromInput = 20.0f;
    float distanceFromSide = 40.0f;
    float distanceFromScreen = 20.0f;
    Platform::Ref<Platform::SceneObject> movablePart;
    Platform::Ref<Platform::SceneObject> screenRect;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::Canvas> canvas;

    static TooltipController* Instance() { return instance_.Get(); }

    // The point in screen pixels.
    void Show(Platform::Vector2 inputPoint, MultiLanguage::TextStateData title, MultiLanguage::TextStateData description);
    void UpdateText(const MultiLanguage::TextStateData& title, const MultiLanguage::TextStateData& description);
    void SetReadyToResize() { readyToResize_ = true; }
    bool ReadyToResize() const { return readyToResize_; }
    // Where the window's centre goes for a point, both in canvas units from the bottom-left.
    Platform::Vector2 GetPosition(Platform::Vector2 point) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    float Scale() const;
    bool IsFree(Platform::Vector2 p, float hw, float hh) const;
    bool Passes(Platform::Vector2& p, float hw, float hh) const;
    Platform::Vector2 CornerPosition(Platform::Vector2 point, float hw, float hh) const;
    Platform::Routine ShowRoutine(Platform::Vector2 point, MultiLanguage::TextStateData title,
                                  MultiLanguage::TextStateData description);

    bool readyToResize_ = true;
    // Shown and not yet closed by a press or release: only then does a press have work.
    bool open_ = false;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> showRoutine_;
    static inline Platform::Ref<TooltipController> instance_;
};

// The window's look and place in the scene.
struct TooltipLayout {
    Platform::Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 200; // the tooltip layer: over every screen
    Platform::Vector2 windowSize{520, 260};
    std::string windowSprite = "tooltip-window";
    float titleFontSize = 36.0f;
    float descriptionFontSize = 30.0f;
    float padding = 24.0f;
    float titleHeight = 56.0f;
    Platform::Color textColor{0.94f, 0.95f, 0.98f, 1.0f};
    float showDuration = 0.15f;
    float distanceFromInput = 20.0f;
    float distanceFromSide = 40.0f;
    float distanceFromScreen = 20.0f;
};

// Makes the tooltip window under a root of its own, kept across scenes (the first one made lives
// on; a later copy removes itself when it wakes).
TooltipController* BuildTooltipWindow(const TooltipLayout& layout);

} // namespace Brevane::UI
