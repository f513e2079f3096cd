/*
 * Sums item counts up a tree of badges and repaints the badges on the way. A changed badge raises
 * OnValueUpdated with its new total; the parent's listener refreshes the parent and raises the
 * parent's own event, so the change climbs to the root. ApplyState does the same for the good or
 * bad state through OnStateUpdated. Children listed beforehand get their listeners from
 * InitRecursively, later ones from AddChild. Animators compare the old and new numbers and switch
 * the view's animation on for a limited time.
 */
#include "ui/badges/badge.h"

#include <algorithm>
#include <string>

namespace Kolvent::UI::Badges {

void SimpleBadgeView::Render(int32_t, int32_t totalCount) {
    if (auto* mark = notificator.Get()) mark->GetSceneObject()->SetActive(totalCount > 0);
}

void SimpleBadgeView::SetColor(Platform::Color color) {
    if (auto* mark = notificator.Get()) mark->color = color;
}

void AnimatedBadgeView::Render(int32_t newValue, int32_t totalCount) {
    SimpleBadgeView::Render(newValue, totalCount);
    if (totalCount == 0) SetAnimation(false);
}

void AnimatedBadgeView::SetAnimation(bool isOn) {
    if (auto* a = animation.Get()) a->SetActive(isOn);
}

void AnimatedTextBadgeView::Render(int32_t newValue, int32_t totalCount) {
    AnimatedBadgeView::Render(newValue, totalCount);
    if (auto* t = text.Get()) t->SetText(std::to_string(totalCount));
}

void AbstractBadgeAnimator::OnEnable() {
    if (isNeedToAnimateOnShow) {
        isNeedToAnimateOnShow = false;
        StartAnimation();
        return;
    }
    if (auto* v = view.Get()) v->SetAnimation(false);
}

void AbstractBadgeAnimator::StartAnimation() {
    if (auto* v = view.Get()) v->SetAnimation(true);
    // A new start replaces the running timer, or the older one would cut the animation short: with
    // a duration of 30, starts at 0 and 20 seconds end at 50, not at 30.
    if (*stopRoutine_) StopRoutine(**stopRoutine_);
    *stopRoutine_ = StartRoutine(StopLater(duration));
}

void AbstractBadgeAnimator::Trigger() {
    if (GetSceneObject() && GetSceneObject()->ActiveInHierarchy()) StartAnimation();
    else isNeedToAnimateOnShow = true;
}

Platform::Routine AbstractBadgeAnimator::StopLater(float seconds) {
    co_await Platform::WaitGameSeconds{seconds};
    *stopRoutine_ = std::nullopt;
    if (auto* v = view.Get()) v->SetAnimation(false);
}

// A change from 0 to 3 triggers and one from 3 to 5 does not; a fall to 0 also drops an animation
// still waiting for the object to be shown.
void AppearBadgeAnimator::UpdateAnimation(int32_t oldValue, int32_t newValue) {
    if (oldValue == 0 && newValue > 0) Trigger();
    else if (newValue < 1) isNeedToAnimateOnShow = false;
}

void IncreaseBadgeAnimator::UpdateAnimation(int32_t oldValue, int32_t newValue) {
    if (oldValue < newValue) Trigger();
}

void Badge::SetCount(int32_t value) {
    const int32_t old = count_;
    count_ = value;
    // A growing count switches an inactive badge back on before Notify, so the parent's sum
    // already includes it.
    if (old < value && !isActive_) isActive_ = true;
    Notify(old);
    RefreshVisual(old, value);
}

// Inactivity hides the sum only from the parent: an inactive badge with a count of 2 and a child's
// 3 gets 5 for itself, while its parent gets 0.
int32_t Badge::GetTotalCount(bool isForSelf) const {
    if (!isForSelf && !isActive_) return 0;
    int32_t total = count_;
    for (const auto& child : children)
        if (const Badge* c = child.Get()) total += c->GetTotalCount(false);
    return total;
}

void Badge::SetActive(bool isActive) {
    isActive_ = isActive;
    Notify(0);
}

void Badge::SetState(bool isGood) {
    isGoodState_ = isGood;
    ApplyState();
}

void Badge::AddChild(Badge* child) {
    if (!child) return;
    children.emplace_back(child);
    // The child is already in the list, so the view draws a total that includes it, while the
    // animator compares the own count without and with the child.
    RefreshVisual(count_, count_ + child->GetTotalCount(false));
    Subscribe(*child);
    Notify(count_);
}

void Badge::RemoveChild(Badge* child) {
    if (!child) return;
    std::erase_if(children, [child](const Platform::Ref<Badge>& c) { return c.Get() == child; });
    child->OnValueUpdated.RemoveAllListeners();
    Notify(count_);
}

void Badge::Notify(int32_t oldValue) { OnValueUpdated.Invoke({oldValue, GetTotalCount(true)}); }

void Badge::RefreshVisual(int32_t oldValue, int32_t newValue) {
    // The animator judges the pair passed in, which may be a child's numbers; the view draws this
    // badge's own total.
    if (auto* a = badgeAnimator.Get()) a->UpdateAnimation(oldValue, newValue);
    if (auto* v = view.Get()) v->Render(newValue, GetTotalCount(true));
    ApplyState();
}

void Badge::ApplyState() {
    if (auto* v = view.Get()) {
        const BadgeSettings colours = settings ? *settings : BadgeSettings{};
        v->SetColor(isGoodState_ ? colours.GoodColor() : colours.BadColor());
    }
    OnStateUpdated.Invoke();
}

void Badge::Subscribe(Badge& child) {
    // The parent may go before its child: a listener of a destroyed parent does nothing.
    std::weak_ptr<Platform::Object> self = weak_from_this();
    child.OnValueUpdated.AddListener([this, self](BadgeChangeInfo info) {
        if (const auto alive = self.lock(); alive && !IsDestroyed()) OnChildValueUpdated(info);
    });
    child.OnStateUpdated.AddListener([this, self] {
        if (const auto alive = self.lock(); alive && !IsDestroyed()) OnChildStateUpdated();
    });
}

void Badge::OnChildValueUpdated(const BadgeChangeInfo& info) {
    RefreshVisual(info.OldValue, info.NewValue);
    Notify(count_);
}

// One bad child is enough, but only while it is active and its total is above 0. The result
// overwrites this badge's own state, and ApplyState passes it on upwards.
void Badge::OnChildStateUpdated() {
    bool good = true;
    for (const auto& child : children)
        if (const Badge* c = child.Get(); c && !c->isGoodState_ && c->isActive_ && c->GetTotalCount(false) > 0)
            good = false;
    isGoodState_ = good;
    ApplyState();
}

void Badge::SetUp(Badge& top) {
    if (auto* a = badgeAnimator.Get()) a->Init(dynamic_cast<AnimatedBadgeView*>(view.Get()));
    // Works on a copy, so a change to the children during set-up cannot upset the loop.
    const std::vector<Platform::Ref<Badge>> snapshot = children;
    for (const auto& ref : snapshot) {
        Badge* child = ref.Get();
        if (!child) continue;
        Subscribe(*child);
        child->SetUp(top);
        top.OnChildValueUpdated({0, child->GetTotalCount(false)});
    }
}

void LoadableContentBadge::SetPreloadedReserve(int32_t value) {
    const int32_t old = preloadedReserve_;
    preloadedReserve_ = value;
    Notify(old);
    RefreshVisual(old, value);
}

int32_t LoadableContentBadge::GetTotalCount(bool isForSelf) const {
    return Badge::GetTotalCount(isForSelf) + preloadedReserve_;
}

void LoadableContentBadge::AddChild(Badge* child, bool wasReserved) {
    Badge::AddChild(child);
    if (wasReserved && preloadedReserve_ > 0) --preloadedReserve_;
}

void BadgesInitializator::Awake() {
    // List roots only: SetUp recurses, and a child listed here as well would have its own children
    // subscribed twice.
    for (const auto& top : topBadges)
        if (Badge* b = top.Get()) b->InitRecursively();
}

} // namespace Kolvent::UI::Badges
