#include "app/main_scene.h"

#include "app/debug/debug_tools.h"
#include "ecs/engine/app_utils.h"
#include "platform/scene_manager.h"

namespace Brevane {

MainScene::Objects MainScene::Build(const Layout& layout) {
    Objects o;
    o.root = Platform::SceneObject::Create(ScenesManager::MainMenu);
    o.battle = BuildBattleEssentials(o.root);
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
    o.testLoader = Platform::SceneObject::Create("TestLevelLoader", o.root)->AddBehaviour<TESTLEVELLOADER>();
    o.testLoader->BattleConfigPath = layout.testBattlePath;
    o.testLoader->Level = layout.testBattleLevel;
#else
    (void)layout;
#endif
    return o;
}

void MainScene::Register(const Layout& layout) {
    Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [layout] { Build(layout); });
}

} // namespace Brevane
