#pragma once
#include <string>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane {

// A second kind of skill slot: the icon, a cooldown image that empties as the cooldown runs, the
// casting look, a selection mark and a timer text that reads the seconds left or the slot's state.
class BattleUISkillView : public Platform::BehaviourOf<BattleUISkillView>, public Platform::IPointerClickHandler {
public:
    static constexpr const char* COOLDOWN_FORMAT_KEY = "battle.skills.cooldown-format";
    static constexpr const char* COOLDOWN_KEY = "battle.skills.cooldown";
    static constexpr const char* CASTING_KEY = "battle.skills.casting";

    Platform::Ref<Platform::Image> skillIcon;
    Platform::Ref<Platform::Image> cooldownImage;
    Platform::Ref<Platform::Image> castImage;
    Platform::Ref<Platform::SceneObject> selector;
    Platform::Ref<Platform::Text> timerText;
    Platform::Ref<Platform::Text> stateHintText;

    Platform::Signal<BattleUISkillView*> OnClick;

    // Shows the icon and reads the seconds format of the current language, which every such view
    // then shares.
    void Init(Platform::SpritePtr sprite);
    void SetCooldownState();
    void SetCastingState();
    // The seconds left through the shared format; the cooldown image filled by the share left.
    void UpdateCooldownTimer(float seconds, float totalCooldown);
    void SetSelection(bool isSelected);

    void OnPointerClick(const Platform::PointerEventData&) override { OnClick.Invoke(this); }

    static const std::string& CooldownFormat() { return cooldownFormat_; }

private:
    void SetTimerText(const std::string& text);
    // Until a view reads the language's format the seconds stand alone.
    static inline std::string cooldownFormat_ = "{0}";
};

} // namespace Brevane
