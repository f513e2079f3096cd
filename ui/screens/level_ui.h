#pragma once
#include <cstdint>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "ui/text/hideable_text.h"

namespace Brevane::UI {

// A level label: "format.level" with the level, shown only while the level passes the check that
// the label's scene object carries.
class LevelUI : public Platform::BehaviourOf<LevelUI> {
public:
    static constexpr const char* LEVEL_FORMAT = "format.level";

    Platform::Ref<HideableTextStateFloat> level;

    void Set(int32_t value);
};

// Gives the labels' answer to the level rules' request (presentation/level_view_requests.h). Called
// when the registry fills its tables; calling it again changes nothing.
void AnswerLevelViewRequests();

} // namespace Brevane::UI
