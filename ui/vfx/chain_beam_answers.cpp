#include "ui/vfx/chain_beam_answers.h"

#include <memory>
#include <optional>
#include <string>

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "platform/object.h"
#include "presentation/chain_beam_requests.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/vfx_components.h"
#include "ui/vfx/chain_beam.h"
#include "ui/vfx/vfx.h"
#include "ui/vfx/vfx_storage.h"
#include "ui/vfx/vfx_system.h"

namespace Brevane::UI {
namespace {

using OstrumEcs::EntityPtr;

// The beam on a pooled effect view. It holds the scene objects by reference, so a battle scene
// that is gone leaves it doing nothing; the view goes back to its pool only through the beam's
// own closing.
class StoredChainBeam : public ChainBeamView {
public:
    StoredChainBeam(Vfx* view, ChainBeam* beam) : view_(view), beam_(beam), use_(view->Use()) {}

    void MoveTo(Platform::Vector2 world) override {
        if (Vfx* view = Current()) view->SetPosition(world);
    }
    void AddPoint(Platform::Vector2 offset) override {
        if (!Current()) return;
        if (ChainBeam* beam = beam_.Get()) beam->AddPoint(offset);
    }
    void End() override {
        if (ended_) return;
        ended_ = true;
        Vfx* view = Current();
        ChainBeam* beam = beam_.Get();
        if (!view || !beam) return;
        beam->OnEnd.AddListener([view = view_] {
            if (Vfx* v = view.Get()) v->InvokeEnd();
        });
        beam->End();
    }

private:
    // The view while it still plays this beam.
    Vfx* Current() const {
        Vfx* view = view_.Get();
        return view && view->Use() == use_ ? view : nullptr;
    }

    Platform::Ref<Vfx> view_;
    Platform::Ref<ChainBeam> beam_;
    uint64_t use_ = 0;
    bool ended_ = false;
};

std::shared_ptr<ChainBeamView> TakeBeam(const std::string& effectName) {
    const auto node = OstrumEcs::Ecs::FirstNode<VfxSystem::VfxStorageNode>();
    if (!node) return nullptr;
    VfxStorage* storage = node->Get<VfxStorageComponent>().VfxStorage.Get();
    Vfx* view = storage ? storage->GetEffect(effectName) : nullptr;
    if (!view) return nullptr;
    ChainBeam* beam = view->Owner().GetBehaviour<ChainBeam>();
    if (!beam) {
        // Not a beam after all: straight back to its pool.
        view->InvokeEnd();
        return nullptr;
    }
    // A view back from its pool plays from its idle start again.
    view->StartVfx(1.0f);
    return std::make_shared<StoredChainBeam>(view, beam);
}

std::optional<Platform::Vector2> HealthFramePosition(const EntityPtr& unit) {
    const auto* group = unit ? unit->Get<UIGroupComponent>() : nullptr;
    if (!group) return std::nullopt;
    std::optional<Platform::Vector2> found;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(*group).ForEach([&](uint64_t, const EntityPtr& member) {
        if (found || !member) return;
        const auto* frame = member->Get<HealthUIComponent>();
        if (const Platform::SceneObject* object = frame ? frame->GetSceneObject() : nullptr)
            found = object->Rect().Position();
    });
    return found;
}

} // namespace

void AnswerChainBeamRequests() {
    ChainBeamRequests::Answers answers;
    answers.TakeBeam = &TakeBeam;
    answers.HealthFramePosition = &HealthFramePosition;
    ChainBeamRequests::Answer(answers);
}

} // namespace Brevane::UI
