#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

namespace {
// The Hermite blend between two keys: the one formula every sample of a curve goes through, so a
// sample found from a remembered segment is the same number as one found by a search.
inline float Blend(const AnimationCurve::Key& a, const AnimationCurve::Key& b, float t) {
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// The blend of two keys without tangents. The tangents' terms are products with zero, and a zero
// added to a sum changes at most the sign of a zero sum: a sum that is not zero is the full
// blend's very number; a zero one is worked out in full. The keys' times lie apart and their
// distance is finite (the products with zero are zeros, not NaN).
inline float BlendLevel(const AnimationCurve::Key& a, const AnimationCurve::Key& b, float t) {
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h01 = -2 * s3 + 3 * s2;
    const float v = h00 * a.value + h01 * b.value;
    return v != 0.0f ? v : Blend(a, b, t);
}

bool Bits(float v, float of) { return std::memcmp(&v, &of, sizeof v) == 0; }

// Two keys of ascending times between which every blend is the keys' value: both 1, or both
// (positive) 0 with positive zero tangents. Between two keys of 1 the weights of the blend sum to
// exactly 1 for every time, and between two such zeros every term is a positive zero or adds to
// one; a sweep over every time between the keys shows both.
bool FlatBetween(const AnimationCurve::Key& a, const AnimationCurve::Key& b) {
    if (Bits(a.value, 1.0f) && Bits(b.value, 1.0f)) return true;
    return Bits(a.value, 0.0f) && Bits(b.value, 0.0f) && Bits(a.outTangent, 0.0f) && Bits(b.inTangent, 0.0f);
}
} // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return std::numeric_limits<float>::quiet_NaN();
    if (std::isnan(t)) return std::numeric_limits<float>::quiet_NaN();
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        if (!(t > keys[i + 1].time)) return Blend(keys[i], keys[i + 1], t);
    return keys.back().value;
}

AnimatorController::State ClipState(const std::string& name, float duration, std::vector<PropertyTrack> tracks, bool loop,
                                    std::vector<AnimationEvent> events) {
    AnimatorController::State s;
    s.name = s.clip.name = name;
    s.clip.duration = duration;
    s.clip.loop = loop;
    s.clip.tracks = std::move(tracks);
    s.clip.events = std::move(events);
    return s;
}

const AnimatorController::State* AnimatorController::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
int StateIndex(const AnimatorController& c, std::string_view name) {
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SameKeys(const AnimationCurve& a, const AnimationCurve& b) {
    const auto same = [](const AnimationCurve::Key& x, const AnimationCurve::Key& y) {
        return x.time == y.time && x.value == y.value && x.inTangent == y.inTangent && x.outTangent == y.outTangent;
    };
    return std::equal(a.keys.begin(), a.keys.end(), b.keys.begin(), b.keys.end(), same);
}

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

Animator::Compiled* Animator::Compile() {
    // Held while compiled, so a later controller cannot take the same address unnoticed.
    auto holder = std::make_unique<Compiled>();
    holder->keep = controller;
    holder->source = controller.get();
    const AnimatorController& ac = *controller;
    holder->states.resize(ac.states.size());
    for (std::size_t i = 0; i < ac.states.size(); ++i) {
        const AnimationClip& clip = ac.states[i].clip;
        Compiled::State& cs = holder->states[i];
        cs.firstEventTime = std::numeric_limits<float>::infinity();
        cs.lastEventTime = -std::numeric_limits<float>::infinity();
        for (const auto& e : clip.events) {
            if (e.time < cs.firstEventTime) cs.firstEventTime = e.time;
            if (e.time > cs.lastEventTime) cs.lastEventTime = e.time;
        }
        cs.duration = clip.duration;
        cs.loop = clip.loop;
        cs.hasEvents = !clip.events.empty();
        cs.stillLoop = clip.loop && clip.events.empty() && clip.tracks.empty();
        cs.tracks.reserve(clip.tracks.size());
        for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
            const PropertyTrack& track = clip.tracks[k];
            const auto& keys = track.curve.keys;
            if (keys.empty()) continue;
            Compiled::Track& ct = cs.tracks.emplace_back();
            ct.source = &track;
            ct.keys = keys.data();
            ct.keyCount = keys.size();
            ct.firstTime = keys.front().time;
            ct.firstValue = keys.front().value;
            ct.lastTime = keys.back().time;
            ct.lastValue = keys.back().value;
            for (std::size_t j = 0; j + 1 < keys.size(); ++j)
                if (!(keys[j].time <= keys[j + 1].time)) ct.ascending = false;
            // Scale tracks come in pairs of one curve.
            ct.sameCurveAsPrevious = k > 0 && SameKeys(clip.tracks[k - 1].curve, track.curve);
        }
    }
    for (const auto& t : ac.transitions) {
        Compiled::Transition ct;
        ct.to = StateIndex(ac, t.to);
        ct.any = t.from.empty();
        ct.hasExitTime = t.hasExitTime;
        for (const auto& cond : t.conditions) {
            auto& values = cond.kind == AnimatorController::Condition::Kind::Trigger ? triggers_ : bools_;
            ct.conditions.push_back({cond.kind, &values[cond.parameter]});
        }
        if (ct.any) {
            holder->anyState.push_back(std::move(ct));
        } else if (const int from = StateIndex(ac, t.from); from >= 0) {
            holder->states[static_cast<std::size_t>(from)].transitions.push_back(std::move(ct));
        } else {
            holder->fromMissing.emplace_back(t.from, std::move(ct));
        }
    }
    compiled_.compiled = std::move(holder);
    stateIndex_ = state_.empty() ? -1 : StateIndex(ac, state_);
    noneReady_ = false;
    return compiled_.compiled.get();
}

double Animator::Clock() const { return useUnscaledTime ? Time::RealTimeAsDouble() : Time::GameTimeAsDouble(); }

float Animator::StateTime() const {
    if (!settled_ || instant_) return time_;
    // A settled animator stops counting; its clock tells how far the state has gone since.
    float t = time_ + static_cast<float>(Clock() - settledAt_) * speed;
    if (controller && stateIndex_ >= 0 && static_cast<std::size_t>(stateIndex_) < controller->states.size()) {
        const AnimationClip& clip = controller->states[static_cast<std::size_t>(stateIndex_)].clip;
        if (clip.loop && clip.duration > 0.0f && t >= clip.duration) t = std::fmod(t, clip.duration);
    }
    return t;
}

void Animator::Rouse() {
    if (settled_) {
        time_ = StateTime();
        settled_ = false;
    }
    Wake();
}

void Animator::SetInstantMode(bool instant) {
    if (instant == instant_) return;
    for (const auto& o : SceneObject::AllObjectsSnapshot())
        for (Animator* a : o->GetBehaviours<Animator>()) a->Rouse();
    instant_ = instant;
}

void Animator::SetBool(const std::string& name, bool value) {
    bool& v = bools_[name];
    if (v == value) return;
    v = value;
    noneReady_ = false;
    Rouse();
}

void Animator::SetTrigger(const std::string& name) {
    bool& v = triggers_[name];
    if (v) return;
    v = true;
    noneReady_ = false;
    Rouse();
}

void Animator::ResetTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return;
    it->second = false;
    noneReady_ = false;
    Rouse();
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

void Animator::EnterIndex(int index) {
    state_ = controller->states[static_cast<std::size_t>(index)].name;
    stateIndex_ = index;
    time_ = 0;
    entered_ = true;
    settled_ = false;
    noneReady_ = false;
}

void Animator::Enter(const std::string& state) {
    if (!Resolve()) return;
    const int index = StateIndex(*controller, state);
    if (index >= 0) EnterIndex(index);
}

void Animator::Play(const std::string& stateName) {
    if (!Resolve()) return;
    const int index = StateIndex(*controller, stateName);
    if (index < 0) return;
    EnterIndex(index);
    Rouse();
}

void Animator::OnEnable() {
    Rouse();
    if (controller && state_.empty()) Enter(controller->defaultState);
}

bool Animator::ConditionsHold(const Compiled::Transition& t) {
    for (const auto& c : t.conditions) {
        switch (c.kind) {
        case AnimatorController::Condition::Kind::Trigger:
        case AnimatorController::Condition::Kind::IfTrue:
            if (!*c.value) return false;
            break;
        case AnimatorController::Condition::Kind::IfFalse:
            if (*c.value) return false;
            break;
        }
    }
    return true;
}

// Transitions from any state are tried before the current state's own, in list order.
const Animator::Compiled::Transition* Animator::ReadyTransition(const Compiled& c, bool clipEnded) {
    if (noneReady_ && !clipEnded) return nullptr;
    const auto ready = [&](const Compiled::Transition& t) {
        // The flag checks first: most transitions fail on them.
        if (t.hasExitTime && !clipEnded) return false;
        if (!t.hasExitTime && t.conditions.empty()) return false;
        if (t.any && t.to == stateIndex_ && t.conditions.empty()) return false;
        return t.to >= 0 && ConditionsHold(t);
    };
    for (const auto& t : c.anyState)
        if (ready(t)) return &t;
    if (stateIndex_ >= 0) {
        for (const auto& t : c.states[static_cast<std::size_t>(stateIndex_)].transitions)
            if (ready(t)) return &t;
    } else if (!state_.empty()) {
        for (const auto& [from, t] : c.fromMissing)
            if (from == state_ && ready(t)) return &t;
    }
    // What is ready at the clip's end includes what is ready before it.
    noneReady_ = true;
    return nullptr;
}

bool Animator::TryTransition(bool clipEnded) {
    const Compiled* c = Resolve();
    if (!c) return false;
    const Compiled::Transition* t = ReadyTransition(*c, clipEnded);
    if (!t) return false;
    for (const auto& c : t->conditions)
        if (c.kind == AnimatorController::Condition::Kind::Trigger) *c.value = false;
    EnterIndex(t->to);
    return true;
}

void Animator::Advance(float dt) {
    const auto* st = CurrentStateRecord();
    if (!st) return;
    const AnimationClip& clip = st->clip;
    const float before = time_;
    float after = time_ + dt;
    const int index = stateIndex_;
    const Compiled::State& cs = compiled_.compiled->states[static_cast<std::size_t>(index)];
    const float firstEvent = cs.firstEventTime, lastEvent = cs.lastEventTime;
    // A handler may give the animator another controller: this clip stays readable until the end.
    std::shared_ptr<const AnimatorController> keep;
    auto fire = [&](float from, float to, bool includeFrom) {
        if (firstEvent > to || lastEvent < from) return true;
        for (const auto& e : clip.events)
            if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) {
                if (!keep) keep = controller;
                FireEvent(e.name);
                if (IsDestroyed() || stateIndex_ != index || state_ != st->name) return false;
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

// Finds the first span whose end is at or after t, starting from the last one: time mostly runs
// forward, so the search is a step or none, and the span of the last frame mostly holds t again.
float Animator::Sample(Compiled::Track& track, float t) {
    using Shape = Compiled::Span::Shape;
    Compiled::Span& span = track.span;
    const AnimationCurve::Key* keys = track.keys;
    if (!(t > span.from && t <= span.to)) {
        std::size_t i = span.first;
        // Every span before i ends at or before keys[i].time: when t lies after that, none of them holds t.
        if (i + 1 >= track.keyCount || !(t > keys[i].time)) i = 0;
        while (t > keys[i + 1].time) ++i; // ends before the last key: t lies before it
        const AnimationCurve::Key& a = keys[i];
        const AnimationCurve::Key& b = keys[i + 1];
        span.first = i;
        span.from = a.time;
        span.to = b.time;
        if (!std::isfinite(b.time - a.time) || a.outTangent != 0.0f || b.inTangent != 0.0f) span.shape = Shape::Hermite;
        else span.shape = FlatBetween(a, b) ? Shape::Flat : Shape::Level;
    }
    const AnimationCurve::Key& a = keys[span.first];
    switch (span.shape) {
    case Shape::Flat: return a.value;
    case Shape::Level: return BlendLevel(a, (&a)[1], t);
    case Shape::Hermite: break;
    }
    return Blend(a, (&a)[1], t);
}

void Animator::Bind(Compiled::Track& track) {
    SceneObject* self = GetSceneObject();
    SceneObject* target = self ? FindByPath(self, track.source->path) : nullptr;
    track.target = target;
    // The animator's own object owns the animator: holding it would keep both for ever.
    track.hold = target && target != self ? target->weak_from_this().lock() : nullptr;
    track.field = nullptr;
    if (!target) return;
    RectTransform& r = target->Rect();
    switch (track.source->property) {
    case PropertyTrack::Property::OffsetX: track.field = &r.anchoredPosition.x; break;
    case PropertyTrack::Property::OffsetY: track.field = &r.anchoredPosition.y; break;
    case PropertyTrack::Property::ScaleX: track.field = &r.localScale.x; break;
    case PropertyTrack::Property::ScaleY: track.field = &r.localScale.y; break;
    case PropertyTrack::Property::Rotation: track.field = &r.rotation; break;
    case PropertyTrack::Property::Alpha: break;
    }
}

void Animator::WriteTracks(Compiled::State& state, float t) {
    if (std::isnan(t)) return;
    float previous = 0; // the last track's sample
    for (Compiled::Track& track : state.tracks) {
        // A destroyed target is still held, so its flag can be read; the path may name another now.
        if (!track.target || track.target->IsDestroyed()) Bind(track);
        // Outside its keys a curve holds its end values: only a time between keys is sampled.
        float v;
        if (track.sameCurveAsPrevious) v = previous;
        else if (t <= track.firstTime) v = track.firstValue;
        else if (t >= track.lastTime) v = track.lastValue;
        else if (track.ascending) v = Sample(track, t);
        else v = track.source->curve.Evaluate(t);
        previous = v;
        SceneObject* target = track.target;
        if (!target || std::isnan(v)) continue;
        if (track.field) {
            *track.field = v;
            continue;
        }
        for (const auto& b : target->Behaviours())
            if (Graphic* g = b->AsGraphic(); g && !b->IsDestroyed()) g->color.a = Clamp01(v);
    }
}

void Animator::ApplyTracks() {
    if (IsDestroyed()) return;
    Compiled* c = Resolve();
    if (!c || stateIndex_ < 0 || !GetSceneObject()) return;
    Compiled::State& cs = c->states[static_cast<std::size_t>(stateIndex_)];
    if (cs.tracks.empty()) return;
    WriteTracks(cs, cs.loop ? time_ : std::min(time_, cs.duration));
}

void Animator::OnDestroy() {
    // What the tracks hold goes with the animator: a target since moved above the animator's
    // object would otherwise hold it in a ring.
    if (Compiled* c = compiled_.compiled.get())
        for (Compiled::State& s : c->states)
            for (Compiled::Track& t : s.tracks) {
                t.hold.reset();
                t.target = nullptr;
                t.field = nullptr;
            }
}

void Animator::Update() {
    // A settled animator (a copy of one) only holds its tracks' last values until it sleeps.
    if (settled_) {
        ApplyTracks();
        Sleep();
        return;
    }
    switch (StepPlaying()) {
    case Step::Within: {
        // What ApplyTracks and SettleIfStill would ask again is known from the step: the animator
        // stands in the state it stepped, at a time inside its clip.
        Compiled::State& cs = compiled_.compiled->states[static_cast<std::size_t>(stateIndex_)];
        WriteTracks(cs, time_);
        if (cs.stillLoop) SettleIfStill();
        return;
    }
    case Step::Asked: UpdateState(); break;
    case Step::AtEnd: break;
    }
    ApplyTracks();
    SettleIfStill();
}

// The frame of a clip that plays on: no transition without exit time ready and no event due in the
// step. The same steps as UpdateState takes, without asking again what cannot have changed;
// anything else is left to UpdateState.
Animator::Step Animator::StepPlaying() {
    const Compiled* c = compiled_.compiled.get();
    if (instant_ || !noneReady_ || stateIndex_ < 0 || !c || c->source != controller.get()) return Step::Asked;
    const Compiled::State& cs = c->states[static_cast<std::size_t>(stateIndex_)];
    const float dt = (useUnscaledTime ? Time::RealDeltaTime() : Time::DeltaTime()) * speed;
    float after = time_ + dt;
    if (cs.loop && cs.duration > 0.0f && after >= cs.duration) {
        // Round a loop here only when it has no events to fire on the way.
        if (cs.hasEvents) return Step::Asked;
        after = std::fmod(after, cs.duration);
    } else if (!(cs.firstEventTime > after || cs.lastEventTime < time_)) {
        return Step::Asked;
    }
    entered_ = false;
    time_ = after;
    if (cs.loop || time_ < cs.duration) return Step::Within;
    if (time_ >= cs.duration) TryTransition(true);
    return Step::AtEnd;
}

void Animator::SettleIfStill() {
    if (IsDestroyed() || entered_ || speed < 0.0f) return;
    const auto* st = CurrentStateRecord();
    if (!st) return;
    const AnimationClip& clip = st->clip;
    // In instant mode every clip stops at its end; otherwise a loop goes on, and is still only
    // when it moves and fires nothing.
    const bool ends = instant_ || !clip.loop;
    if (ends) {
        if (time_ < clip.duration) return;
        if (!instant_ && compiled_.compiled->states[static_cast<std::size_t>(stateIndex_)].lastEventTime > time_) return;
    } else if (!clip.events.empty() || !clip.tracks.empty()) {
        return;
    }
    const Compiled& c = *compiled_.compiled; // resolved with the state record above
    if (ReadyTransition(c, false) || (ends && ReadyTransition(c, true))) return;
    // The tracks were written at the clip's end this frame and would write the same values on
    // every frame to come.
    settled_ = true;
    settledAt_ = Clock();
    Sleep();
}

void Animator::UpdateState() {
    if (!controller) return;
    if (state_.empty()) Enter(controller->defaultState);
    if (state_.empty()) return;
    if (instant_) {
        // Bounded: a graph that loops through clip ends settles after a few hops.
        for (int hop = 0; hop < 16 && !IsDestroyed(); ++hop) {
            TryTransition(false);
            const auto* st = CurrentStateRecord();
            if (!st) return;
            const int current = stateIndex_;
            const float remaining = st->clip.duration - time_;
            if (remaining > 0.0f || entered_) Advance(remaining > 0.0f ? remaining : 0.0f);
            if (IsDestroyed() || stateIndex_ != current) continue;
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
