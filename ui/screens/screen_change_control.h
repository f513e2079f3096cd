#pragma once
#include <string>

#include <optional>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/screen_types.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

// A control on the main menu that asks for one screen: a press sends the change for its kind. It
// stands only while the menu is the active screen, so it never stands over a battle.
class ScreenChangeControl : public Platform::BehaviourOf<ScreenChangeControl> {
public:
    ScreenTypes screenType = ScreenTypes::MAIN_MENU;
    OstrumEcs::EntityPtr menuScreen;
    Platform::Ref<Platform::Button> button;
    // Whether the screen has anything to show now; without it the screen always opens. A press
    // with nothing to show opens nothing and says so in the note for a while of real time.
    bool (*hasContent)() = nullptr;
    Platform::Ref<MultiLanguage::TextState> note;
    std::string emptyKey;
    float noteSeconds = 2.5f;

    void Awake() override;
    void Start() override;
    // Follows the menu's being shown, then sleeps until it changes.
    void Update() override;
    void OnDestroy() override;
    void Change();

private:
    Platform::Routine HideNoteLater(float seconds);
    bool wired_ = false;
    Platform::RuntimeState<std::optional<uint64_t>> menuWatch_;
    std::optional<Platform::RoutineHandle> noteHiding_;
};

struct ScreenChangeControlLayout {
    ScreenTypes screenType = ScreenTypes::DISINTEGRATION;
    Platform::Vector2 position{-420, -620};
    Platform::Vector2 size{120, 120};
    std::string sprite = "disintegration-control";
    // Beside the control: why a press opened nothing.
    Platform::Vector2 notePosition{320, 0};
    Platform::Vector2 noteSize{560, 70};
    float noteFontSize = 30.0f;
    std::string noteSprite = "panel";
    std::string emptyKey = "disintegration.nothing";
};

// The control under the parent (a menu canvas); the caller hands it the main menu's entity.
ScreenChangeControl* BuildScreenChangeControl(Platform::SceneObject* parent, const ScreenChangeControlLayout& layout);

} // namespace Brevane
