#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "ecs/entity.h"
#include "ecs/node.h"
#include "ecs/system.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"
#include "presentation/vfx_events.h"

namespace Brevane {

struct VfxData;
struct VfxUIComponent;
namespace UI {
class VfxStorage;
}

// Plays and stops effects on the frames of a unit's user-interface group, and turns casts, skill
// application and buffs with a looping effect into effect requests.
class VfxSystem : public OstrumEcs::EcsSystem {
public:
    using ObjectWithUINode = Nodes::VfxSystem_ObjectWithUINode;
    using ObjectWithUIGroupNode = Nodes::VfxSystem_ObjectWithUIGroupNode;
    using VfxStorageNode = Nodes::VfxSystem_VfxStorageNode;
    using CastSkillVfxNode = Nodes::VfxSystem_CastSkillVfxNode;
    using CastAoeVfxNode = Nodes::VfxSystem_CastAoeVfxNode;
    using ApplySkillVfxNode = Nodes::VfxSystem_ApplySkillVfxNode;
    using CanvasNode = Nodes::VfxSystem_CanvasNode;
    using BuffVfxNode = Nodes::VfxSystem_BuffVfxNode;
    using ActiveBuffNode = Nodes::BuffsSystem_ActiveBuffNode;

    void PlayVfx(AddVfxEvent& e, ObjectWithUINode& node);
    void PlayContiniousVfx(OstrumEcs::NodeAddedEvent& e, ObjectWithUINode& node);
    void PlayVfx(AddVfxEvent& e, ObjectWithUIGroupNode& node);
    void RemoveVfx(RemoveVfxEvent& e, ObjectWithUIGroupNode& node);
    void VfxOnCast(StartCastEvent& e, CastSkillVfxNode& node);
    void VfxOnCast(StartCastEvent& e, CastAoeVfxNode& node);
    void VfxOnCast(EndCastEvent& e, CastSkillVfxNode& node);
    void VfxOnCast(BreakCastEvent& e, CastSkillVfxNode& node);
    void VfxOnCast(EndCastEvent& e, CastAoeVfxNode& node);
    void VfxOnCast(ApplySkillEvent& e, ApplySkillVfxNode& node);
    void AddVfx(OstrumEcs::NodeAddedEvent& e, ActiveBuffNode& node);
    void RemoveVfx(OstrumEcs::NodeRemoveEvent& e, ActiveBuffNode& node);
    void RemoveVfx(OstrumEcs::NodeRemoveEvent& e, ObjectWithUINode& node);

    // Plays one effect on one frame: the storage's view for the name and the frame's suffix,
    // placed, layered and (when scalable) scaled; a continuous one is filed under its source.
    static void PlayVfxOnFrame(const std::string& name, const OstrumEcs::EntityPtr& source, VfxUIComponent& frame,
                               UI::VfxStorage& storage, bool isScalable, bool isContinious);

    static void Bind(OstrumEcs::Binder<VfxSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = VfxSystem;
        b.On<AddVfxEvent, ObjectWithUINode, &S::PlayVfx>(0);
        b.On<NodeAddedEvent, ObjectWithUINode, &S::PlayContiniousVfx>(0);
        b.On<AddVfxEvent, ObjectWithUIGroupNode, &S::PlayVfx>(0);
        b.On<RemoveVfxEvent, ObjectWithUIGroupNode, &S::RemoveVfx>(0);
        b.On<StartCastEvent, CastSkillVfxNode, &S::VfxOnCast>(0);
        b.On<StartCastEvent, CastAoeVfxNode, &S::VfxOnCast>(15);
        b.On<EndCastEvent, CastSkillVfxNode, &S::VfxOnCast>(0);
        b.On<BreakCastEvent, CastSkillVfxNode, &S::VfxOnCast>(0);
        b.On<EndCastEvent, CastAoeVfxNode, &S::VfxOnCast>(0);
        b.On<ApplySkillEvent, ApplySkillVfxNode, &S::VfxOnCast>(0);
        b.On<NodeAddedEvent, ActiveBuffNode, &S::AddVfx>(0);
        b.On<NodeRemoveEvent, ActiveBuffNode, &S::RemoveVfx>(0);
        b.On<NodeRemoveEvent, ObjectWithUINode, &S::RemoveVfx>(-10);
    }

private:
    void CastVfxOn(const OstrumEcs::EntityPtr& target, const VfxData& data, const OstrumEcs::EntityPtr& skill);
    void CastStarted(const OstrumEcs::Entity& skill);
    void CastOver(const OstrumEcs::Entity& skill);

    // The running cast of each skill by the skill's id, numbered, so an effect delayed for one cast
    // can tell whether that cast still runs.
    struct RunningCasts {
        std::unordered_map<uint64_t, uint64_t> bySkill;
        uint64_t last = 0;
    };
    std::shared_ptr<RunningCasts> casts_ = std::make_shared<RunningCasts>();
};

} // namespace Brevane
