#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ecs/engine/enlargable_pool.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

// One icon's state on the boss's skill-queue bar for one frame.
struct BossQueueUIElementData {
    Platform::SpritePtr Sprite;
    float Duration = 0.0f;
    float TimeToUse = 0.0f; // AI seconds until the icon reaches the bar's end
    float CastTime = 0.0f;
    bool IsAutoAttack = false;
    bool IsTimeToDisappear = false; // it reaches the end within this frame
    uint64_t SkillQueueId = 0;

    BossQueueUIElementData() = default;
    BossQueueUIElementData(Platform::SpritePtr sprite, float duration, float timeToUse, float castTime,
                           uint64_t skillQueueId, bool isAutoAttack, bool isTimeToDisappear)
        : Sprite(std::move(sprite)), Duration(duration), TimeToUse(timeToUse), CastTime(castTime),
          IsAutoAttack(isAutoAttack), IsTimeToDisappear(isTimeToDisappear), SkillQueueId(skillQueueId) {}
};

// One skill icon sliding along the bar.
class BossQueueElementUI : public Platform::BehaviourOf<BossQueueElementUI> {
public:
    Platform::Ref<Platform::Image> skillImage;
    Platform::Ref<Platform::Animator> animator;
    float autoAttackScaleFactor = 0.5f;
    // Raised when the disappear animation has ended.
    Platform::RuntimeState<std::function<void()>> OnAnimationEnd;

    bool IsDisappearing() const { return isDisappearing_; }
    void SetDisappearing(bool value) { isDisappearing_ = value; }

    void Set(Platform::SpritePtr sprite, bool isAutoAttack);
    void Disappear();
    void Appear();
    void EndDisappearAnim();
    void RemoveListeners();

    // The disappear clip ends with the event "EndDisappearAnim".
    void OnAnimationEvent(std::string_view name) override;

private:
    bool isDisappearing_ = false;
};

// The bar: icons of the boss's coming skills placed by their time to use, and the nearest skill
// beyond the bar's span in the next-skill slot.
class BossQueueUI : public Platform::BehaviourOf<BossQueueUI> {
public:
    Platform::Ref<BossQueueElementUI> elementTemplate;
    Platform::Ref<Platform::SceneObject> container;
    Platform::Ref<Platform::Image> staticSkill;
    Platform::SpritePtr emptySprite;
    float barSecondsLength = 10.0f;
    Platform::Ref<Platform::Animator> animator;

    static constexpr int INITIAL_ICONS = 5;

    float BarSecondsLength() const { return barSecondsLength; }

    void Set(const std::vector<BossQueueUIElementData>& records);
    void Clear();
    void Show();
    void Hide();
    void SetStatic(Platform::SpritePtr sprite);

    void Start() override;

    BossQueueElementUI* ElementOf(uint64_t skillQueueId) const;
    std::size_t ElementCount() const { return elements_->size(); }
    std::optional<uint64_t> CurrentStaticSkillId() const { return *currentStaticSkillId_; }

private:
    using Pool = Utils::EnlargablePool<Platform::Ref<BossQueueElementUI>>;
    BossQueueElementUI* GetElement(const Platform::SpritePtr& sprite, uint64_t id, bool isAutoAttack);
    void SetAsStaticSkill(const BossQueueUIElementData& record);
    void FireTrigger(const char* name);

    Platform::RuntimeState<std::shared_ptr<Pool>> elementsPool_;
    Platform::RuntimeState<std::map<uint64_t, Platform::Ref<BossQueueElementUI>>> elements_;
    Platform::RuntimeState<float> startPosition_;
    Platform::RuntimeState<float> barSize_;
    Platform::RuntimeState<std::optional<uint64_t>> currentStaticSkillId_;
    // The point the icons' anchored positions count from, and what it was found for.
    struct AnchorCache {
        bool valid = false;
        const Platform::SceneObject* parent = nullptr;
        bool parentFixed = false;
        Platform::Vector2 anchorMin, anchorMax, pivot, parentSize, parentPivot, reference;
    };
    Platform::RuntimeState<AnchorCache> anchorCache_;
};

} // namespace Brevane
