#include "ui/battle/boss_queue_ui.h"

#include <bit>

namespace Brevane {

namespace {

// The same stored value, compared as bits: one test where a float compare takes several. Stricter
// than ==, so it only ever asks for one more walk up the tree.
bool SameBits(Platform::Vector2 a, Platform::Vector2 b) {
    static_assert(sizeof(Platform::Vector2) == sizeof(uint64_t));
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

} // namespace

void BossQueueElementUI::Set(Platform::SpritePtr sprite, bool isAutoAttack) {
    if (auto* image = skillImage.Get()) image->sprite = std::move(sprite);
    const float s = isAutoAttack ? autoAttackScaleFactor : 1.0f;
    Rect().localScale = {s, s};
}

void BossQueueElementUI::Disappear() {
    isDisappearing_ = true;
    if (auto* a = animator.Get()) a->SetTrigger("Disappear");
}

void BossQueueElementUI::Appear() {
    if (auto* a = animator.Get()) a->SetTrigger("Appear");
}

void BossQueueElementUI::EndDisappearAnim() {
    isDisappearing_ = false;
    // The handler may give this icon back to the pool and replace the callback: call a copy.
    const auto callback = *OnAnimationEnd;
    if (callback) callback();
}

void BossQueueElementUI::RemoveListeners() { *OnAnimationEnd = nullptr; }

void BossQueueElementUI::OnAnimationEvent(std::string_view name) {
    if (name == "EndDisappearAnim") EndDisappearAnim();
}

void BossQueueUI::Start() {
    auto pool = std::make_shared<Pool>();
    Platform::Ref<BossQueueElementUI> tmpl = elementTemplate;
    Platform::Ref<Platform::SceneObject> parent = container;
    pool->InitPool(
        [tmpl, parent]() -> Platform::Ref<BossQueueElementUI> {
            const BossQueueElementUI* t = tmpl.Get();
            if (!t) return nullptr;
            return Platform::Ref<BossQueueElementUI>(Platform::SceneObject::Instantiate(*t, parent.Get()));
        },
        INITIAL_ICONS);
    *elementsPool_ = std::move(pool);
    const float width = container ? container->Rect().Size().x : 0.0f;
    *startPosition_ = -width / 2.0f;
    *barSize_ = width;
}

void BossQueueUI::Set(const std::vector<BossQueueUIElementData>& records) {
    if (!GetSceneObject() || !GetSceneObject()->ActiveInHierarchy() || !*elementsPool_ || records.empty()) return;
    const float span = barSecondsLength;
    const BossQueueUIElementData* candidate = nullptr;
    // Icons cloned from one template under one container share the point their anchored position
    // counts from. It is found by a walk up the tree once, and again only when what decides it may
    // have changed: under a container of fixed size (not stretched by its anchors) that point
    // depends only on the container's size and pivot and the icon's anchors and pivot; under a
    // stretched one it is found once a frame. The container is looked at once a frame; an icon's
    // own parent, anchors and pivot (its template's, never animated) when it is placed and when the
    // point was found again from another icon.
    auto& anchor = *anchorCache_;
    bool parentChecked = false;
    const uint64_t version = *elementsVersion_;
    std::vector<PlacedIcon>& placed = *placed_;
    if (placed.size() < records.size()) placed.resize(records.size());
    PlacedIcon* slot = placed.data();
    for (const auto& record : records) {
        PlacedIcon& kept = *slot++;
        if (record.TimeToUse > span) {
            if (!candidate || record.TimeToUse < candidate->TimeToUse) candidate = &record;
            continue;
        }
        if (!kept.element || kept.skillQueueId != record.SkillQueueId || kept.version != version) {
            kept.element = GetElement(record.Sprite, record.SkillQueueId, record.IsAutoAttack);
            kept.skillQueueId = record.SkillQueueId;
            kept.version = *elementsVersion_;
            kept.rect = nullptr;
            kept.anchorGeneration = 0;
        }
        BossQueueElementUI* icon = kept.element ? kept.element->Get() : nullptr;
        if (!icon) continue;
        if (!kept.rect) kept.rect = &icon->Rect();
        Platform::RectTransform& rect = *kept.rect;
        if (!parentChecked) {
            parentChecked = true;
            const Platform::SceneObject* parent = icon->Owner().Parent();
            if (!parent || parent != anchor.parent || !AnchorParentKept(*parent)) FindAnchor(rect, parent);
        }
        if (kept.anchorGeneration != anchor.generation) {
            const Platform::SceneObject* parent = icon->Owner().Parent();
            if (parent != anchor.parent || !SameBits(rect.anchorMin, anchor.anchorMin) ||
                !SameBits(rect.anchorMax, anchor.anchorMax) || !SameBits(rect.pivot, anchor.pivot))
                FindAnchor(rect, parent);
            kept.anchorGeneration = anchor.generation;
        }
        const float x = *barSize_ * (1.0f - record.TimeToUse / span) + *startPosition_;
        rect.anchoredPosition = Platform::Vector2{x, 0.0f} - anchor.reference;
        if (record.IsTimeToDisappear) {
            icon->Disappear();
            FireTrigger("ReachEnd");
        }
    }
    if (candidate) SetAsStaticSkill(*candidate);
}

bool BossQueueUI::AnchorParentKept(const Platform::SceneObject& parent) const {
    const AnchorCache& anchor = *anchorCache_;
    if (anchor.generation == 0 || !anchor.parentFixed) return false;
    // A root's size is the screen's when it holds a canvas: only a child's is its own.
    const Platform::RectTransform& shape = parent.Rect();
    return parent.Parent() && shape.anchorMin == shape.anchorMax && shape.sizeDelta == anchor.parentSize &&
           shape.pivot == anchor.parentPivot;
}

void BossQueueUI::FindAnchor(Platform::RectTransform& rect, const Platform::SceneObject* parent) {
    AnchorCache& anchor = *anchorCache_;
    // At a zero anchored position the local position is that point itself.
    rect.anchoredPosition = {0.0f, 0.0f};
    anchor.reference = rect.LocalPosition();
    ++anchor.generation;
    anchor.parent = parent;
    anchor.parentFixed = parent && parent->Parent() && parent->Rect().anchorMin == parent->Rect().anchorMax;
    anchor.anchorMin = rect.anchorMin;
    anchor.anchorMax = rect.anchorMax;
    anchor.pivot = rect.pivot;
    anchor.parentSize = parent ? parent->Rect().sizeDelta : Platform::Vector2{};
    anchor.parentPivot = parent ? parent->Rect().pivot : Platform::Vector2{};
}

const Platform::Ref<BossQueueElementUI>* BossQueueUI::GetElement(const Platform::SpritePtr& sprite, uint64_t id,
                                                                 bool isAutoAttack) {
    auto& elements = *elements_;
    if (auto it = elements.find(id); it != elements.end()) return &it->second;
    std::shared_ptr<Pool> pool = *elementsPool_;
    Platform::Ref<BossQueueElementUI> item = pool->GetItem();
    BossQueueElementUI* icon = item.Get();
    if (!icon) return nullptr;
    Platform::Ref<BossQueueUI> self(this);
    std::weak_ptr<Pool> weakPool = pool;
    *icon->OnAnimationEnd = [self, weakPool, item, id] {
        if (auto* bar = self.Get()) bar->Forget(id);
        if (auto p = weakPool.lock()) p->Return(item);
    };
    icon->Set(sprite, isAutoAttack);
    return &(elements[id] = item);
}

void BossQueueUI::Forget(uint64_t id) {
    if (elements_->erase(id) != 0) ++*elementsVersion_;
}

BossQueueElementUI* BossQueueUI::ElementOf(uint64_t skillQueueId) const {
    const auto it = elements_->find(skillQueueId);
    return it == elements_->end() ? nullptr : it->second.Get();
}

void BossQueueUI::SetAsStaticSkill(const BossQueueUIElementData& record) {
    if (*currentStaticSkillId_ == record.SkillQueueId) return;
    FireTrigger("NewStatic");
    if (auto* image = staticSkill.Get()) image->sprite = record.Sprite;
    *currentStaticSkillId_ = record.SkillQueueId;
}

void BossQueueUI::SetStatic(Platform::SpritePtr sprite) {
    if (auto* image = staticSkill.Get()) image->sprite = std::move(sprite);
    FireTrigger("NewStatic");
}

void BossQueueUI::Clear() {
    if (auto* image = staticSkill.Get()) image->sprite = emptySprite;
    if (*elementsPool_) (*elementsPool_)->ReturnAll();
    for (const auto& [id, element] : *elements_) {
        if (auto* icon = element.Get()) {
            icon->SetDisappearing(false);
            icon->Owner().SetActive(false);
        }
    }
    elements_->clear();
    ++*elementsVersion_;
}

void BossQueueUI::Show() {
    if (GetSceneObject()) Owner().SetActive(true);
}

void BossQueueUI::Hide() {
    if (GetSceneObject()) Owner().SetActive(false);
}

void BossQueueUI::FireTrigger(const char* name) {
    if (auto* a = animator.Get()) a->SetTrigger(name);
}

} // namespace Brevane
