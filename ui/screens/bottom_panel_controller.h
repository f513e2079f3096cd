#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/utils/serializable_tuple.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/screen_types.h"
#include "ui/text/string_id_image.h"

namespace Brevane::UI {

// One tab of the bottom panel: a tap on its button raises OnClick with the tab.
class BottomPanelElement : public Platform::BehaviourOf<BottomPanelElement>,
                           public Pellwick::ISelectableItem<BottomPanelElement> {
public:
    static constexpr const char* SELECT = "Select";
    static constexpr const char* INSTANT_SELECT = "InstantSelect";

    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::SceneObject> labelNew;
    Platform::Ref<Platform::SceneObject> locked;
    Platform::Ref<Platform::SceneObject> unlocked;
    Platform::Ref<Platform::Animator> animator;

    void Start() override;
    void SetSelection(bool isSelected) override;
    // The selected look at once, without the animation.
    void InstantSelect();
    void SetLockState(bool isLocked);

private:
    Platform::Signal<>::Token clickToken_ = 0;
};

// The tabs by the kind of screen each asks for; a tap selects the tapped tab.
class BottomPanelSelector
    : public Platform::BehaviourOf<BottomPanelSelector,
                                   Pellwick::AbstractSingleTargetSelector<ScreenTypes, BottomPanelElement>> {
public:
    using ScreenTypeBottomPanelElementTuple = Pellwick::SerializableTuple<ScreenTypes, Platform::Ref<BottomPanelElement>>;
    // Tabs placed in the scene; only the active ones are registered.
    std::vector<ScreenTypeBottomPanelElementTuple> initialItems;

    void Init() override;
};

// The tab bar of the menu screens: a changed tab asks for its screen; a screen asked for
// elsewhere selects its tab without asking again.
class BottomPanelController : public Platform::BehaviourOf<BottomPanelController> {
public:
    Platform::Ref<BottomPanelSelector> screensSelector;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<BottomPanelElement> initialElement;
    Platform::Ref<Brevane::StringIdImage> equipmentImage;
    // The panel was hidden and no tab is selected: the next selection jumps to its look.
    bool isDeselected = true;

    void Start() override;
    void Show();
    void Hide();
    void UnlockButton(ScreenTypes screenType);
    void SetEquipmentIcon(const std::string& spriteId);
    void SelectWithoutEvent(ScreenTypes screenType);
    void SendScreenEvent(BottomPanelElement* element);

private:
    void Subscribe();
    void Unsubscribe();
    Platform::Signal<BottomPanelElement*>::Token selectToken_ = 0;
};

} // namespace Brevane::UI
