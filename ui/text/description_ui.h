#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "presentation/description_components.h"
#include "presentation/text_state.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One description line of the entity the view's user-interface group belongs to, of the kind set
// in the scene.
class DescriptionUI : public Platform::BehaviourOf<DescriptionUI> {
public:
    Platform::Ref<MultiLanguage::TextState> nameText;
    DescriptionTypes descriptionType = DescriptionTypes::NARRATIVE;

    DescriptionTypes DescriptionType() const { return descriptionType; }
    void SetDescription(MultiLanguage::TextStateData textStateData);
};

} // namespace Brevane::UI
