#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One line of the dialog's skill list.
struct BossInfoSkillData {
    std::string SpriteId;
    MultiLanguage::TextStateData DescriptionData;
    MultiLanguage::TextStateData TargetTextData;
    bool IsVisibleInQueue = false;
};

// One skill of the boss: its picture, what it does, whom it strikes, and a frame when the boss's
// skill queue shows it in battle.
class BossInfoSkillUI : public Platform::BehaviourOf<BossInfoSkillUI> {
public:
    static constexpr const char* TARGET_FORMAT = "battle.boss-info.target-format";

    Platform::Ref<Platform::SceneObject> queueBorder;
    Platform::Ref<Platform::Image> skillIcon;
    std::shared_ptr<ScriptableObjects::ScriptableImageMap> skillsSprites;
    Platform::Ref<MultiLanguage::TextState> descriptionText;
    Platform::Ref<MultiLanguage::TextState> targetText;
    std::string targetFormat = TARGET_FORMAT;

    void Set(const std::string& spriteId, const MultiLanguage::TextStateData& descriptionData,
             const MultiLanguage::TextStateData& targetTextData, bool isVisibleInQueue);
};

// The skill lines, in the order given: each new line goes behind the ones before it.
class BossInfoSkillContainer
    : public Platform::BehaviourOf<BossInfoSkillContainer, Pellwick::AbstractContainer<uint8_t, BossInfoSkillUI>> {
public:
    void AddItems(const std::vector<BossInfoSkillData>& items);
    BossInfoSkillUI* AddItem(const BossInfoSkillData& item);

private:
    // Wraps after 255: a key taken again moves to the newer line.
    uint8_t lastId_ = 0;
};

// The boss information dialog: name, story, maximum health, regeneration on party deaths and the
// skill list. While it is open the game stands still on its own time-scale channel.
class BossInfoDialog : public Platform::BehaviourOf<BossInfoDialog> {
public:
    static constexpr int64_t TIME_FACTOR_ID = 10;

    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<MultiLanguage::TextState> bossName;
    Platform::Ref<MultiLanguage::TextState> bossDescription;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<BossInfoSkillContainer> skillContainer;
    Platform::Ref<Platform::Text> healthText;
    Platform::Ref<Platform::Text> healthRegenText;
    std::vector<Platform::Ref<Platform::SceneObject>> regenObjects;

    // Set between the end of a battle and the end of the next countdown: requests then fill the
    // dialog without opening it.
    bool IsShowingBlocked = false;

    void ShowIfPossible();
    // Ends the dialog's hold on the game also when it is already hidden.
    void Hide();
    bool IsShown() const;
    void Set(int32_t health, float firstRegen, float otherRegen, const MultiLanguage::TextStateData& bossNameData,
             const MultiLanguage::TextStateData& bossDescriptionData, const std::vector<BossInfoSkillData>& skillsData);

    // "5" for 5, "2.5" for 2.5: the shortest text that reads back as the same float.
    static std::string RegenText(float firstRegen, float otherRegen);

    void Start() override;
};

} // namespace Brevane::UI
