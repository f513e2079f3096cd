#pragma once
#include "ecs/system.h"
#include "skills/skill_events.h"
#include "skills/skill_system.h"

namespace Brevane {

// A unit carrying CastShieldComponent shields the target of each cast it starts on its own side,
// for the configured length of that cast.
class CastShieldSystem : public OstrumEcs::EcsSystem {
public:
    void ApplyBuff(StartCastEvent& e, SkillSystem::SkillNode& node);

    static void Bind(OstrumEcs::Binder<CastShieldSystem>& b) { b.On<&CastShieldSystem::ApplyBuff>(0); }
};

} // namespace Brevane
