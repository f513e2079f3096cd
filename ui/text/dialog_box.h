#pragma once
#include <string>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/dialog_controller.h"

namespace Brevane::UI {

// A speech box's look: the box picture, its text and how fast it opens and types.
struct DialogBoxLayout {
    Platform::Vector2 size{640, 200};
    std::string sprite = "dialog-box";
    float fontSize = 34.0f;
    float padding = 28.0f;
    Platform::Color textColor{0.1f, 0.11f, 0.14f, 1.0f};
    float timePerSymbol = 0.03f;
    float showDuration = 0.2f;
    // How far the box rises into place as it opens.
    float rise = 24.0f;
};

// A dialog box under the parent: "Show" fades it in while it rises into place and then lets the
// typing start; "Hide" fades it out as it sinks back.
DialogController* BuildDialogBox(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                                 const DialogBoxLayout& layout);

} // namespace Brevane::UI
