/*
 * Writes a level into its label and registers that write as the answer to the level rules' view
 * request. A request reaches ShowLevel, which passes the value to the view's Set.
 */
#include "ui/screens/level_ui.h"

#include <vector>

#include "meta/meta_scene_components.h"
#include "presentation/level_view_requests.h"
#include "presentation/text_state.h"

namespace Brevane::UI {
namespace {

void ShowLevel(const LevelUIComponent& label, int32_t value) {
    if (LevelUI* view = label.LevelUI.Get()) view->Set(value);
}

} // namespace

void LevelUI::Set(int32_t value) {
    const MultiLanguage::TextStateData text{
        LEVEL_FORMAT, std::vector<MultiLanguage::TextParameter>{static_cast<int64_t>(value)}};
    // The number goes along as a float beside the text, for the label's visibility check.
    if (HideableTextStateFloat* line = level.Get()) line->Set(text, static_cast<float>(value));
}

void AnswerLevelViewRequests() {
    LevelViewRequests::Answers answers;
    answers.ShowLevel = &ShowLevel;
    LevelViewRequests::Answer(answers);
}

} // namespace Brevane::UI
