#include "app/headless_game.h"

#include <utility>

#include "interfaces/overlays/error_ui.h"
#include "battle/battlefield_components.h"
#include "ecs/ecs.h"
#include "ecs/node_lists.h"
#include "registry/nodes/battle.h"
#include "ecs/engine/app_utils.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"

namespace Brevane {

HeadlessGame::HeadlessGame(Options options) : options_(std::move(options)) {}

void HeadlessGame::Start() {
    Platform::SceneManager::RegisterScene(ScenesManager::Entrance, [this] { entrance_ = EntranceScene::Build(options_.entrance); });
    Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [this] {
        // What start-up left in the scene is gone; its persistent objects stay.
        entrance_.signInDialog = nullptr;
        entrance_.googleSignInButton = nullptr;
        entrance_.guestSignInButton = nullptr;
        entrance_.signInQuestion = nullptr;
        entrance_.clickSource = nullptr;
        entrance_.injection = nullptr;
        main_ = MainScene::Build(options_.main);
        mainOpen_ = true;
    });
    Platform::SceneManager::LoadScene(ScenesManager::Entrance);
}

void HeadlessGame::Step() {
    Platform::Engine::Step(options_.frame);
    ++frames_;
    if (mainOpen_ || !entrance_.signInDialog || !entrance_.signInDialog->ActiveSelf()) return;
    Platform::Button* choice = options_.platformSignIn ? entrance_.googleSignInButton : entrance_.guestSignInButton;
    if (choice) choice->Click();
}

GameInitializer::Stage HeadlessGame::Stage() const {
    return entrance_.initializer ? entrance_.initializer->CurrentStage() : GameInitializer::Stage::NotStarted;
}

bool HeadlessGame::StartUpSettled() const {
    using S = GameInitializer::Stage;
    const S stage = Stage();
    return mainOpen_ || stage == S::SignInTimedOut || stage == S::Failed;
}

bool HeadlessGame::RunUntilMain(int maxFrames) {
    for (int i = 0; i < maxFrames && !StartUpSettled(); ++i) {
        if (entrance_.errorUI && entrance_.errorUI->IsOpen()) break;
        Step();
    }
    return mainOpen_;
}

void BattleWatch::Update() {
    // Asked every frame, so each phase asks only what can end it: the count of active units without
    // a snapshot of the nodes, the field without a copy of its node's pointer.
    const auto anyActive = [] {
        return !OstrumEcs::BuiltNodesOf(Nodes::EndBattleSystem_ActiveUnitNode::TYPE_ID).Empty();
    };
    const auto ended = [] {
        const auto* field = OstrumEcs::FirstNodeOf<Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode>();
        return field && field->GetEntity().Has<BattleEndedComponent>();
    };
    if (phase_ == Phase::Waiting) {
        if (!anyActive()) return;
        // Units on the field: the end cannot leave them gone on this same frame.
        phase_ = Phase::Fighting;
        if (ended()) phase_ = Phase::Ended;
        return;
    }
    if (phase_ == Phase::Fighting) {
        if (!ended()) return;
        phase_ = Phase::Ended;
    }
    if (phase_ == Phase::Ended && !anyActive()) phase_ = Phase::Unloaded;
}

} // namespace Brevane
