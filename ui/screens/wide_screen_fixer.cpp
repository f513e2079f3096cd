/*
 * Chooses a layout from the screen's width divided by its height. Every fit first records the
 * scene's own offsets and panel states, if not yet done, then puts them back and applies the
 * changes for the current shape, so repeated resizes do not build on one another.
 */
#include "ui/screens/wide_screen_fixer.h"

#include "platform/screen.h"

namespace Brevane {

void WideScreenFixer::SetActive(const std::vector<Platform::Ref<Platform::SceneObject>>& panels, bool isActive) {
    for (const auto& panel : panels)
        if (auto* o = panel.Get()) o->SetActive(isActive);
}

void WideScreenFixer::SetPanels(bool isLong, bool isWide) {
    SetActive(longScreenPanels, isLong);
    SetActive(wideScreenPanels, isWide);
}

void WideScreenFixer::RememberSceneLayout() {
    // Recorded once only: a later recording would take offsets moved by an earlier fit for the
    // scene's own.
    if (*remembered_) return;
    *remembered_ = true;
    SceneLayout& l = *sceneLayout_;
    if (auto* o = rect.Get()) {
        l.offsetMin = o->Rect().OffsetMin();
        l.offsetMax = o->Rect().OffsetMax();
    }
    for (const auto& p : longScreenPanels) l.longActive.push_back(p.Get() && p->ActiveSelf());
    for (const auto& p : wideScreenPanels) l.wideActive.push_back(p.Get() && p->ActiveSelf());
}

// A resize may take a tall window back to 9:16, where the scene's own layout stands again.
void WideScreenFixer::RestoreSceneLayout() {
    const SceneLayout& l = *sceneLayout_;
    if (auto* o = rect.Get()) {
        o->Rect().SetOffsetMin(l.offsetMin);
        o->Rect().SetOffsetMax(l.offsetMax);
    }
    // The second bound skips panels added to the list after the recording, which have no
    // remembered state.
    for (std::size_t i = 0; i < longScreenPanels.size() && i < l.longActive.size(); ++i)
        if (auto* o = longScreenPanels[i].Get()) o->SetActive(l.longActive[i]);
    for (std::size_t i = 0; i < wideScreenPanels.size() && i < l.wideActive.size(); ++i)
        if (auto* o = wideScreenPanels[i].Get()) o->SetActive(l.wideActive[i]);
}

void WideScreenFixer::Fit() {
    RememberSceneLayout();
    RestoreSceneLayout();
    const float ratio = static_cast<float>(Platform::Screen::Width()) / static_cast<float>(Platform::Screen::Height());
    if (ratio > wideScreenThreshold) SetPanels(false, true);
    // A 1080 by 2160 screen gives 0.5 and moves only the top edge; 1080 by 2400 gives 0.45 and
    // passes both tests.
    if (ratio < topOffsetScreenThreshold) {
        if (auto* o = rect.Get()) o->Rect().SetOffsetMax({o->Rect().OffsetMax().x, topOffset});
        SetPanels(true, false);
    }
    if (ratio < bottomScreenThreshold) {
        if (auto* o = rect.Get()) o->Rect().SetOffsetMin({o->Rect().OffsetMin().x, bottomOffset});
        SetPanels(true, false);
    }
}

void WideScreenFixer::OnEnable() {
    *resizeToken_ = Platform::Screen::Resized().AddListener([this] { Fit(); });
    // Before Start the fit is left to Start; on a later enable it catches up with resizes missed
    // while disabled.
    if (*started_) Fit();
}

void WideScreenFixer::Start() {
    *started_ = true;
    Fit();
}

void WideScreenFixer::OnDisable() {
    Platform::Screen::Resized().RemoveListener(*resizeToken_);
    *resizeToken_ = 0;
}

} // namespace Brevane
