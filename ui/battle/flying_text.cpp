/*
 * Turns health changes into numbers that pop up and play a launch animation. The unit and boss
 * controllers sum incoming changes per key in Add; their Update moves the sums out and hands each
 * one to LaunchNumber, which takes a view from the pool, formats the text and calls Launch on it.
 * The view's "End" animation event raises OnEnd, whose listener returns the view to the pool. A
 * controller with nothing to flush sleeps, so Add has to wake it.
 */
#include "ui/battle/flying_text.h"

#include <algorithm>

#include "battle/number_utils.h"

namespace Brevane {

void FlyingText::Launch(Platform::Vector2 position, const std::string& text, std::optional<Platform::Color> color,
                        float fontSize, float scale) {
    if (auto* mesh = textMesh.Get()) {
        mesh->SetText(text);
        if (color) mesh->color = *color;
        mesh->fontSize = fontSize;
    }
    if (auto* part = scalable.Get()) {
        SetScale(scale);
        part->Rect().SetPosition(position);
    }
    if (auto* a = animator.Get()) a->SetTrigger(LAUNCH);
}

void FlyingText::SetScale(float scale) {
    if (auto* part = scalable.Get()) part->Rect().localScale = {scale, scale};
}

void FlyingText::SetVisible(bool) { SetScale(0.0f); }

void FlyingText::OnAnimationEvent(std::string_view name) {
    if (name == "End") End();
}

void FlyingTextController::InitPool() {
    // Both Start and LaunchNumber call this, so a launch that comes before Start still has a pool;
    // the flag turns later calls into no-ops.
    if (isInited_) return;
    isInited_ = true;
    pool_->InitPool(
        [this]() -> Item {
            auto* original = flyingText.Get();
            Platform::SceneObject* parent = container.Get() ? container.Get() : GetSceneObject();
            FlyingAnimatedText* copy = original ? Platform::SceneObject::Instantiate(*original, parent) : nullptr;
            // Without a template the pool gets an empty item, which LaunchNumber turns away at its
            // null check.
            if (!copy) return Item();
            ++*made_;
            Item item(copy);
            // Added once, when the copy is made, so reusing a view does not pile up listeners.
            copy->OnEnd.AddListener([this, item] { pool_->Return(item); });
            return item;
        },
        [](const Item& item, bool) {
            if (auto* view = item.Get()) view->SetScale(0.0f);
        },
        3);
}

std::size_t FlyingTextController::PoolSize() const { return *made_; }

void FlyingTextController::LaunchNumber(Platform::Vector2 position, float value, float scale, bool isCrit) {
    InitPool();
    textBuilder_->clear();
    const Item item = pool_->GetItem();
    FlyingAnimatedText* view = item.Get();
    if (!view) return;
    const int32_t n = TruncateToInt(value);
    // A value of 12 shows "+12" in the heal colour and -37 shows "-37" in the health damage
    // colour, the minus coming from std::to_string. Zero gets the damage colour and no sign.
    const Platform::Color color = n >= 1 ? healColor : damageTypeColorMap.Get(DamageType::HEALTH);
    // Damage is drawn over the other numbers, heals under them.
    if (value < 0.0f) view->Owner().SetAsLastSibling();
    else view->Owner().SetAsFirstSibling();
    if (n >= 1) *textBuilder_ += '+';
    *textBuilder_ += std::to_string(n);
    if (isCrit) {
        *textBuilder_ += '!';
        scale += 0.25f;
    }
    const float fontSize = flyingText.Get() ? flyingText->DefaultFontSize() : view->DefaultFontSize();
    view->Launch(position, *textBuilder_, color, fontSize, scale);
}

void UnitsFlyingTextController::Add(const Platform::Ref<Platform::SceneObject>& spawnPlace, int32_t flyingId,
                                    float delta) {
    auto& places = *delayedDamage_;
    // The sums go out at the next flush.
    Wake();
    // Insert reports false and keeps the entry when the key exists, so sums gathered earlier stay.
    // Changes of -10 and -5 under one id become a single -15, while another id gets its own
    // number.
    places.Insert(spawnPlace, Sums());
    Sums& sums = *places.Find(spawnPlace);
    if (!sums.Insert(flyingId, delta)) *sums.Find(flyingId) += delta;
}

Platform::Vector2 UnitsFlyingTextController::Position() const {
    return position.Get() ? position->Rect().Position() : Platform::Vector2{};
}

void UnitsFlyingTextController::Start() { InitPool(); }

void UnitsFlyingTextController::Update() {
    if (skip) {
        skip = false;
        return;
    }
    auto& places = *delayedDamage_;
    // Nothing to launch until a change is added (a skip asked for meanwhile still holds back the
    // first flush after it).
    if (places.Empty()) {
        Sleep();
        return;
    }
    // The sums are moved out before launching, and Clear brings the moved-from map back to a known
    // empty state for the next Add.
    const auto snapshot = std::move(places);
    places.Clear();
    snapshot.ForEach([this](const Platform::Ref<Platform::SceneObject>& place, const Sums& sums) {
        sums.ForEach([&](int32_t, float sum) {
            Platform::SceneObject* o = place.Get();
            if (!o) return; // the place went away: its sums of this frame are dropped
            // Truncated after summing: three changes of -0.6 add up to -1.8 and show -1, where
            // truncating each first would give 0.
            LaunchNumber(o->Rect().Position(), static_cast<float>(TruncateToInt(sum)), 1.0f, false);
        });
    });
}

void BossFlyingTextController::Add(int32_t flyingId, float delta) {
    auto& sums = *delayedDamage_;
    Wake();
    if (!sums.Insert(flyingId, delta)) *sums.Find(flyingId) += delta;
    // The anchor moves with each change, so the flush launches from where the fill stood at the
    // last Add.
    MoveAnchor();
}

Platform::Vector2 BossFlyingTextController::Position() const {
    return position.Get() ? position->Rect().Position() : Platform::Vector2{};
}

void BossFlyingTextController::MoveAnchor() {
    auto* anchor = position.Get();
    auto* bar = healthBar.Get();
    if (!anchor || !bar || !health.Get() || !canvas.Get()) return;
    const float canvasWidth = canvas->Rect().Size().x;
    float x = healthBarStart_ + bar->FillAmount() * health->Rect().Size().x;
    // Keeps the anchor at least minToScreenBorder from both canvas edges. With a canvas of 1000
    // and a bar of 960 the start is 20, so an empty bar gives x = 20, raised to 60 by the default
    // border.
    x = std::max(minToScreenBorder, std::min(x, canvasWidth - minToScreenBorder));
    anchor->Rect().anchoredPosition = {x, 0.0f};
}

void BossFlyingTextController::Start() {
    // The left edge of a bar centred on the canvas: widths of 1000 and 600 give 500 - 300 = 200.
    // MoveAnchor measures the fill from here.
    if (canvas.Get() && health.Get())
        healthBarStart_ = canvas->Rect().Size().x / 2.0f - health->Rect().Size().x / 2.0f;
    InitPool();
}

void BossFlyingTextController::Update() {
    auto& sums = *delayedDamage_;
    if (sums.Empty()) {
        Sleep();
        return;
    }
    const auto snapshot = std::move(sums);
    sums.Clear();
    const Platform::Vector2 at = Position();
    snapshot.ForEach([&](int32_t, float sum) { LaunchNumber(at, static_cast<float>(TruncateToInt(sum)), 1.0f, false); });
}

} // namespace Brevane
