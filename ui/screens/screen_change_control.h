#pragma once
#include <string>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/screen_types.h"

namespace Brevane {

// A control on the main menu that asks for one screen: a press sends the change for its kind. It
// stands only while the menu is the active screen, so it never stands over a battle.
class ScreenChangeControl : public Platform::BehaviourOf<ScreenChangeControl> {
public:
    ScreenTypes screenType = ScreenTypes::MAIN_MENU;
    OstrumEcs::EntityPtr menuScreen;
    Platform::Ref<Platform::Button> button;

    void Start() override;
    void Update() override;
    void Change() const;

private:
    bool wired_ = false;
};

struct ScreenChangeControlLayout {
    ScreenTypes screenType = ScreenTypes::DISINTEGRATION;
    Platform::Vector2 position{-420, -620};
    Platform::Vector2 size{120, 120};
    std::string sprite = "disintegration-control";
};

// The control under the parent (a menu canvas); the caller hands it the main menu's entity.
ScreenChangeControl* BuildScreenChangeControl(Platform::SceneObject* parent, const ScreenChangeControlLayout& layout);

} // namespace Brevane
