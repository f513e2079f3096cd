#pragma once
#include <cstdint>
#include <vector>

#include "ecs/engine/enlargable_pool.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/text/animator_eventor.h"
#include "ui/vfx/vfx.h"

namespace Brevane::UI {

// A beam through the frames a chained heal has reached: a line that grows one corner per jump,
// with a stream effect along each segment, and a closing animation that raises "End".
class ChainBeam : public Platform::BehaviourOf<ChainBeam> {
public:
    static constexpr const char* END = "End";

    Platform::Ref<Platform::LineRenderer> lineRenderer;
    Platform::Ref<Vfx> streamVfx; // the template of one stream effect
    Platform::Ref<Platform::SceneObject> vfxContainer;
    int32_t streamVfxPoolCount = 0;
    Platform::Ref<AnimatorEventor> animator;
    Platform::Signal<> OnEnd;

    // Appends a corner at a world offset from the beam's own position.
    void AddPoint(Platform::Vector2 point);
    // Removes every segment and plays the closing animation.
    void End();
    void InitIfNeed();
    // Removes the last segment.
    void RemovePoint();

    const std::vector<Platform::Ref<Vfx>>& StreamVfxes() const { return *streamVfxes_; }
    bool IsInited() const { return *isInited_; }

    void Start() override { InitIfNeed(); }

private:
    using Item = Platform::Ref<Vfx>;
    // Raised by the closing animation: tells this closing's subscribers, then forgets them.
    void Clear();

    Platform::RuntimeState<Utils::EnlargablePool<Item>> streamVfxPool_;
    Platform::RuntimeState<std::vector<Item>> streamVfxes_;
    Platform::RuntimeState<bool> isInited_;
};

} // namespace Brevane::UI
