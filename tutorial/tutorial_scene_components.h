#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "tutorial/scripted_battle/tutorial_battle_controllers.h"
#include "battle/tutorial_storage_component.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/tutorial_arrow.h"
#include "tutorial/widgets/tutorial_ui_fade.h"
#include "registry/component_ids.h"

namespace Brevane {

// Scene objects of the tutorial, bound to entities by the battle scene; clones never carry them.
// Each holds one widget or controller (named below), added with the tutorial's scene objects.

// Holds the pointing arrow (TutorialArrow).
struct TutorialArrowComponent : Platform::BehaviourOf<TutorialArrowComponent>, OstrumEcs::SceneComponent<TutorialArrowComponent> {
    static constexpr int16_t TYPE_ID = 517;
    Platform::Ref<Brevane::UI::TutorialArrow> TutorialArrow;
};
BOOST_DESCRIBE_STRUCT(TutorialArrowComponent, (), ())

// Holds the pointing finger (FingerHelper).
struct FingerHelpComponent : Platform::BehaviourOf<FingerHelpComponent>, OstrumEcs::SceneComponent<FingerHelpComponent> {
    static constexpr int16_t TYPE_ID = 518;
    Platform::Ref<Brevane::UI::FingerHelper> FingerHelper;
};
BOOST_DESCRIBE_STRUCT(FingerHelpComponent, (), ())

// Holds the spotlight fade (TutorialUIFade).
struct TutorialUIFadeComponent : Platform::BehaviourOf<TutorialUIFadeComponent>, OstrumEcs::SceneComponent<TutorialUIFadeComponent> {
    static constexpr int16_t TYPE_ID = 519;
    Platform::Ref<Brevane::UI::TutorialUIFade> TutorialUIFade;
};
BOOST_DESCRIBE_STRUCT(TutorialUIFadeComponent, (), ())

// Holds the tutorial battle loss screen (TutorialBattleLoseUIController), a behaviour of its object.
struct TutorialBattleLoseUIControllerComponent : Platform::BehaviourOf<TutorialBattleLoseUIControllerComponent>,
                                                 OstrumEcs::SceneComponent<TutorialBattleLoseUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 469;
    Platform::Ref<UI::TutorialBattleLoseUIController> TutorialBattleLoseUIController;
};
BOOST_DESCRIBE_STRUCT(TutorialBattleLoseUIControllerComponent, (), ())

// Holds the tutorial battle win screen (TutorialBattleWinUIController), a behaviour of its object.
struct TutorialBattleWinUIControllerComponent : Platform::BehaviourOf<TutorialBattleWinUIControllerComponent>,
                                                OstrumEcs::SceneComponent<TutorialBattleWinUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 470;
    Platform::Ref<UI::TutorialBattleWinUIController> TutorialBattleWinUIController;
};
BOOST_DESCRIBE_STRUCT(TutorialBattleWinUIControllerComponent, (), ())

// Holds the first scripted battle's controller (PriestFirstTutorialController).
struct PriestFirstTutorialControllerComponent : Platform::BehaviourOf<PriestFirstTutorialControllerComponent>, OstrumEcs::SceneComponent<PriestFirstTutorialControllerComponent> {
    static constexpr int16_t TYPE_ID = 525;
    Platform::Ref<Brevane::Tutorial::PriestFirstTutorialController> PriestFirstTutorialController;
};
BOOST_DESCRIBE_STRUCT(PriestFirstTutorialControllerComponent, (), ())

// Holds the fourth scripted battle's controller (PriestFourthTutorialController).
struct PriestFourthTutorialControllerComponent : Platform::BehaviourOf<PriestFourthTutorialControllerComponent>, OstrumEcs::SceneComponent<PriestFourthTutorialControllerComponent> {
    static constexpr int16_t TYPE_ID = 526;
    Platform::Ref<Brevane::Tutorial::PriestFourthTutorialController> PriestFourthTutorialController;
};
BOOST_DESCRIBE_STRUCT(PriestFourthTutorialControllerComponent, (), ())

// Holds the second scripted battle's controller (PriestSecondTutorialController).
struct PriestSecondTutorialControllerComponent : Platform::BehaviourOf<PriestSecondTutorialControllerComponent>, OstrumEcs::SceneComponent<PriestSecondTutorialControllerComponent> {
    static constexpr int16_t TYPE_ID = 527;
    Platform::Ref<Brevane::Tutorial::PriestSecondTutorialController> PriestSecondTutorialController;
};
BOOST_DESCRIBE_STRUCT(PriestSecondTutorialControllerComponent, (), ())

// Holds the third scripted battle's controller (PriestThirdTutorialController).
struct PriestThirdTutorialControllerComponent : Platform::BehaviourOf<PriestThirdTutorialControllerComponent>, OstrumEcs::SceneComponent<PriestThirdTutorialControllerComponent> {
    static constexpr int16_t TYPE_ID = 528;
    Platform::Ref<Brevane::Tutorial::PriestThirdTutorialController> PriestThirdTutorialController;
};
BOOST_DESCRIBE_STRUCT(PriestThirdTutorialControllerComponent, (), ())

} // namespace Brevane
