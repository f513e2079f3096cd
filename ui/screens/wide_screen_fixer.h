#pragma once
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Brevane {

// Fits a screen's layout to the phone's shape: on a tall phone the area's top edge (and on a
// taller one its bottom edge too) moves to the given offsets and the panels made for tall screens
// show; on a wide one the panels made for wide screens show instead. A 9:16 phone keeps the
// scene's layout. The fit runs as the object starts and again whenever the window is resized.
class WideScreenFixer : public Platform::BehaviourOf<WideScreenFixer> {
public:
    static constexpr float topOffsetScreenThreshold = 18.0f / 35.0f;
    static constexpr float bottomScreenThreshold = 9.0f / 19.0f;
    static constexpr float normalScreen = 0.5625f;
    // Wider than this is a wide screen: a little above 9:16 so a 9:16 phone that reports a few
    // pixels more width is not taken for a tablet.
    static constexpr float wideScreenThreshold = 0.5825f;

    Platform::Ref<Platform::SceneObject> rect;
    float topOffset = 0.0f;
    float bottomOffset = 0.0f;
    std::vector<Platform::Ref<Platform::SceneObject>> longScreenPanels;
    std::vector<Platform::Ref<Platform::SceneObject>> wideScreenPanels;

    void SetPanels(bool isLong, bool isWide);
    static void SetActive(const std::vector<Platform::Ref<Platform::SceneObject>>& panels, bool isActive);
    // Fits the layout to the current screen, starting from the scene's own layout.
    void Fit();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct SceneLayout {
        Platform::Vector2 offsetMin, offsetMax;
        std::vector<bool> longActive, wideActive;
    };
    void RememberSceneLayout();
    void RestoreSceneLayout();

    Platform::RuntimeState<bool> started_;
    Platform::RuntimeState<bool> remembered_;
    Platform::RuntimeState<SceneLayout> sceneLayout_;
    Platform::RuntimeState<Platform::Signal<>::Token> resizeToken_;
};

} // namespace Brevane
