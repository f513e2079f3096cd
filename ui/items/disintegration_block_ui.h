#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/curve_timer.h"
#include "ecs/engine/enlargable_pool.h"
#include "ecs/engine/scriptable_map.h"
#include "items/disintegration_data.h"
#include "items/item_types.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/reward_ui_data.h"
#include "ui/battle/duration_ui.h"
#include "ui/battle/flying_text.h"
#include "ui/items/disintegration_element.h"
#include "ui/items/slot_type_sprite_map.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One block of the disintegration screen: the slot item's header, level and experience bar over
// the queue of cards, with the rarity orb that flies from an extracted card into its receiver.
class DisintegrationBlockUI : public Platform::BehaviourOf<DisintegrationBlockUI> {
public:
    static constexpr const char* EXP_BAR_FORMAT = "{0}/{1}";
    static constexpr const char* START_QUEUE = "StartQueue";
    static constexpr const char* EXTRACT = "Extract";
    static constexpr const char* READY_TO_UPGRADE_ITEM_RARITY = "ReadyToUpgradeItemRarity";
    // The start clip's last event.
    static constexpr const char* QUEUE_START_ENDED = "QueueStartEnded";
    static constexpr const char* BONUS_FORMAT = "+0;-#";
    static constexpr float BONUS_FONT_SIZE = 72.0f;

    // The slot's name by slot type, as the hero screen names it.
    static const std::map<EquipmentSlotType, std::string>& Headers();

    Platform::Ref<MultiLanguage::TextState> headerText;
    Platform::Ref<Platform::Image> slotTypeImage;
    std::shared_ptr<const SlotTypeSpriteMap> slotTypeImages;
    Platform::Ref<MultiLanguage::TextState> levelText;
    Platform::Ref<Platform::Text> expText;
    Platform::Ref<DurationUI> expBar;
    Platform::Ref<DisintegrationElementContainer> disintegrationContainer;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<AnimatorEventor> extractAnimator;
    Platform::Ref<Platform::SceneObject> extractAnimatorPosition;
    Platform::Ref<Platform::SceneObject> flyingTextSpawnPoint;
    Platform::Ref<FlyingAnimatedText> flyingText;
    Platform::Ref<Pellwick::CurveTimer> bonusExpTimer;
    float bonusExpAnimationDuration = 0.6f;

    // Raised when the next element may be handled, and when the extracted rarity arrives.
    Platform::Signal<> OnItemReadyToDisintegrate;
    Platform::Signal<> OnItemReadyToIncreaseRarity;

    void SetInitial(const DisintegrationBlockData& data);
    // Plays the start clip and lays out one card per queue entry, in key order.
    void StartQueue(const std::map<uint32_t, DisintegrationElementData>& queue);
    // "+b" flies up and the bar runs from where it stands to b further.
    void PlayExpBonus(int64_t bonus);
    void StartExtraction(uint32_t fromKey);
    void FinishExtraction();

    DisintegrationElement* Card(uint32_t key) const;
    int64_t CurrentExp() const { return currentExp_; }
    int64_t TargetExp() const { return targetExp_; }
    int64_t ExpToLevel() const { return expToLevel_; }

    void Awake() override;
    void OnAnimationEvent(std::string_view name) override;

private:
    void ShowExp();
    void LaunchText(const std::string& text);

    int64_t startExp_ = 0;
    int64_t currentExp_ = 0;
    int64_t expToLevel_ = 0;
    int64_t targetExp_ = 0;
    Platform::RuntimeState<std::unique_ptr<Utils::EnlargablePool<Platform::Ref<FlyingAnimatedText>>>> flyingTexts_;
};

// Drives one block: hands its elements to the view one after the other as their clips end.
class DisintegrationBlockUIController : public Platform::BehaviourOf<DisintegrationBlockUIController> {
public:
    Platform::Ref<DisintegrationBlockUI> ui;

    void Set(const DisintegrationBlockData& data);
    // The next element of the queue, or nothing when it is empty.
    void HandleItem();
    void IncreaseItemRarity();

    const std::optional<DisintegrationBlockData>& Data() const { return *data_; }
    const std::map<uint32_t, DisintegrationElementData>& Queue() const { return *elementsData_; }

    void Awake() override;

private:
    void ApplyExtraction(uint32_t key, const DisintegrationElementData& element);

    Platform::RuntimeState<std::optional<DisintegrationBlockData>> data_;
    Platform::RuntimeState<std::map<uint32_t, DisintegrationElementData>> elementsData_;
    // The extracted card's look until its receiver is handled, then the flights under way: each
    // receiver with the look it takes when its flight arrives, in order.
    Platform::RuntimeState<std::optional<RewardUIData>> extractedItemData_;
    Platform::RuntimeState<std::deque<std::pair<uint32_t, RewardUIData>>> flights_;
};

// The blocks of the screen by slot type, stacked from the top.
class DisintegrationBlockContainer
    : public Platform::BehaviourOf<DisintegrationBlockContainer,
                                   Pellwick::AbstractContainer<EquipmentSlotType, DisintegrationBlockUIController>> {
public:
    float spacing = 300.0f;
    // Stacks the shown blocks downwards in sibling order.
    void Arrange();
};

} // namespace Brevane::UI
