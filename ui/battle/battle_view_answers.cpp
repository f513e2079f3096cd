/*
 * Supplies the view side of requests that battle code makes without knowing the views.
 * AnswerBattleViewRequests hands over a table of plain functions, and each finds its view when
 * called, through the ECS, a unit's group or the loader instance. No view is held between calls,
 * so scenes may come and go after the table is given. Where the result matters, a bool or null
 * tells the caller that there was nothing to show it on.
 */
#include "ui/battle/battle_view_answers.h"

#include <cstdint>
#include <memory>

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "presentation/battle_view_requests.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/screens/loading_screen.h"
#include "ui/text/dialog_scene_components.h"

namespace Brevane {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// True means a pause dialog node exists, even if its view is already gone and nothing was hidden.
bool HidePauseDialog() {
    const auto dialog = Ecs::FirstNode<Nodes::EndBattleSystem_PauseDialogNode>();
    if (!dialog) return false;
    if (auto* view = dialog->Get<PauseDialogComponent>().PauseDialog.Get()) view->Hide();
    return true;
}

void ResetBattleViews() {
    // The battlefield view and the skill bar are views of the battle HUD; with no HUD scene
    // object present there is nothing to clear.
    for (const auto& button : Ecs::NodesOf<Nodes::SkillUIConnectionSystem_SkillUINode>())
        if (auto* view = button->Get<SkillUIComponent>().SkillUI.Get()) view->ResetUI();
    // The frames of this battle go with it; the next battle makes its own.
    for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_BattleFieldUINode>())
        if (auto* view = node->Get<BattleFieldUIComponent>().BattleFieldUI.Get()) view->Clear();
}

// The first hex view among the members of the unit's user-interface group.
HexUI* FirstHexView(const EntityPtr& unit) {
    // The unit itself must not be null, as it is dereferenced here; only a missing group is
    // answered with null.
    const auto* group = unit->Get<UIGroupComponent>();
    if (!group) return nullptr;
    HexUI* found = nullptr;
    // Kept apart from found because the first hex component may hold a dead view. That still ends
    // the search with null, where testing found alone would go on to a later member.
    bool seen = false;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach([&](uint64_t, const EntityPtr& member) {
        if (seen) return;
        if (const auto* hex = member->Get<HexUIComponent>()) {
            seen = true;
            found = hex->HexUI.Get();
        }
    });
    return found;
}

bool ShowHexEmpty(const EntityPtr& unit) {
    HexUI* hex = FirstHexView(unit);
    if (!hex) return false;
    hex->SetEmpty();
    return true;
}

std::shared_ptr<HealthUIComponent> FindHealthViews(const EntityPtr& owner) {
    if (!owner) return nullptr;
    const UIGroupComponent* group = owner->Get<UIGroupComponent>();
    if (!group) return nullptr;
    std::shared_ptr<HealthUIComponent> found;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach(
        [&](uint64_t, const EntityPtr& member) {
            // ForEach runs through the whole group, so the test keeps the first member's views
            // from being replaced by a later one's. The shared pointer lets the caller hold the
            // component.
            if (!found) found = member->GetShared<HealthUIComponent>();
        });
    return found;
}

void ShowOnHealthViews(const HealthUIComponent& views, float maxValue, float currentValue) {
    for (const Platform::Ref<HealthUI>& view : views.HealthUIs)
        if (HealthUI* ui = view.Get()) ui->SetHealth(maxValue, currentValue, 0.0f, 0.0f);
}

bool ShowLoading() {
    auto* loader = UI::LoaderView::INSTANCE();
    if (!loader) return false;
    // Reset comes before activation, so the loader does not appear with the progress of an earlier
    // load.
    loader->ResetLoading();
    loader->SetActive(true);
    return true;
}

void SetLoadingTarget(int32_t percent) {
    if (auto* loader = UI::LoaderView::INSTANCE()) loader->SetCurrentMaxValue(percent);
}

// Only deactivates the loader; its progress stays until the next ShowLoading resets it.
void HideLoading() {
    if (auto* loader = UI::LoaderView::INSTANCE()) loader->SetActive(false);
}

} // namespace

void AnswerBattleViewRequests() {
    // A request added to Answers needs its function assigned here as well, since the functions
    // above have no other way out of this unnamed namespace.
    BattleViewRequests::Answers answers;
    answers.HidePauseDialog = &HidePauseDialog;
    answers.ResetBattleViews = &ResetBattleViews;
    answers.ShowHexEmpty = &ShowHexEmpty;
    answers.FindHealthViews = &FindHealthViews;
    answers.ShowOnHealthViews = &ShowOnHealthViews;
    answers.ShowLoading = &ShowLoading;
    answers.SetLoadingTarget = &SetLoadingTarget;
    answers.HideLoading = &HideLoading;
    BattleViewRequests::Answer(answers);
}

} // namespace Brevane
