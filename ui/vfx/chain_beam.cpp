/*
 * Grows and shrinks a line corner by corner and keeps pooled stream effects in step with its
 * segments. InitIfNeed builds the pool once, on Start or on an AddPoint that comes earlier.
 * AddPoint takes a stream out of the pool; the stream goes back through its own OnEnd, so
 * RemovePoint just starts its ending. End strips the segments and sets the animator trigger, and
 * the closing animation's event then leads to Clear.
 */
#include "ui/vfx/chain_beam.h"

#include <cmath>

#include "platform/log.h"

namespace Brevane::UI {


void ChainBeam::InitIfNeed() {
    if (*isInited_) return;
    *isInited_ = true;
    streamVfxPool_->InitPool(
        [this]() -> Item {
            const Vfx* original = streamVfx.Get();
            Platform::SceneObject* parent = vfxContainer.Get() ? vfxContainer.Get() : GetSceneObject();
            Vfx* copy = original ? Platform::SceneObject::Instantiate(*original, parent) : nullptr;
            Item item(copy);
            if (!copy) return item;
            copy->Owner().Rect().SetPosition(parent->Rect().Position());
            copy->Owner().Rect().rotation = 0.0f;
            // Holds the beam by reference, so a stream that ends after the beam is gone does
            // nothing.
            copy->OnEnd.AddListener([beam = Platform::Ref<ChainBeam>(this), item] {
                ChainBeam* b = beam.Get();
                if (Vfx* v = item.Get(); b && v && v->Owner().ActiveSelf()) b->streamVfxPool_->Return(item);
            });
            return item;
        },
        streamVfxPoolCount < 0 ? 0 : streamVfxPoolCount);
    if (auto* eventor = animator.Get()) eventor->AddHandler(END, [this] { Clear(); });
}

void ChainBeam::AddPoint(Platform::Vector2 point) {
    InitIfNeed();
    auto* line = lineRenderer.Get();
    if (!line) return;
    // The line is drawn in its own space, which the battle canvas scales to the window when it is
    // fitted; the corner goes through that space as it stands now, so it lands on the frame however
    // the canvas was fitted since the beam was made.
    const Platform::Vector2 origin = Owner().Rect().Position();
    const Platform::Vector2 to = origin + point;
    Platform::Vector2 local;
    if (!line->Rect().WorldToLocal(to, local)) {
        Platform::Log::Error("The chain beam's line has a collapsed transform: the corner is not drawn");
        return;
    }
    const int i = line->PositionCount();
    line->SetPositionCount(i + 1);
    line->SetPosition(i, local);
    // A lone corner makes no segment. The line VfxScene builds already has its origin corner, so
    // there the first AddPoint finds i = 1 and lays a stream from corner 0.
    if (i == 0) return;
    Vfx* stream = streamVfxPool_->GetItem().Get();
    if (!stream) return;
    stream->StartVfx(1.0f);
    const Platform::Vector2 from = line->Rect().LocalToWorld().Apply(line->positions[static_cast<std::size_t>(i - 1)]);
    Platform::RectTransform& rect = stream->Owner().Rect();
    rect.SetPosition(from);
    const Platform::Vector2 d = to - from;
    // A segment of no length has no direction and leaves the rotation as it is; d = (0, 5) gives
    // 90 degrees.
    if (d.x != 0.0f || d.y != 0.0f)
        rect.rotation = static_cast<float>(std::atan2(d.y, d.x) * 180.0 / 3.14159265358979323846);
    streamVfxes_->push_back(Item(stream));
}

void ChainBeam::RemovePoint() {
    auto& streams = *streamVfxes_;
    if (streams.empty()) return;
    // Copied, because pop_back destroys the element.
    const Item last = streams.back();
    if (auto* line = lineRenderer.Get(); line && line->PositionCount() > 0)
        line->SetPositionCount(line->PositionCount() - 1);
    streams.pop_back();
    if (Vfx* v = last.Get()) v->StartEnding();
}

void ChainBeam::End() {
    while (!streamVfxes_->empty()) RemovePoint();
    if (auto* eventor = animator.Get())
        if (auto* a = eventor->Animator()) a->SetTrigger(END);
}

void ChainBeam::Clear() {
    OnEnd.Invoke();
    // StoredChainBeam adds a listener at its End, so a reused beam would otherwise call those of
    // earlier closings too.
    OnEnd.RemoveAllListeners();
}

} // namespace Brevane::UI
