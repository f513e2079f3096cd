#pragma once
#include "ecs/engine/curve_timer.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// The sign on the boss's main target: it appears at the boss, flies to the target's frame and
// follows the target from unit to unit. The curve runs from 1 at the start to 0 at the end.
class MainTargetController : public Platform::BehaviourOf<MainTargetController> {
public:
    static constexpr const char* SHOW = "Show";
    static constexpr const char* HIDE = "Hide";

    Platform::Ref<Pellwick::CurveTimer> curveTimer;
    Platform::Ref<Platform::SceneObject> spawnPointAtBoss;
    Platform::Ref<Platform::SceneObject> objectToMove;
    Platform::Ref<Platform::Image> targetImage;
    Platform::SpritePtr bigTarget;
    Platform::SpritePtr smallTarget;
    Platform::Ref<Platform::Animator> animator;
    float moveDuration = 0.3f;

    void Start() override { SetPositionToBoss(); }
    void SetPositionToBoss();
    // A flight from where the sign is now; a running one starts again from here.
    void MoveToPosition(Platform::Vector2 targetPosition);
    void UpdatePosition(float pathPart, bool isEnd);
    void SetScale(bool isBigField);
    void Show();
    void Hide();

    Platform::Vector2 StartPos() const { return startPos_; }
    Platform::Vector2 TargetPos() const { return targetPos_; }

private:
    Platform::Vector2 startPos_{};
    Platform::Vector2 targetPos_{};
};

} // namespace Brevane
