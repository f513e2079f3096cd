#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ecs/engine/entity_behaviour.h"

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/text_state_view.h"

namespace Brevane::PanelBuilding {

// A child of the given size at the position, from the parent's centre.
Platform::SceneObject* Place(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                             Platform::Vector2 size);
// A child stretched over the whole of its parent.
Platform::SceneObject* Fill(const char* name, Platform::SceneObject* parent);
// A picture of the art catalogue that does not take the pointer.
Platform::Image* AddImage(Platform::SceneObject* o, const std::string& sprite);
// A button of type B (a Button or a kind of it) on a new child at the position, its picture taking
// the pointer.
template <class B = Platform::Button>
B* AddButton(const char* name, Platform::SceneObject* parent, Platform::Vector2 position, Platform::Vector2 size,
             const std::string& sprite) {
    Platform::SceneObject* o = Place(name, parent, position, size);
    AddImage(o, sprite)->raycastTarget = true;
    return o->AddBehaviour<B>();
}
// A clear picture under the rest of a screen's panel that reaches far past the window's edges and
// takes the pointer: while the panel shows, nothing drawn under its screen can be tapped, also
// where the panel does not reach.
Platform::Image* AddPointerShade(Platform::SceneObject* panel);
// A one-line text that does not take the pointer.
Platform::Text* AddText(Platform::SceneObject* o, float fontSize, Platform::Color color,
                        Platform::Text::Alignment alignment);
// A translated text at the position: white, wrapping its words unless told not to; a fixed key
// fills it as it starts, an empty one leaves it to be set.
MultiLanguage::TextState* AddLabel(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                                   Platform::Vector2 size, float fontSize, const std::string& fixedKey = {},
                                   Platform::Text::Alignment alignment = Platform::Text::Alignment::Center,
                                   bool wordWrapping = true);

// Makes the object an entity of that name when it is enabled, holding the given behaviours as its
// components, which leave it at once when it is disabled.
OstrumEcs::EntityBehaviour* AttachEntity(Platform::SceneObject* o, std::string name,
                                         std::vector<Platform::Ref<Platform::Behaviour>> components);

// Two clips over the same duration: `hide` (the first state, where the controller starts) fades the
// graphics at the paths out to nothing, `show` (the second) fades them in; each starts on the trigger
// of its own name. Callers add their own movement and events to the two states.
std::shared_ptr<Platform::AnimatorController> FadeShowHide(const char* show, const char* hide, float duration,
                                                           std::initializer_list<const char*> paths);

// Two states: `rest`, where the controller starts, and `played`, entered on the trigger of its own
// name and left back to `rest` when its clip ends.
std::shared_ptr<Platform::AnimatorController> PlayOnTrigger(Platform::AnimatorController::State rest,
                                                            Platform::AnimatorController::State played);

} // namespace Brevane::PanelBuilding
