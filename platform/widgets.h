#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Platform {

// A picture by id, with the pixel size that "native size" restores. A sprite may carry an alpha
// function so hit-testing can skip its transparent pixels.
struct Sprite {
    std::string id;
    Vector2 size{0, 0};
    float pixelsPerUnit = 100.0f;
    // Opacity at a point of the picture, u and v from 0 to 1 (bottom-left origin); none: opaque.
    std::function<float(Vector2 uv)> alpha;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A user-interface root or sub-root. Graphics belong to their nearest canvas; a nested canvas with
// override sorting is drawn by its own sorting order, otherwise in its parent's order.
class Canvas : public BehaviourOf<Canvas> {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;

    bool IsRootCanvas() const;
    // The scale used for a root canvas: a canvas scaler on the same object decides when present.
    float EffectiveScaleFactor() const;
    // The sorting order the canvas is drawn with (inherited unless overriding or a root).
    int EffectiveSortingOrder() const;
    bool ProvidesScreenSpace(float& scale) const override;
    // The nearest enabled canvas at or above the object, or none.
    static Canvas* Of(const SceneObject& object);
};

// Fits a root canvas to the screen: the scale follows width (match 0) or height (match 1) or a blend.
// Final: its canvas finds it by its exact type, without a cast over the object's behaviours.
class CanvasScaler final : public BehaviourOf<CanvasScaler> {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;
    float ScaleFactor() const;

private:
    // Every layout size under the canvas asks for the scale: it is worked out again only when the
    // screen or the settings change.
    struct Cached {
        Vector2 screen{-1, -1};
        Vector2 reference{-1, -1};
        float match = -1.0f;
        float scale = 1.0f;
    };
    mutable Cached cached_;
};

// Lets the canvas on the same object take pointer hits. Added and removed at run time.
class GraphicRaycaster : public BehaviourOf<GraphicRaycaster> {};

// Base of everything drawn in a canvas.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Whether a screen point hits this graphic (inside its rectangle, past the alpha test).
    virtual bool HitTest(Vector2 screenPoint) const;
    Graphic* AsGraphic() override { return this; }
};

class Image : public BehaviourOf<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    // How a filled image is cut: along x, along y, or round its centre.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the
    // middle of the 0 bottom, 1 right, 2 top or 3 left edge, sweeping clockwise or not.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.0f;
    // Pixels with an opacity below this do not take the pointer (0: every pixel does).
    float alphaHitTestMinimumThreshold = 0.0f;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float value) { fillAmount_ = Clamp01(value); }
    std::string SpriteId() const { return sprite ? sprite->id : std::string(); }
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    bool HitTest(Vector2 screenPoint) const override;

private:
    float fillAmount_ = 1.0f;
};

// A text view. Rich-text tags (<color=...>, </color>, <b>, </b>, <sprite name=...>) stay in the text
// as given; a sprite tag counts as one character.
class Text : public BehaviourOf<Text, Graphic> {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    float fontSize = 36.0f;
    Alignment alignment = Alignment::TopLeft;
    // Long lines break between words to fit the rectangle's width.
    bool wordWrapping = true;
    // How many characters are shown; negative shows all.
    int maxVisibleCharacters = -1;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Characters of the text without its tags (code points; a sprite is one).
    int CharacterCount() const;
    int VisibleCharacterCount() const;
    // The text without its tags (a sprite tag is dropped).
    std::string PlainText() const;

    static int CountCharacters(std::string_view richText);
    static std::string StripTags(std::string_view richText);

private:
    std::string text_;
};

class Button : public BehaviourOf<Button>, public IPointerClickHandler {
public:
    bool interactable = true;
    Signal<> onClick;
    void OnPointerClick(const PointerEventData&) override;
    // Clicks as a pointer would (tests and keyboard navigation).
    void Click();
};

class Slider : public BehaviourOf<Slider>, public IPointerDownHandler, public IDragHandler {
public:
    bool interactable = true;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float Value() const { return value_; }
    // Clamped to the range (rounded when whole numbers); listeners hear only real changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    // Called after every change of what NormalizedValue answers (the value, notified or not, or the
    // range), so a view of the share can rest until it moves. One follower: a later call replaces
    // it; a copy of the slider starts without one.
    void FollowShare(std::function<void()> follower) { *shareFollower_ = std::move(follower); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clamp(float v) const;
    void FromPointer(Vector2 screen);
    void ShareChanged() const {
        if (*shareFollower_) (*shareFollower_)();
    }
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    RuntimeState<std::function<void()>> shareFollower_;
};

class Toggle : public BehaviourOf<Toggle>, public IPointerClickHandler {
public:
    bool interactable = true;
    Signal<bool> onValueChanged;
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void OnPointerClick(const PointerEventData&) override;

private:
    bool isOn_ = false;
};

class LineRenderer : public BehaviourOf<LineRenderer> {
public:
    std::vector<Vector2> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    int sortingOrder = 0;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector2 position);
};

// A particle system reduced to what the game drives: play, stop, and its own end for one-shot
// effects (game time).
class ParticleEffect : public BehaviourOf<ParticleEffect> {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    int sortingOrder = 0;
    // Each spark's picture, tinted by the colour; without one a spark is a plain square.
    SpritePtr sprite;
    Color color{1.0f, 236.0f / 255.0f, 170.0f / 255.0f, 1.0f};

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }
    float PlayTime() const { return time_; }

    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    int playCount_ = 0;
    float time_ = 0.0f;
};

// Draw order of a frame, bottom first, as a renderer walks it: every drawable graphic of a canvas,
// every line renderer and every playing particle effect, ordered by sorting order (canvases,
// lines and effects of one sorting order in scene order). Exactly one of the pointers is set.
struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    LineRenderer* line = nullptr;
    ParticleEffect* particles = nullptr;
};
std::vector<DrawItem> CollectDrawOrder();

} // namespace Platform
