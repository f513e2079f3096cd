/*
 * Builds the objects and ECS entities a battle depends on and ties their lifetimes together.
 * BuildBattleEssentials creates one root object, hangs the controller host, pause dialog and
 * tutorial storage below it, and makes an entity for each of the three. The root's SceneEntities
 * holds those entities and removes them from the ECS when the root is destroyed, so the caller
 * need not remove them.
 */
#include "ui/battle/battle_essentials.h"

#include <memory>

#include "ai/ai_components.h"
#include "battle/mana_components.h"
#include "buffs/buff_timers_controller.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/widgets.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/cooldown_components.h"
#include "tutorial/tutorial_scene_components.h"
#include "ui/text/dialog_scene_components.h"

namespace Brevane {

void SceneEntities::OnDestroy() {
    // An entity may have been removed earlier by other code, so only those still registered are
    // removed here.
    for (const auto& e : entities)
        if (e && e->IsRegistered()) OstrumEcs::Ecs::RemoveEntity(e);
    entities.clear();
}

namespace {

template <class C>
void AddController(const OstrumEcs::EntityPtr& entity, const Pellwick::EntityRoutineMap::Host& host) {
    // The host is set before the component joins the entity, so whatever reacts to the new
    // component already finds it.
    auto c = std::make_shared<C>();
    c->Host = host;
    entity->AddComponent(c);
}

} // namespace

BattleEssentials BuildBattleEssentials(Platform::SceneObject* parent) {
    using Platform::SceneObject;
    BattleEssentials out;
    out.root = SceneObject::Create("BattleEssentials", parent);
    auto* entities = out.root->AddBehaviour<SceneEntities>();

    SceneObject* controllersObject = SceneObject::Create("TimerControllers", out.root);
    out.controllerHost = controllersObject->AddBehaviour<Pellwick::ControllerRoutineHost>();
    const Pellwick::EntityRoutineMap::Host host(out.controllerHost);
    out.controllers = OstrumEcs::Ecs::CreateEntity(std::string("TimerControllers"));
    AddController<AITimerControllerComponent>(out.controllers, host);
    AddController<BuffsTimersControllerComponent>(out.controllers, host);
    AddController<ManaRegenTimerBehaviorComponent>(out.controllers, host);
    AddController<CooldownControllerComponent>(out.controllers, host);
    AddController<CastingControllerComponent>(out.controllers, host);
    // This controller's routines run on the dispatcher, so they do not depend on the
    // TimerControllers object as the other five do.
    AddController<ChannelingControllerComponent>(
        out.controllers, Pellwick::EntityRoutineMap::Host(Utils::MainThreadDispatcher::Instance()));

    SceneObject* pauseObject = SceneObject::Create("PauseDialog", out.root);
    out.pauseDialog = pauseObject->AddBehaviour<PauseDialog>();
    SceneObject* dialog = SceneObject::Create("Dialog", pauseObject);
    out.pauseDialog->objectToToggle = dialog;
    // The pause button sits beside the dialog object and not inside it, so it stays visible while
    // the dialog is hidden; the background, resume and forfeit buttons hide with the dialog.
    out.pauseDialog->pauseButton = SceneObject::Create("PauseButton", pauseObject)->AddBehaviour<Platform::Button>();
    out.pauseDialog->bgButton = SceneObject::Create("Background", dialog)->AddBehaviour<Platform::Button>();
    out.pauseDialog->resumeButton = SceneObject::Create("Resume", dialog)->AddBehaviour<Platform::Button>();
    out.pauseDialog->forfeitButton = SceneObject::Create("Forfeit", dialog)->AddBehaviour<Platform::Button>();
    dialog->SetActive(false);
    out.pauseDialogEntity = OstrumEcs::Ecs::CreateEntity(std::string("PauseDialog"));
    out.pauseDialogEntity->AddComponent(OstrumEcs::NewComponent<PauseDialogComponent>())->PauseDialog = out.pauseDialog;

    out.tutorialStorage = SceneObject::Create("TutorialStorage", out.root)->AddBehaviour<Tutorial::TutorialStorage>();
    out.tutorialStorageEntity = OstrumEcs::Ecs::CreateEntity(std::string("TutorialStorage"));
    out.tutorialStorageEntity->AddComponent(OstrumEcs::NewComponent<TutorialStorageComponent>())->TutorialStorage =
        out.tutorialStorage;

    // An entity created above must also be listed here, or it would stay registered after the root
    // is gone.
    entities->entities = {out.controllers, out.pauseDialogEntity, out.tutorialStorageEntity};
    return out;
}

} // namespace Brevane
