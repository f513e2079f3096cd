#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "battle/damage_data.h"
#include "ecs/engine/enlargable_pool.h"
#include "ecs/engine/scriptable_map.h"
#include "ecs/ordered_map.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane {

// The view of one flying number. Its launch animation calls End when it finishes.
class FlyingText : public Platform::Behaviour {
public:
    static constexpr const char* LAUNCH = "Launch";

    Platform::Ref<Platform::Text> textMesh;
    float defaultFontSize = 44.0f;
    // Placed and scaled at launch; scaled to zero to hide the number.
    Platform::Ref<Platform::SceneObject> scalable;
    Platform::Ref<Platform::Animator> animator;
    Platform::Signal<> OnEnd;

    float DefaultFontSize() const { return defaultFontSize; }
    virtual void Launch(Platform::Vector2 position, const std::string& text, std::optional<Platform::Color> color,
                        float fontSize, float scale);
    // Hides the number whatever the flag.
    void SetVisible(bool isVisible);
    void End() { OnEnd.Invoke(); }
    void OnAnimationEvent(std::string_view name) override;
    // Scales the placed part (zero hides it).
    void SetScale(float scale);
};

class FlyingAnimatedText : public Platform::BehaviourOf<FlyingAnimatedText, FlyingText> {};

class FlyingRigidbodyText : public Platform::BehaviourOf<FlyingRigidbodyText, FlyingText> {
public:
    Platform::Ref<Platform::SceneObject> rigidbody;
    void SetForce() {}
};

// Colours by damage type, filled in the scene.
class DamageTypeColorMap : public ScriptableObjects::ListScriptableMap<DamageType, Platform::Color> {};

// Formats a number and launches a pooled number view inside its container.
class FlyingTextController : public Platform::Behaviour {
public:
    Platform::Ref<FlyingAnimatedText> flyingText; // the view template
    Platform::Color healColor{0.36f, 0.92f, 0.42f, 1.0f};
    DamageTypeColorMap damageTypeColorMap;
    Platform::Ref<Platform::SceneObject> container;

    void LaunchNumber(Platform::Vector2 position, float value, float scale, bool isCrit);
    void SetContainer(Platform::SceneObject* newContainer) { container = newContainer; }
    // Views made so far (pool).
    std::size_t PoolSize() const;

protected:
    void InitPool();

private:
    using Item = Platform::Ref<FlyingAnimatedText>;
    Platform::RuntimeState<std::string> textBuilder_;
    Platform::RuntimeState<Utils::EnlargablePool<Item>> pool_;
    Platform::RuntimeState<std::size_t> made_;
    bool isInited_ = false;
};

// Collects the health changes of every unit frame's spawn place and launches one number per place
// and source key each frame.
class UnitsFlyingTextController : public Platform::BehaviourOf<UnitsFlyingTextController, FlyingTextController> {
public:
    using Sums = OstrumEcs::OrderedMap<int32_t, float>;
    // When set, the next flush is skipped (its sums go out with the next frame's).
    bool skip = false;
    Platform::Ref<Platform::SceneObject> position;

    void Add(const Platform::Ref<Platform::SceneObject>& spawnPlace, int32_t flyingId, float delta);
    const OstrumEcs::OrderedMap<Platform::Ref<Platform::SceneObject>, Sums>& DelayedDamage() const {
        return *delayedDamage_;
    }
    Platform::Vector2 Position() const;

    void Start() override;
    void Update() override;

private:
    Platform::RuntimeState<OstrumEcs::OrderedMap<Platform::Ref<Platform::SceneObject>, Sums>> delayedDamage_;
};

// The boss panel's numbers, rising over the current end of the health bar's fill.
class BossFlyingTextController : public Platform::BehaviourOf<BossFlyingTextController, FlyingTextController> {
public:
    Platform::Ref<Platform::SceneObject> position;
    Platform::Ref<Platform::SceneObject> health;
    Platform::Ref<Platform::SceneObject> canvas;
    Platform::Ref<Platform::Image> healthBar;
    float minToScreenBorder = 60.0f;

    // Adds to the sum of the key and moves the anchor to the bar's fill.
    void Add(int32_t flyingId, float delta);
    const OstrumEcs::OrderedMap<int32_t, float>& DelayedDamage() const { return *delayedDamage_; }
    Platform::Vector2 Position() const;
    void MoveAnchor();

    void Start() override;
    void Update() override;

private:
    float healthBarStart_ = 0.0f;
    Platform::RuntimeState<OstrumEcs::OrderedMap<int32_t, float>> delayedDamage_;
};

} // namespace Brevane
