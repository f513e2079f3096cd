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
    using Elements = std::map<uint64_t, Platform::Ref<BossQueueElementUI>>;
    // The icon of a skill, taken from the pool when the skill has none yet; none when the pool
    // gives none. The reference stays valid until an icon leaves the map (elementsVersion_ moves).
    const Platform::Ref<BossQueueElementUI>* GetElement(const Platform::SpritePtr& sprite, uint64_t id,
                                                        bool isAutoAttack);
    // An icon's disappearance has ended: the skill has no icon any more.
    void Forget(uint64_t id);
    void SetAsStaticSkill(const BossQueueUIElementData& record);
    void FireTrigger(const char* name);

    Platform::RuntimeState<std::shared_ptr<Pool>> elementsPool_;
    Platform::RuntimeState<Elements> elements_;
    // Moves whenever an icon leaves elements_, so a kept reference into it is known to be stale.
    Platform::RuntimeState<uint64_t> elementsVersion_;
    // The icon found for each record index at the last frame: while a record keeps its skill and no
    // icon has left, its icon is taken from here rather than looked up.
    struct PlacedIcon {
        uint64_t skillQueueId = 0;
        uint64_t version = 0;
        const Platform::Ref<BossQueueElementUI>* element = nullptr;
        Platform::RectTransform* rect = nullptr; // the icon's own, while element answers it
        // The anchor point the icon was last found to share; 0 for none.
        uint64_t anchorGeneration = 0;
    };
    Platform::RuntimeState<std::vector<PlacedIcon>> placed_;
    Platform::RuntimeState<float> startPosition_;
    Platform::RuntimeState<float> barSize_;
    Platform::RuntimeState<std::optional<uint64_t>> currentStaticSkillId_;
    // The point the icons' anchored positions count from, and what it was found for. Its generation
    // moves each time it is found again.
    struct AnchorCache {
        uint64_t generation = 0;
        const Platform::SceneObject* parent = nullptr;
        bool parentFixed = false;
        Platform::Vector2 anchorMin, anchorMax, pivot, parentSize, parentPivot, reference;
    };
    // Whether the point was found under this container, as it is shaped now.
    bool AnchorParentKept(const Platform::SceneObject& parent) const;
    // Finds the point again from this icon.
    void FindAnchor(Platform::RectTransform& rect, const Platform::SceneObject* parent);
    Platform::RuntimeState<AnchorCache> anchorCache_;
};

} // namespace Brevane
