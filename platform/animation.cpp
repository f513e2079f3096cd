#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/time.h"
#include "platform/widgets.h"

namespace Platform {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return std::numeric_limits<float>::quiet_NaN();
    if (std::isnan(t)) return std::numeric_limits<float>::quiet_NaN();
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (t > b.time) continue;
        const float dt = b.time - a.time;
        if (dt <= 0.0f) return b.value;
        const float s = (t - a.time) / dt;
        const float s2 = s * s, s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
    }
    return keys.back().value;
}

const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorController::State* Animator::CurrentStateRecord() const {
    if (!controller) return nullptr;
    const auto& states = controller->states;
    if (stateIndex_ < states.size() && states[stateIndex_].name == state_) return &states[stateIndex_];
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state_) {
            stateIndex_ = i;
            return &states[i];
        }
    return nullptr;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::FireEvent(std::string_view name) {
    SceneObject* o = GetSceneObject();
    if (!o) return;
    auto keep = shared_from_this();
    const auto behaviours = o->Behaviours();
    for (const auto& b : behaviours)
        if (!b->IsDestroyed()) b->OnAnimationEvent(name);
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
}

void Animator::Play(const std::string& stateName) {
    if (controller && controller->Find(stateName)) Enter(stateName);
}

void Animator::OnEnable() {
    if (controller && state_.empty() && controller->Find(controller->defaultState)) Enter(controller->defaultState);
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        switch (c.kind) {
        case AnimatorController::Condition::Kind::Trigger:
            if (!IsTriggerSet(c.parameter)) return false;
            break;
        case AnimatorController::Condition::Kind::IfTrue:
            if (!GetBool(c.parameter)) return false;
            break;
        case AnimatorController::Condition::Kind::IfFalse:
            if (GetBool(c.parameter)) return false;
            break;
        }
    }
    return true;
}

bool Animator::TryTransition(bool clipEnded) {
    if (!controller) return false;
    // Transitions from any state are tried before the current state's own, in list order.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : controller->transitions) {
            const bool any = t.from.empty();
            if ((pass == 0) != any) continue;
            // The flag checks first: most transitions fail on them without a name compared.
            if (t.hasExitTime && !clipEnded) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (!any && t.from != state_) continue;
            if (any && t.to == state_ && t.conditions.empty()) continue;
            if (!ConditionsHold(t)) continue;
            if (!controller->Find(t.to)) continue;
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorController::Condition::Kind::Trigger) triggers_[c.parameter] = false;
            Enter(t.to);
            return true;
        }
    return false;
}

void Animator::Advance(float dt) {
    const auto* st = CurrentStateRecord();
    if (!st) return;
    const AnimationClip& clip = st->clip;
    const float before = time_;
    float after = time_ + dt;
    auto fire = [&](float from, float to, bool includeFrom) {
        for (const auto& e : clip.events)
            if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) {
                FireEvent(e.name);
                if (IsDestroyed() || state_ != st->name) return false;
            }
        return true;
    };
    const bool includeStart = entered_;
    entered_ = false;
    if (clip.loop && !instant_ && clip.duration > 0.0f && after >= clip.duration) {
        if (!fire(before, clip.duration, includeStart)) return;
        after = std::fmod(after, clip.duration);
        if (!fire(0.0f, after, true)) return;
    } else {
        if (!fire(before, after, includeStart)) return;
    }
    time_ = after;
}

namespace {
SceneObject* FindByPath(SceneObject* root, std::string_view path) {
    SceneObject* o = root;
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}
} // namespace

void Animator::ApplyTracks() {
    if (!controller || IsDestroyed()) return;
    const auto* st = CurrentStateRecord();
    SceneObject* self = GetSceneObject();
    if (!st || !self || st->clip.tracks.empty()) return;
    const float t = st->clip.loop ? time_ : std::min(time_, st->clip.duration);
    for (const auto& track : st->clip.tracks) {
        SceneObject* target = FindByPath(self, track.path);
        const float v = track.curve.Evaluate(t);
        if (!target || std::isnan(v)) continue;
        RectTransform& r = target->Rect();
        switch (track.property) {
        case PropertyTrack::Property::OffsetX: r.anchoredPosition.x = v; break;
        case PropertyTrack::Property::OffsetY: r.anchoredPosition.y = v; break;
        case PropertyTrack::Property::ScaleX: r.localScale.x = v; break;
        case PropertyTrack::Property::ScaleY: r.localScale.y = v; break;
        case PropertyTrack::Property::Rotation: r.rotation = v; break;
        case PropertyTrack::Property::Alpha:
            for (const auto& b : target->Behaviours())
                if (Graphic* g = b->AsGraphic(); g && !b->IsDestroyed()) g->color.a = Clamp01(v);
            break;
        }
    }
}

void Animator::Update() {
    UpdateState();
    ApplyTracks();
}

void Animator::UpdateState() {
    if (!controller) return;
    if (state_.empty() && controller->Find(controller->defaultState)) Enter(controller->defaultState);
    if (state_.empty()) return;
    if (instant_) {
        // Bounded: a graph that loops through clip ends settles after a few hops.
        for (int hop = 0; hop < 16 && !IsDestroyed(); ++hop) {
            TryTransition(false);
            const auto* st = CurrentStateRecord();
            if (!st) return;
            const std::string current = state_;
            const float remaining = st->clip.duration - time_;
            if (remaining > 0.0f || entered_) Advance(remaining > 0.0f ? remaining : 0.0f);
            if (IsDestroyed() || state_ != current) continue;
            if (!TryTransition(true)) return;
        }
        return;
    }
    TryTransition(false);
    const float dt = (useUnscaledTime ? Time::RealDeltaTime() : Time::DeltaTime()) * speed;
    Advance(dt);
    const auto* st = CurrentStateRecord();
    if (st && !st->clip.loop && time_ >= st->clip.duration) TryTransition(true);
}

} // namespace Platform
