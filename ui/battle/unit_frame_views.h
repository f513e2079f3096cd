#pragma once
#include <memory>
#include <string>

#include "battle/unit_class.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/battle/health_ui.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

// The owner's translated name.
class NameUI : public Platform::BehaviourOf<NameUI> {
public:
    Platform::Ref<MultiLanguage::TextState> nameText;
    void SetName(const std::string& nameKey);
};

// The owner's picture by its sprite id.
class SpriteUI : public Platform::BehaviourOf<SpriteUI> {
public:
    Platform::Ref<StringIdImage> image;
    void SetSprite(const std::string& spriteId);
};

// The class badge of a frame; it turns to its dead look when the owner dies.
class UnitClassUI : public Platform::BehaviourOf<UnitClassUI> {
public:
    static constexpr const char* DEAD = "Dead";
    static constexpr const char* TAP_SKILL_READY = "TapSkillReady";

    Platform::Ref<Platform::Image> classImage;
    Platform::Ref<Platform::Image> deadClassImage;
    Platform::Ref<Platform::Image> deadImage;
    Platform::SpritePtr totallyDeadSprite;
    std::shared_ptr<const ScriptableObjects::ClassImageMap> classImages;
    std::shared_ptr<const ScriptableObjects::ClassImageMap> deadClassImages;
    Platform::Ref<Platform::Animator> animator;

    void SetClass(UnitClass unitClass);
    void SetDead(bool isTotallyDead);
    void SetAlive();
};

// The boss panel's bar: the health share as the fill and "current/max" as whole numbers.
class BossHealthBarUI : public Platform::BehaviourOf<BossHealthBarUI, HealthUI> {
public:
    Platform::Ref<Platform::Image> healthBar;
    Platform::Ref<Platform::Text> healthText;
    void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) override;
};

// The boss panel's picture: a copy of the template filed under the boss's sprite id.
class BossImageUI : public Platform::BehaviourOf<BossImageUI> {
public:
    Platform::Ref<Platform::SceneObject> position;
    std::shared_ptr<const ScriptableObjects::StringSceneObjectMap> bossImages;

    void SetSprite(const std::string& bossImageId);
    void Clear();
    Platform::SceneObject* CurrentImage() const { return currentImage_->Get(); }

private:
    Platform::RuntimeState<Platform::Ref<Platform::SceneObject>> currentImage_;
};

} // namespace Brevane
