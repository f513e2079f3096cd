/*
 * Handles ECS events that join the battle HUD to the running battle, each handler looking up the
 * nodes it needs at call time instead of keeping references. Screen, frames and units can appear
 * in either order, so several links are made from both sides: whichever arrives second finds the
 * first. Most handlers return quietly when a node or view is absent. The one count carried between
 * calls is TutorialHideRequests in the screen component, raised when a tutorial hides the pause
 * button and drained when the screen goes.
 */
#include "ui/battle/battle_ui_system.h"

#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/unit_kind_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/time_controller.h"
#include "platform/log.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/battle/skill_slots.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/text/dialog_scene_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// Gives a pointer into the node's component, or null when no battle screen is active. The callers
// use it within one handler and do not keep it, since the screen may go later.
BattleUIScreenComponent* ActiveScreenComponent() {
    const auto node = Ecs::FirstNode<BattleUISystem::ActiveBattleUINode>();
    return node ? &node->Get<BattleUIScreenComponent>() : nullptr;
}

// The first hex frame standing on the hex.
std::shared_ptr<BattleUISystem::UnitUINode> FrameAt(int32_t x, int32_t y) {
    // Frames whose node is not built are passed over before their position is read, so a caller
    // may get null for a hex whose frame is still being put together.
    for (const auto& frame : Ecs::NodesOf<BattleUISystem::UnitUINode>()) {
        if (!frame->IsBuilt()) continue;
        const auto& position = frame->Get<UnitUIPositionComponent>();
        if (position.x == x && position.y == y) return frame;
    }
    return nullptr;
}

} // namespace

void BattleUISystem::ActiveScreen(OstrumEcs::NodeAddedEvent&, ActiveBattleUINode& node) {
    if (auto* o = node.Get<BattleUIScreenComponent>().ObjectToToggle.Get()) o->SetActive(true);
}

void BattleUISystem::DeactiveScreen(OstrumEcs::NodeRemoveEvent&, ActiveBattleUINode& node) {
    // What the boss said belongs to its battle: the next one must not open on its last words. The
    // bubble's entity leaves the ECS with its scene object, so it is found before the screen closes.
    if (const auto bubbleNode = Ecs::FirstNode<BossDialogNode>())
        if (auto* bubble = bubbleNode->Get<DialogControllerComponent>().DialogController.Get()) bubble->Clear();
    auto& screen = node.Get<BattleUIScreenComponent>();
    if (auto* o = screen.ObjectToToggle.Get()) o->SetActive(false);
    // A tutorial battle's hide requests end with its screen; left pending they would hide the
    // button through later campaign battles of the same scene.
    auto* button = screen.PauseButton.Get();
    // Gives one Enable for each counted request: a count of 2 makes two calls and ends at 0. The
    // count is drained even when the button is already gone, so only the calls are skipped.
    for (; *screen.TutorialHideRequests > 0; --*screen.TutorialHideRequests)
        if (button) button->Enable();
}

void BattleUISystem::DisableSettingsButton(OstrumEcs::NodeAddedEvent&, ActiveBattleUINode& node) {
    auto& screen = node.Get<BattleUIScreenComponent>();
    // Covers the order in which the tutorial battle was ready before its screen appeared; the
    // TutorialReadyNode overload covers the other order.
    const bool tutorial = Ecs::FirstNode<TutorialReadyNode>() != nullptr;
    auto* button = screen.PauseButton.Get();
    if (!button) return;
    button->SetActive(!tutorial);
    // Counted although the button was hidden through SetActive and not Disable, so DeactiveScreen
    // answers this hide with an Enable too. The early return above keeps the count at hides made
    // on a button that exists.
    if (tutorial) ++*screen.TutorialHideRequests;
}

void BattleUISystem::EnableSettingsButton(OstrumEcs::NodeAddedEvent&, CampaignReadyNode&) {
    if (auto* screen = ActiveScreenComponent())
        if (auto* button = screen->PauseButton.Get()) button->Enable();
}

// Acts only when a screen is already active. With no screen or no button nothing is counted, and
// the screen's own arrival makes the decision instead.
void BattleUISystem::DisableSettingsButton(OstrumEcs::NodeAddedEvent&, TutorialReadyNode&) {
    auto* screen = ActiveScreenComponent();
    auto* button = screen ? screen->PauseButton.Get() : nullptr;
    if (!button) return;
    button->Disable();
    ++*screen->TutorialHideRequests;
}

void BattleUISystem::ConnectEntityData(OstrumEcs::NodeAddedEvent&, UnitUINode& frame) {
    auto& position = frame.Get<UnitUIPositionComponent>();
    const EntityPtr unit = BattleFieldUtil::GetUnitOnField(position.x, position.y);
    // Written even when the unit is null, so the link then says the hex is empty until the
    // ActiveUnitNode overload fills it in.
    frame.Get<EntityLinkComponent>().LinkedEntity = unit;
    // A frame made for a hex that holds no unit yet has nothing to give its place to.
    if (!unit) return;
    // The old position must go first: AddComponentIfAbsent would leave it in place, and the unit
    // would keep the place of a former frame.
    unit->RemoveIfPresent<UnitUIPositionComponent>();
    if (auto shared = frame.GetEntity().GetShared<UnitUIPositionComponent>()) unit->AddComponentIfAbsent(shared);
}

void BattleUISystem::ConnectEntityData(OstrumEcs::NodeAddedEvent&, ActiveUnitNode& unitNode) {
    const EntityPtr unit = unitNode.EntityPtr();
    const auto coord = BattleFieldUtil::GetUnitCoord(unit);
    if (!coord) return;
    // The unit-first half of the link. With no built frame on the hex nothing is done here, and
    // the frame's own arrival looks the unit up.
    if (const auto frame = FrameAt(coord->X, coord->Y)) frame->Get<EntityLinkComponent>().LinkedEntity = unit;
}

void BattleUISystem::SetFieldUIScale(OstrumEcs::NodeAddedEvent&, BattleFieldUINode& node) {
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    auto* view = node.Get<BattleFieldUIComponent>().BattleFieldUI.Get();
    // The width comes from the field's setting, so the view keeps its present scale when the
    // field, its setting or the view is absent.
    if (!field || !field->BattleFieldSetting || !view) return;
    view->SetScale(field->BattleFieldSetting->Width);
}

void BattleUISystem::CreateUnitUI(OstrumEcs::NodeAddedEvent&, ActiveUnitNode& unitNode) {
    const auto fieldNode = Ecs::FirstNode<Nodes::BattleLoadingSystem_BattleFieldNode>();
    if (!fieldNode) return;
    const auto& field = fieldNode->Get<BattleFieldComponent>();
    const EntityPtr unit = unitNode.EntityPtr();
    const auto coord = BattleFieldUtil::GetUnitCoord(unit, &field);
    if (!coord || !field.Units) return;
    const bool isAlly = unit->Has<PartyMemberComponent>();
    const bool isSummon = unit->Has<SummonedUnitComponent>();
    // A hex that already has a built frame keeps it and only has its health bar recoloured for the
    // new unit, so a summon entering a hex with a frame does not get a second one on top.
    if (const auto frame = FrameAt(coord->X, coord->Y)) {
        const auto* holder = frame->GetEntity().Get<BattleUIUnitComponent>();
        if (auto* view = holder ? holder->BattleUIUnit.Get() : nullptr) view->SetHealthBarColor(isAlly, isSummon);
        return;
    }
    const auto fieldView = Ecs::FirstNode<BattleFieldUINode>();
    auto* view = fieldView ? fieldView->Get<BattleFieldUIComponent>().BattleFieldUI.Get() : nullptr;
    if (!view) return; // a battle without its screen (headless runs) draws no frames
    // A field without a setting is drawn with no half offsets; the frame is still made.
    const int32_t halfOffsets = field.BattleFieldSetting ? field.BattleFieldSetting->HalfOffsetsCount : 0;
    view->CreateUnitUI(coord->X, coord->Y, halfOffsets, *field.Units, isAlly, isSummon);
}

void BattleUISystem::StartStageAI(ActivateUnitStageEvent& e, ActiveBossNode& boss) {
    const auto* stages = boss.GetEntity().Get<UnitStagesComponent>();
    // Stage is signed and comes from the event, so both ends are checked before indexing: with
    // three stages 0 to 2 pass, while -1 and 3 are ignored.
    if (!stages || e.Stage < 0 || static_cast<std::size_t>(e.Stage) >= stages->Stages.size()) return;
    const auto& phrase = stages->Stages[static_cast<std::size_t>(e.Stage)].BossPhraseWhenActivate;
    // A stage without a phrase leaves the bubble untouched, so words already showing are not cut
    // off by it.
    if (!phrase) return;
    const auto bubbleNode = Ecs::FirstNode<BossDialogNode>();
    auto* bubble = bubbleNode ? bubbleNode->Get<DialogControllerComponent>().DialogController.Get() : nullptr;
    if (bubble) bubble->PlayTextKey(*phrase, BOSS_PHRASE_SECONDS);
}

void BattleUISystem::GetSkillInfo(GetHeroSkillInfoEvent& e, OstrumEcs::EntityStubNode&) { AnswerHeroSkillInfo(e); }

// The time scale is restored before any view is looked up, so the game speed returns even when
// neither the circle nor the panel exists.
void BattleUISystem::RestoreGameSpeed(EndBattleEvent&, ReadyToBattleNode&) {
    Utils::TimeController::RestoreTimeScale();
    if (const auto circle = Ecs::FirstNode<CircleUIHintNode>())
        if (auto* view = circle->Get<CircleInputUIControllerComponent>().CircleInputUIController.Get()) view->Hide();
    if (const auto panel = Ecs::FirstNode<UnitInfoNode>())
        if (auto* view = panel->Get<UnitInfoUIComponent>().UnitInfoUIController.Get()) view->Hide();
}

EntityPtr BattleUISystem::GetSkill(int32_t segment, const EntityPtr& unit) { return SkillSlots::GetSkill(segment, unit); }

} // namespace Brevane
