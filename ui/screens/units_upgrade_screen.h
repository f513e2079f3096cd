#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/unit_class.h"
#include "ecs/engine/abstract_container.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/text_state.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// What one class bonus shows: its picture, its text, whether it is a skill of its own and how long
// that skill waits between uses.
struct ClassBonusUIData {
    std::string SpriteId;
    MultiLanguage::TextStateData DescriptionData;
    bool IsActive = false;
    std::optional<float> Cooldown;
};

// What one class card shows.
struct UnitClassUIData {
    Brevane::UnitClass UnitClass = Brevane::UnitClass::None;
    float HealthMultiplier = 0.0f;
    int32_t Armor = 0; // percent
    float Damage = 0.0f;
    std::string TitleKey;
    MultiLanguage::TextStateData DescriptionData;
    std::optional<ClassBonusUIData> FirstBonusData;
    std::optional<ClassBonusUIData> SecondBonusData;
};

// One class bonus: picture, text, the cooldown when it has one and the mark of an active bonus.
class ClassBonusUI : public Platform::BehaviourOf<ClassBonusUI> {
public:
    static constexpr const char* CD_FORMAT = "format.seconds";
    Platform::Ref<Platform::Image> skillImage;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> skillsImages;
    Platform::Ref<MultiLanguage::TextState> description;
    Platform::Ref<MultiLanguage::TextState> cdText;
    Platform::Ref<Platform::SceneObject> activatable; // may be unset

    void Set(const ClassBonusUIData& data);
};

// A class card: the class's picture, health multiplier, armor, damage, title, description and up to
// two bonuses; a press raises OnClick with the card.
class UnitClassUI : public Platform::BehaviourOf<UnitClassUI>, public Pellwick::ISelectableItem<UnitClassUI> {
public:
    static constexpr const char* HP_FORMAT = "x{0}";
    static constexpr const char* ARMOR_FORMAT = "{0}%";
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Image> classImage;
    std::shared_ptr<const ScriptableObjects::ClassImageMap> classImages;
    Platform::Ref<Platform::Text> healthStat;
    Platform::Ref<Platform::Text> armorStat;
    Platform::Ref<Platform::Text> damageStat;
    Platform::Ref<MultiLanguage::TextState> title;
    Platform::Ref<MultiLanguage::TextState> description;
    Platform::Ref<ClassBonusUI> firstBonus;
    Platform::Ref<ClassBonusUI> secondBonus;
    Platform::Ref<Platform::SceneObject> noBonus;

    void Start() override;
    void Set(const UnitClassUIData& data);
    void SetSelection(bool) override {}

    // The default number form of the health multiplier: as short as it reads back ("1.5", "2").
    static std::string FormatMultiplier(float value);

private:
    static void SetBonus(ClassBonusUI* widget, const std::optional<ClassBonusUIData>& data);
    Platform::RuntimeState<bool> wired_;
};

// The cards of the classes a unit can become, keyed by class.
class UnitClassSelector
    : public Platform::BehaviourOf<UnitClassSelector,
                                   Pellwick::AbstractSingleTargetSelector<Brevane::UnitClass, UnitClassUI>> {
public:
    // The cards stand in a row, centred, this far apart (0: where the template stands).
    float spacing = 0.0f;
    void AddItems(const std::vector<UnitClassUIData>& items);
    void AddItem(const UnitClassUIData& data);
};

// The class up for promotion above the classes it can become; a tapped card asks for the promotion.
class UnitsUpgradeScreen : public Platform::BehaviourOf<UnitsUpgradeScreen> {
public:
    Platform::Ref<UnitClassUI> currentUnitClassUI;
    Platform::Ref<UnitClassSelector> classSelector;
    Platform::Ref<Platform::SceneObject> objectToToggle;

    void Start() override;
    void SelectClass(UnitClassUI* card);
    void Set(const UnitClassUIData& current, const std::vector<UnitClassUIData>& upgrades);
    void Show();
    void Hide();

private:
    void Wire();
    Platform::RuntimeState<bool> wired_;
};

} // namespace Brevane::UI
