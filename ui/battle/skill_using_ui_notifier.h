#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ecs/engine/entity_behaviour.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/text_state.h"

namespace Brevane {

// The notice over a target's hex when the player's skill is refused: a marker turned towards the
// skill's circle segment with an icon text that says why, played by an animator.
class SkillUsingUINotifier : public Platform::BehaviourOf<SkillUsingUINotifier> {
public:
    static constexpr const char* CD_FORMAT = "<sprite name=cd>{0}";
    static constexpr const char* SILENCE_FORMAT = "<sprite name=cd>{0}";
    static constexpr const char* MANA_FORMAT = "<sprite name=mana><color=#204CFF>{0}</color>";
    static constexpr const char* TARGET_DEAD_TEXT = "<sprite name=target_dead>";
    static constexpr const char* HERO_DEAD_TEXT = "<sprite name=player_dead>";
    // Seconds a boss phrase stays up.
    static constexpr float BOSS_PHRASE_TIME = 3.0f;

    Platform::Ref<OstrumEcs::EntityBehaviour> viewEntity;
    Platform::Ref<SkillUIPositionComponent> skillUIPositionComponent;
    Platform::Ref<Platform::SceneObject> movableObject;
    Platform::Ref<Platform::SceneObject> rotatableObject;
    Platform::Ref<Platform::SceneObject> icon;
    Platform::Ref<Platform::Text> notificationText;
    Platform::Ref<Platform::Animator> animator;
    float rotationDegreePerSlot = 60.0f;

    // The boss's comment (text state, replaceable, seconds shown), for the boss's speech bubble.
    Platform::Signal<const MultiLanguage::TextStateData&, bool, float> OnBossPhrase;

    void PlayNoMana(float neededMana);
    // Seconds left of the cooldown or silence; none shows the icon alone (an endless silence).
    void PlayCD(std::optional<float> timeLeft);
    void PlaySilence(std::optional<float> timeLeft);
    void PlayCantCastDead();
    void PlayCantCastOnDead();
    void SetSector(int32_t sectorNumber);
    void SetPosition(Platform::Vector2 position);
    void SetScale(float scale);
    void PlayBossPhrase(const MultiLanguage::TextStateData& textStateData, bool canBeReplaced);

private:
    void Play(const std::string& text, const char* trigger);
};

} // namespace Brevane
