/*
 * Declares the component behind the hero screen, which keeps its scene parts as public references
 * and its working state in private fields. Start has to run before the buttons respond, and Fill
 * before a hero can be selected or bought or have a slot opened.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/item_types.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/equipment_slot_data.h"
#include "presentation/equipment_view_requests.h"
#include "ui/equipment/equipment_skills_info_container.h"
#include "ui/equipment/equipment_slot.h"
#include "ui/heroes/hero_stat_ui.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace Brevane {
// A name is enough here, since the header only holds a shared_ptr to it.
class IEquipmentApi;
}

namespace Brevane::UI {

// The hero screen: one hero's portrait, name, description, level, experience, stats, skills and
// equipment slots; arrows to page, a button to select the hero or, for a locked one, to buy it.
class EquipmentScreenController : public Platform::BehaviourOf<EquipmentScreenController> {
public:
    // Has to match the name of the trigger in the animator.
    static constexpr const char* BUY_BUTTON_TRIGGER = "BuyButton";

    // {0} takes the experience gained and {1} the amount the level needs: 30 and 120 give 30/120.
    std::string expFormat = "{0}/{1}";
    std::string goldFormat = "{0}<sprite name=hard>";
    std::string noGoldFormat = "<color=red>{0}</color><sprite name=hard>";
    std::string heroSelectedText = "equipment.hero-selected";
    std::string selectHeroText = "equipment.select-hero";

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<MultiLanguage::TextState> heroNameText;
    Platform::Ref<MultiLanguage::TextState> heroDescriptionText;
    Platform::Ref<StringIdImage> portrait;
    Platform::Ref<MultiLanguage::TextState> levelText;
    Platform::Ref<MultiLanguage::TextState> expText;
    Platform::Ref<Platform::Image> expBar;
    // Party damage, party health, health, spell power, armor, crit.
    std::vector<Platform::Ref<HeroStatUI>> statLines;
    Platform::Ref<EquipmentSlotSelector> slotSelector;
    Platform::Ref<EquipmentSkillsInfoContainer> skillsList;
    Platform::Ref<Platform::Button> leftArrow;
    Platform::Ref<Platform::Button> rightArrow;
    Platform::Ref<Platform::Button> selectButton;
    Platform::Ref<MultiLanguage::TextState> selectButtonText;
    Platform::Ref<Platform::Button> buyButton;
    Platform::Ref<MultiLanguage::TextState> buyButtonText;
    // Raised when a purchase starts and lowered by its callback.
    Platform::Ref<Platform::SceneObject> inputBlock;
    Platform::Ref<Platform::Animator> animator;

    void Show();
    void Hide();
    void Fill(const EquipmentScreenData& data);
    // A copy, empty until the first Fill.
    std::optional<EquipmentShownHero> ShownHero() const { return *shownHero_; }
    void UpdateBadge(EquipmentSlotType type, int32_t delta);
    void SetBadge(EquipmentSlotType type, int32_t value);

    void Start() override;
    void OnDestroy() override;

private:
    void OpenSlot(EquipmentSlot* slot);
    void Buy();
    void OnHeroBought();

    Platform::RuntimeState<std::optional<EquipmentShownHero>> shownHero_;
    // Stands for the tap handler now on slotSelector; Fill swaps it, since a locked hero's slots
    // react differently.
    Platform::RuntimeState<Platform::Signal<EquipmentSlot*>::Token> slotTapToken_;
    // Taken in Start and released in OnDestroy. It may be null, in which case Buy lowers the input
    // block again.
    Platform::RuntimeState<std::shared_ptr<IEquipmentApi>> equipmentApi_;
    // Set only if Start found an API; OnDestroy uses it under the same test.
    Platform::RuntimeState<Platform::Signal<const std::string&>::Token> buyToken_;
};

} // namespace Brevane::UI
