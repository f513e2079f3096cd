#pragma once

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane {

// One segment of a skill notice drawn as a ring piece: each outcome of a use plays its own clip.
class SkillNotifierSegment : public Platform::BehaviourOf<SkillNotifierSegment> {
public:
    static constexpr const char* SECONDS_FORMAT_KEY = "format.seconds";
    static constexpr const char* SLASH_FORMAT_KEY = "format.slash";

    static constexpr const char* SUCCESS = "Success1";
    static constexpr const char* DEAD = "Dead1";
    static constexpr const char* NO_MANA = "NoMana1";
    static constexpr const char* COOLDOWN = "Cooldown1";
    static constexpr const char* CASTING = "Casting1";
    static constexpr const char* BLOCK = "Block1";

    Platform::Ref<Platform::Animator> animator;

    void PlaySuccess() { Play(SUCCESS); }
    void PlayCantCastOnDead() { Play(DEAD); }
    void PlayNoMana() { Play(NO_MANA); }
    void PlayCooldown() { Play(COOLDOWN); }
    void PlayCasting() { Play(CASTING); }
    void PlayForbidding() { Play(BLOCK); }

private:
    void Play(const char* trigger) {
        if (auto* a = animator.Get()) a->SetTrigger(trigger);
    }
};

} // namespace Brevane
