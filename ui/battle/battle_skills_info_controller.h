#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "ecs/entity.h"
#include "ecs/utils/serializable_tuple.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/battle/input/input_events.h"
#include "ui/battle/skill_ui.h"
#include "presentation/text_state.h"
#include "ui/text/hideable_text.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

// The dialog's slot row: one skill button per slot number.
class BattleSkillsSelector
    : public Platform::BehaviourOf<BattleSkillsSelector, Pellwick::AbstractSingleTargetSelector<int32_t, SkillUI>> {
public:
    using IntSkillUITuple = Pellwick::SerializableTuple<int32_t, Platform::Ref<SkillUI>>;
    std::vector<IntSkillUITuple> initialItems;

    void Init() override;
    void Awake() override { InitIfNeed(); }
};

// The details of one skill: name, description, icon, the value lines and an animated finger that
// shows the swipe that casts it.
class BattleSkillInfoUI : public Platform::BehaviourOf<BattleSkillInfoUI> {
public:
    static constexpr const char* TIME_FORMAT_KEY = "format.seconds";
    static constexpr const char* EMPTY_FORMAT_KEY = "format.empty";
    // The finger starts a moment after the details, on real time.
    static constexpr float FINGER_DELAY = 0.1f;

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::Animator> fingerHintAnimator;
    // Rendered through their text states, so every parameter is filled and a language change
    // writes them again.
    Platform::Ref<MultiLanguage::TextState> title;
    Platform::Ref<MultiLanguage::TextState> description;
    Platform::Ref<Platform::Image> image;
    ScriptableObjects::ScriptableImageMap spritesImages;
    Platform::Ref<HideableTextStateFloat> manaCost;
    Platform::Ref<HideableTextStateFloat> dispelPower;
    Platform::Ref<HideableTextStateFloat> cdTime;
    Platform::Ref<HideableTextStateFloat> castTime;

    void Set(const MultiLanguage::TextStateData& titleText, const MultiLanguage::TextStateData& descriptionText,
             const std::string& spriteId, int32_t manaCostValue, int32_t sectorToUse, float castTimeValue,
             float cdTimeValue, int32_t dispelPowerValue);
    void ShowFinger(int32_t sector);
    void Show();
    void Hide();
    // The finger trigger of a segment's swipe, none for other numbers.
    static const char* SwipeTrigger(int32_t sector);
};

// What the dialog shows of one skill.
struct HeroSkillInfo {
    int32_t Slot = 0;
    MultiLanguage::TextStateData Title;
    MultiLanguage::TextStateData Description;
    std::string SpriteId;
    int32_t ManaCost = 0;
    float CastTime = 0.0f;
    float CdTime = 0.0f;
    int32_t SectorToShow = 0;
    int32_t DispelPower = 0;

    // The player's skill of slot type SKILL in the slot, described with the player as context;
    // none when the slot holds no such skill.
    static std::optional<HeroSkillInfo> Of(int32_t slot, const OstrumEcs::EntityPtr& player);
};

// The in-battle skill dialog: choosing a slot shows its skill's details and holds the game;
// choosing it again or the background closes it.
class BattleSkillsInfoController : public Platform::BehaviourOf<BattleSkillsInfoController> {
public:
    static constexpr int64_t TIME_FACTOR_ID = 1;

    Platform::Ref<BattleSkillsSelector> skillsSelector;
    Platform::Ref<BattleSkillInfoUI> battleSkillInfoUI;
    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<Platform::Button> backgroundButton;
    bool IsOpen = false;

    void RequestSkillInfo(SkillUI* item);
    void FillAndShow(const HeroSkillInfo& info);
    void Close();

    void Awake() override;
};

// Answers the dialog's question through the battle screen: the details of the player's skill in
// the asked slot go to the dialog.
void AnswerHeroSkillInfo(const GetHeroSkillInfoEvent& e);

} // namespace Brevane
