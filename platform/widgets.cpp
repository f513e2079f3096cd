/*
 * Gives canvases, graphics and controls their behaviour and turns the scene into a flat draw list.
 * A canvas takes its scale from its own object and its sorting order from the canvases above it.
 * Hit tests and sliders map a screen point into their rectangle. Sliders and toggles store a new
 * value before telling listeners, so a listener reads the current state. CollectDrawOrder walks
 * the active objects from the roots, gathers batches and sorts them; its items hold raw pointers,
 * which must not outlive the behaviours they point to.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/log.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace Platform {

// ---------------------------------------------------------------- Canvas

Canvas* Canvas::Of(const SceneObject& object) {
    // The search starts at the object itself, so a caller that wants the canvas above passes the
    // parent. A disabled canvas is passed over and the search goes on upwards.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (auto* c = dynamic_cast<Canvas*>(b.get()); c && !c->IsDestroyed() && c->Enabled()) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* o = GetSceneObject();
    // A nested canvas becomes a root while every canvas above it is disabled.
    return o && (!o->Parent() || !Canvas::Of(*o->Parent()));
}

float Canvas::EffectiveScaleFactor() const {
    // Every layout size under a root canvas asks for its scale. The scaler is the object's first
    // one not destroyed; the class being final, its exact type names it as a cast would.
    if (const SceneObject* o = GetSceneObject())
        for (const auto& b : o->Behaviours()) {
            const Behaviour& behaviour = *b;
            if (typeid(behaviour) == typeid(CanvasScaler) && !behaviour.IsDestroyed()) {
                const auto& scaler = static_cast<const CanvasScaler&>(behaviour);
                if (scaler.Enabled()) return scaler.ScaleFactor();
                // A disabled scaler ends the search: the canvas's own factor then applies, even if
                // another scaler follows.
                break;
            }
        }
    return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

int Canvas::EffectiveSortingOrder() const {
    // The order climbs until a canvas is a root or overrides. A plain canvas inside an overriding
    // one of order 5, itself under a root of order 0, gets 5.
    if (IsRootCanvas() || overrideSorting) return sortingOrder;
    const Canvas* parent = Canvas::Of(*GetSceneObject()->Parent());
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

bool Canvas::ProvidesScreenSpace(float& scale) const {
    const SceneObject* o = GetSceneObject();
    // Stricter than IsRootCanvas: the object must have no parent at all. On false the caller's
    // scale is left untouched.
    if (!o || o->Parent()) return false;
    scale = EffectiveScaleFactor();
    return true;
}

float CanvasScaler::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Vector2 screen = Screen::Size();
    // The cache starts with a reference of -1, which cannot equal the positive one required above,
    // so the first call always computes.
    if (screen.x == cached_.screen.x && screen.y == cached_.screen.y && referenceResolution.x == cached_.reference.x &&
        referenceResolution.y == cached_.reference.y && matchWidthOrHeight == cached_.match)
        return cached_.scale;
    cached_.screen = screen;
    cached_.reference = referenceResolution;
    cached_.match = matchWidthOrHeight;
    const double lw = std::log2(static_cast<double>(screen.x) / referenceResolution.x);
    const double lh = std::log2(static_cast<double>(screen.y) / referenceResolution.y);
    const double m = static_cast<double>(Clamp01(matchWidthOrHeight));
    // Blending the logarithms lets opposite ratios cancel. With reference 1080 by 1920, screen
    // 2160 by 960 and match 0.5, lw is 1 and lh is -1, so the scale is 2 to the power 0, or 1; a
    // plain average of 2 and 0.5 would give 1.25.
    cached_.scale = static_cast<float>(std::pow(2.0, lw + (lh - lw) * m));
    return cached_.scale;
}

// ---------------------------------------------------------------- Graphics

bool Graphic::HitTest(Vector2 screenPoint) const {
    const SceneObject* o = GetSceneObject();
    return o && o->Rect().ContainsWorldPoint(screenPoint);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    Rect().sizeDelta = sprite->size;
}

bool Image::HitTest(Vector2 screenPoint) const {
    if (!Graphic::HitTest(screenPoint)) return false;
    // Without a threshold, a sprite or an alpha function the whole rectangle takes the hit.
    if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || !sprite->alpha) return true;
    Vector2 local;
    if (!Rect().WorldToLocal(screenPoint, local)) return false;
    const Vector2 size = Rect().Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    // Local points are measured from the pivot, so the lower left corner lies at minus pivot times
    // size. With width 100 and pivot 0.5 it is at -50, and a local x of 25 gives u = 0.75.
    const Vector2 min = -Vector2::Scale(Rect().pivot, size);
    const Vector2 uv{(local.x - min.x) / size.x, (local.y - min.y) / size.y};
    return sprite->alpha(uv) >= alphaHitTestMinimumThreshold;
}

namespace {
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The length of a recognised tag at position i (which holds '<'), or 0 when it is plain text.
// isSprite tells a sprite tag, which stands for one character.
std::size_t TagAt(std::string_view text, std::size_t i, bool& isSprite) {
    isSprite = false;
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) return 0;
    const std::string_view inner = text.substr(i + 1, close - i - 1);
    // Names must match exactly, case included; other tags stay as text. For "<b>" at 0, close is 2
    // and the length 3, both brackets included.
    if (inner == "b" || inner == "/b" || inner == "/color" || StartsWith(inner, "color=")) return close - i + 1;
    if (StartsWith(inner, "sprite ") || StartsWith(inner, "sprite=")) {
        isSprite = true;
        return close - i + 1;
    }
    return 0;
}
} // namespace

int Text::CountCharacters(std::string_view text) {
    int count = 0;
    // "<b>Hi</b><sprite=1>" counts 3: two letters and the sprite.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            bool sprite = false;
            if (std::size_t len = TagAt(text, i, sprite)) {
                if (sprite) ++count;
                i += len;
                continue;
            }
        }
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a character of several
        // bytes counts once, at its lead byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
        ++i;
    }
    return count;
}

// Sprite tags vanish here but count in CountCharacters, so the result can hold fewer characters
// than that count.
std::string Text::StripTags(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            bool sprite = false;
            if (std::size_t len = TagAt(text, i, sprite)) {
                i += len;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

int Text::CharacterCount() const { return CountCharacters(text_); }
int Text::VisibleCharacterCount() const {
    const int all = CharacterCount();
    return maxVisibleCharacters < 0 ? all : std::min(all, maxVisibleCharacters);
}
std::string Text::PlainText() const { return StripTags(text_); }

// ---------------------------------------------------------------- Controls

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Holds the button alive until Invoke returns, even if a listener drops the last other
    // reference to it.
    auto keep = shared_from_this();
    onClick.Invoke();
}

float Slider::Clamp(float v) const {
    // NaN would pass through the clamp and never equal the stored value, so it becomes the
    // minimum.
    if (std::isnan(v)) v = min_;
    // std::clamp needs its lower bound first, and setting one end at a time can leave the minimum
    // above the maximum.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) v = std::round(v);
    return v;
}
void Slider::SetMinValue(float v) {
    min_ = v;
    // The share moves with the range even when the value does not, so the follower is told here.
    // If the new range then moves the value, SetValue tells it again and listeners hear too.
    ShareChanged();
    SetValue(value_);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    ShareChanged();
    SetValue(value_);
}
void Slider::SetValue(float v) {
    const float c = Clamp(v);
    // Stopping on an equal value also ends the recursion when a listener sets the same value
    // again.
    if (c == value_) return;
    value_ = c;
    ShareChanged();
    onValueChanged.Invoke(value_);
}
void Slider::SetValueWithoutNotify(float v) {
    const float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    ShareChanged();
}
// An empty range answers 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::FromPointer(Vector2 screen) {
    if (!interactable || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!Rect().WorldToLocal(screen, local)) return;
    const Vector2 size = Rect().Size();
    if (size.x <= 0.0f) return;
    const float left = -Rect().pivot.x * size.x;
    // With range 10 to 20, width 200 and pivot 0.5, left is -100; a local x of 50 gives the share
    // 0.75 and the value 17.5. A drag past either edge holds at that end.
    SetValue(min_ + (max_ - min_) * Clamp01((local.x - left) / size.x));
}
void Slider::OnPointerDown(const PointerEventData& data) { FromPointer(data.position); }
void Slider::OnDrag(const PointerEventData& data) { FromPointer(data.position); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}
void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable || !IsActiveAndEnabled()) return;
    // Keeps the toggle alive while its listeners run, as in Button::Click.
    auto keep = shared_from_this();
    SetIsOn(!isOn_);
}

// A negative count empties the line; a smaller count drops points from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
void LineRenderer::SetPosition(int index, Vector2 position) {
    if (index < 0 || static_cast<std::size_t>(index) >= positions.size()) {
        Log::Error("LineRenderer position index " + std::to_string(index) + " is out of range");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
    // Undoes the Sleep that Update calls once the effect has stopped.
    Wake();
}
void ParticleEffect::Stop() { playing_ = false; }
void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}
void ParticleEffect::Update() {
    // A stopped effect has nothing to count until it plays again.
    if (!playing_) {
        Sleep();
        return;
    }
    time_ += Time::DeltaTime();
    // A negative duration never ends by itself, and a duration of 0 ends at the first update.
    if (!loop && duration >= 0.0f && time_ >= duration) playing_ = false;
}

// ---------------------------------------------------------------- Draw order

namespace {
// One run of the draw order: a canvas's graphics, or one line renderer or particle effect.
struct Batch {
    // Walk fills lines and effects by brace lists, so the order of these fields matters.
    int sortingOrder = 0;
    Canvas* canvas = nullptr;
    std::vector<std::pair<Graphic*, Canvas*>> graphics; // each with its nearest canvas
    LineRenderer* line = nullptr;
    ParticleEffect* particles = nullptr;
};

// `nearest` is the nearest enabled canvas above the object (Canvas::Of of its parent), carried down
// so a graphic's canvas is not looked for again up the tree.
void Walk(SceneObject& o, int current, Canvas* nearest, std::vector<Batch>& batches) {
    // An inactive object hides its whole subtree.
    if (!o.ActiveInHierarchy()) return;
    Canvas* own = o.GetBehaviour<Canvas>();
    if (own && !own->Enabled()) own = nullptr;
    for (const auto& beh : o.Behaviours())
        if (auto* c = dynamic_cast<Canvas*>(beh.get()); c && !c->IsDestroyed() && c->Enabled()) {
            nearest = c;
            break;
        }
    // A nested canvas that does not override opens no batch: its graphics join the batch already
    // open, though each is still paired with its nearest canvas.
    if (own && (current < 0 || own->IsRootCanvas() || own->overrideSorting)) {
        Batch b;
        b.sortingOrder = own->EffectiveSortingOrder();
        b.canvas = own;
        batches.push_back(std::move(b));
        // An index, not a pointer, because later push_back calls may move the batches.
        current = static_cast<int>(batches.size()) - 1;
    }
    for (const auto& beh : o.Behaviours()) {
        if (!beh->IsActiveAndEnabled()) continue;
        if (Graphic* g = beh->AsGraphic()) {
            if (current >= 0) batches[static_cast<std::size_t>(current)].graphics.emplace_back(g, nearest);
        } else if (auto* line = dynamic_cast<LineRenderer*>(beh.get())) {
            // A line gets its own batch and leaves current alone. With image A, a line and image B
            // in turn under one canvas, all of order 0, the result is A, B, line.
            if (line->PositionCount() >= 2) batches.push_back({line->sortingOrder, nullptr, {}, line, nullptr});
        } else if (auto* fx = dynamic_cast<ParticleEffect*>(beh.get())) {
            if (fx->IsPlaying()) batches.push_back({fx->sortingOrder, nullptr, {}, nullptr, fx});
        }
    }
    // Nothing here changes the tree: the children are read in place, with no list made per object.
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), current, nearest, batches);
}
} // namespace

std::vector<DrawItem> CollectDrawOrder() {
    std::vector<Batch> batches;
    std::vector<SceneObject*> roots = SceneObject::Roots();
    // Persistent roots are walked last, so at an equal sorting order they are drawn on top.
    std::stable_partition(roots.begin(), roots.end(), [](SceneObject* r) { return !r->IsPersistent(); });
    for (SceneObject* r : roots) Walk(*r, -1, nullptr, batches);
    // The sort must be stable: batches of equal order keep the order of the walk.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> out;
    for (const auto& b : batches) {
        if (b.line || b.particles) {
            DrawItem item;
            item.sortingOrder = b.sortingOrder;
            item.line = b.line;
            item.particles = b.particles;
            out.push_back(item);
            continue;
        }
        for (const auto& [g, canvas] : b.graphics) out.push_back({g, canvas, b.sortingOrder});
    }
    return out;
}

} // namespace Platform
