#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

// Counter badges: marks on buttons and tabs telling that something new waits below. Badges form a
// tree; a badge counts its own items plus what its children count, so a tab's badge sums the
// screens below it. Game code sets the counts of the leaves; counts and good or bad states climb
// to the roots by themselves.
namespace Kolvent::UI::Badges {

struct BadgeChangeInfo {
    int32_t OldValue = 0;
    int32_t NewValue = 0;
};
using BadgeChangeEvent = Platform::Signal<BadgeChangeInfo>;

// The two colours of a badge.
struct BadgeSettings {
    Platform::Color goodColor = Platform::Color::White();
    Platform::Color badColor{0.85f, 0.25f, 0.25f, 1.0f};
    Platform::Color GoodColor() const { return goodColor; }
    Platform::Color BadColor() const { return badColor; }
};

// The mark, shown while something is counted.
class SimpleBadgeView : public Platform::BehaviourOf<SimpleBadgeView> {
public:
    Platform::Ref<Platform::Image> notificator;
    virtual void Render(int32_t newValue, int32_t totalCount);
    virtual void SetColor(Platform::Color color);
};

// A mark with an attention animation that plays while shown.
class AnimatedBadgeView : public Platform::BehaviourOf<AnimatedBadgeView, SimpleBadgeView> {
public:
    Platform::Ref<Platform::SceneObject> animation;
    void Render(int32_t newValue, int32_t totalCount) override;
    virtual void SetAnimation(bool isOn);
};

// The animated mark with the count written on it.
class AnimatedTextBadgeView : public Platform::BehaviourOf<AnimatedTextBadgeView, AnimatedBadgeView> {
public:
    Platform::Ref<Platform::Text> text;
    void Render(int32_t newValue, int32_t totalCount) override;
};

// Plays a view's attention animation for a while (game time) when a count change calls for it; a
// call while hidden waits until the animator is shown.
class AbstractBadgeAnimator : public Platform::Behaviour {
public:
    float duration = 30.0f;
    Platform::Ref<AnimatedBadgeView> view;
    bool isNeedToAnimateOnShow = false;

    void Init(AnimatedBadgeView* driven) { view = driven; }
    virtual void UpdateAnimation(int32_t oldValue, int32_t newValue) = 0;
    void OnEnable() override;

protected:
    void StartAnimation();
    // Starts at once when shown, else when next shown.
    void Trigger();

private:
    Platform::Routine StopLater(float seconds);
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> stopRoutine_;
};

// Plays when something appears where there was nothing.
class AppearBadgeAnimator : public Platform::BehaviourOf<AppearBadgeAnimator, AbstractBadgeAnimator> {
public:
    void UpdateAnimation(int32_t oldValue, int32_t newValue) override;
};

// Plays whenever the count grows.
class IncreaseBadgeAnimator : public Platform::BehaviourOf<IncreaseBadgeAnimator, AbstractBadgeAnimator> {
public:
    void UpdateAnimation(int32_t oldValue, int32_t newValue) override;
};

class Badge : public Platform::BehaviourOf<Badge> {
public:
    Platform::Ref<SimpleBadgeView> view;
    Platform::Ref<AbstractBadgeAnimator> badgeAnimator;
    std::vector<Platform::Ref<Badge>> children;
    std::shared_ptr<const BadgeSettings> settings;
    // Raised when the badge's total may have changed: its old value and its own total.
    BadgeChangeEvent OnValueUpdated;
    // Raised when the good or bad state has been applied.
    Platform::Signal<> OnStateUpdated;

    int32_t Count() const { return count_; }
    void SetCount(int32_t value);
    bool IsActive() const { return isActive_; }
    bool IsGoodState() const { return isGoodState_; }

    // The own count and the children's; a parent asks with false and gets 0 from an inactive badge.
    virtual int32_t GetTotalCount(bool isForSelf) const;
    void SetActive(bool isActive);
    void SetState(bool isGood);
    virtual void AddChild(Badge* child);
    void RemoveChild(Badge* child);
    // Sets up the tree below this badge as its top.
    void InitRecursively() { SetUp(*this); }

protected:
    void Notify(int32_t oldValue);
    void RefreshVisual(int32_t oldValue, int32_t newValue);

private:
    void SetUp(Badge& top);
    void Subscribe(Badge& child);
    void OnChildValueUpdated(const BadgeChangeInfo& info);
    void OnChildStateUpdated();
    void ApplyState();

    int32_t count_ = 0;
    bool isActive_ = true;
    bool isGoodState_ = true;
};

// A badge that also counts items announced for content whose badges do not exist yet.
class LoadableContentBadge : public Platform::BehaviourOf<LoadableContentBadge, Badge> {
public:
    int32_t PreloadedReserve() const { return preloadedReserve_; }
    void SetPreloadedReserve(int32_t value);
    int32_t GetTotalCount(bool isForSelf) const override;
    using Badge::AddChild;
    // A child that was announced takes one item of the reserve.
    void AddChild(Badge* child, bool wasReserved);

private:
    int32_t preloadedReserve_ = 0;
};

// Sets up the badge trees of a scene when it is made.
class BadgesInitializator : public Platform::BehaviourOf<BadgesInitializator> {
public:
    std::vector<Platform::Ref<Badge>> topBadges;
    void Awake() override;
};

} // namespace Kolvent::UI::Badges
