#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Ostrum::Quarn {

// One open request for the dimming fade.
struct FadeData {
    Platform::Ref<Platform::SceneObject> Position;
    Platform::Color Color;
};

// The full-screen dimming behind modal dialogs. Every Set opens one request and every Hide closes
// the newest one; the fade stays up while any request is open.
class FadeUI : public Platform::BehaviourOf<FadeUI> {
public:
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::Image> fade;
    Platform::Ref<Platform::SceneObject> movable;
    Platform::Color defaultColor{0.0f, 0.0f, 0.0f, 0.6f};

    void Awake() override;

    // The default colour when none is given.
    void Set(Platform::SceneObject* fadePosition, std::optional<Platform::Color> color);
    void Set(Platform::SceneObject* fadePosition, Platform::Color color);
    // A Hide with no open request changes nothing (and is logged).
    void Hide();

    std::size_t OpenRequests() const { return stack_->size(); }
    bool IsShown() const;

private:
    void SetFadeShown(bool shown);
    Platform::RuntimeState<std::vector<FadeData>> stack_;
};

} // namespace Ostrum::Quarn
