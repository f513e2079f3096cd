#pragma once
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_events.h"

namespace Brevane {

// Skills sound when they take effect: an applied skill with a sound asks the audio service to play
// it once. A cast's sound is configured but casting plays nothing.
class AudioSystem : public OstrumEcs::EcsSystem {
public:
    void PlaySfx(ApplySkillEvent& e, Nodes::AudioSystem_ApplySkillSfxNode& node);
    void PlaySfx(StartCastEvent& e, Nodes::AudioSystem_CastSkillSfxNode& node);

    static void Bind(OstrumEcs::Binder<AudioSystem>& b) {
        b.On<ApplySkillEvent, Nodes::AudioSystem_ApplySkillSfxNode, &AudioSystem::PlaySfx>(0);
        b.On<StartCastEvent, Nodes::AudioSystem_CastSkillSfxNode, &AudioSystem::PlaySfx>(0);
    }
};

} // namespace Brevane
