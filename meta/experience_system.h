#pragma once
#include "ecs/system.h"
#include "meta/level_events.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// Adds experience to whoever collects it, and raises an auto-levelled entity one level at a time
// for as long as its total reaches the next stage: one level event per level, so every reaction to
// a level change runs once per level.
class ExperienceSystem : public OstrumEcs::EcsSystem {
public:
    using ExperienceNode = Nodes::ExperienceSystem_ExperienceNode;
    using AutoLevelableNode = Nodes::ExperienceSystem_AutoLevelableNode;

    void ChangeExp(ChangeExperienceEvent& e, ExperienceNode& node);
    void ChangeExp(ChangeExperienceEvent& e, AutoLevelableNode& node);

    static void Bind(OstrumEcs::Binder<ExperienceSystem>& b) {
        using S = ExperienceSystem;
        b.On<ChangeExperienceEvent, ExperienceNode, &S::ChangeExp>(0);
        b.On<ChangeExperienceEvent, AutoLevelableNode, &S::ChangeExp>(1);
    }
};

} // namespace Brevane
