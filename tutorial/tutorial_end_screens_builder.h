#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "tutorial/widgets/hint_widgets_builder.h"
#include "ui/screens/battle_win_screen_builder.h"

namespace Brevane {

namespace UI {
class TutorialBattleWinUIController;
class TutorialBattleLoseUIController;
} // namespace UI

// The two screens that close a tutorial battle. Places and sizes in canvas units from the screen's
// centre, pictures as sprite catalogue ids; each screen's hide clip folds its content up and says
// "Hide" at its end.
struct TutorialEndScreensLayout {
    Platform::Vector2 screenSize{1080, 1920};
    std::string backdropSprite = "battle-win-backdrop";
    Platform::Vector2 titlePosition{0, 700};
    float titleFontSize = 72.0f;
    float hideSeconds = 0.25f;
    Platform::Vector2 buttonSize{420, 130};
    float buttonFontSize = 44.0f;

    // The win screen: its title, the reward lists under their titles, the loader until the reward
    // comes, the next button.
    std::string winTitleKey = "tutorial-win.title";
    Platform::Vector2 oneOffTitlePosition{0, 360};
    Platform::Vector2 oneOffListPosition{0, 220};
    std::string oneOffTitleKey = "tutorial-win.one-off-rewards";
    Platform::Vector2 repeatTitlePosition{0, 60};
    Platform::Vector2 repeatListPosition{0, -100};
    std::string repeatTitleKey = "tutorial-win.rewards";
    float listTitleFontSize = 40.0f;
    // The campaign win screen's cards, drawn larger.
    RewardCardLayout card{{170, 170}, 28.0f};
    float cardSpacing = 20.0f;
    std::string loaderSprite = "mini-loader";
    Platform::Vector2 loaderPosition{0, -100};
    Platform::Vector2 loaderSize{80, 80};
    Platform::Vector2 nextPosition{0, -600};
    std::string nextSprite = "battle-win-next-button";
    std::string nextKey = "tutorial-win.next";

    // The loss screen: its title, a line of comfort, try again and help; the hint panel over it.
    std::string loseTitleKey = "tutorial-lose.title";
    std::string loseTextKey = "tutorial-lose.text";
    Platform::Vector2 loseTextPosition{0, 300};
    Platform::Vector2 loseTextSize{900, 300};
    float loseTextFontSize = 44.0f;
    Platform::Vector2 tryAgainPosition{0, -400};
    std::string tryAgainSprite = "battle-win-next-button";
    std::string tryAgainKey = "tutorial-lose.try-again";
    Platform::Vector2 helpPosition{0, -580};
    std::string helpSprite = "button-secondary";
    std::string helpKey = "tutorial-lose.help";
    // The help button's panel: the lessons' hint panel with the lose screen's own text.
    UI::HintWidgetsLayout hintPanel;
    std::string hintKey = "tutorial-lose.hint";
    std::string hintCloseKey = "tutorial-lose.hint-close";
};

struct TutorialWinObjects {
    Platform::SceneObject* root = nullptr;
    UI::TutorialBattleWinUIController* controller = nullptr;
    // The TUTORIAL_WIN screen.
    OstrumEcs::EntityPtr entity;
};

struct TutorialLoseObjects {
    Platform::SceneObject* root = nullptr;
    UI::TutorialBattleLoseUIController* controller = nullptr;
    // The TUTORIAL_LOSE screen.
    OstrumEcs::EntityPtr entity;
};

// Each screen under the parent, hidden, with its screen entity (a full screen). The ECS registry
// must be filled.
TutorialWinObjects BuildTutorialWinScreen(Platform::SceneObject* parent, const TutorialEndScreensLayout& layout);
TutorialLoseObjects BuildTutorialLoseScreen(Platform::SceneObject* parent, const TutorialEndScreensLayout& layout);

} // namespace Brevane
