#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "skills/skill_events.h"

namespace Brevane::UI {
class DialogController;
}

namespace Brevane::Tutorial {

// A scripted battle's own content, as data over the shared frame: the stage machine's tables, the
// phrases, the circle restrictions and the per-stage actions. A battle fills its script once; every
// table is keyed on the stage the handlers act on, and a stage a table lacks does nothing there.
template <class Battle>
struct TutorialBattleScript {
    using Stages = typename Battle::Stages;
    using Controller = typename Battle::Controller;

    // A follow-up stage: sent at once without a delay, else asked for with the delayed change.
    struct Step {
        Stages from;
        Stages to;
        std::optional<float> delay;
        bool isRealTimeDelay = false;
    };
    // A phrase played with the skip block on entering a stage.
    struct Phrase {
        Stages stage;
        Platform::Ref<UI::DialogController> TutorialBattleController::*dialog;
        std::string Controller::*text;
        // Seconds of real time after the stage's start, for a battle whose dialog plays its
        // phrases after a delay; none: at once.
        std::optional<float> delay = std::nullopt;
    };
    // What a tap that ends the stage's phrase hides besides the tap indicator.
    struct PhraseEnd {
        Stages stage;
        bool hidePlayerDialog = false;
        bool hideBossDialog = false;
    };
    // The circle segments closed in a stage (every other restriction is lifted first).
    struct Restriction {
        Stages stage;
        std::vector<int32_t> closedSegments;
    };
    using Action = std::function<void(Controller&)>;
    struct StageAction {
        Stages stage;
        Action action;
    };

    std::vector<Step> automatic;        // SwitchStageAutomatically
    std::vector<Step> onTap;            // SwitchStageByTap
    std::vector<Phrase> phrases;        // StartGreetingsDialog
    std::vector<PhraseEnd> phraseEnds;  // EndPhraseByTap
    std::vector<Restriction> restrictions; // ChangeRestriction
    std::vector<StageAction> actions;   // ActivateCustomLogic
    std::vector<StageAction> tapActions; // CustomLogicByTap
    // ForbidSkillOnSpecificTarget: answers true to cancel the player's use; none passes every use.
    std::function<bool(const Controller&, const UseSkillEvent&)> forbids;

    template <class Row>
    static const Row* Find(const std::vector<Row>& rows, Stages stage) {
        for (const Row& row : rows)
            if (row.stage == stage) return &row;
        return nullptr;
    }
    static const Step* FindStep(const std::vector<Step>& steps, Stages stage) {
        for (const Step& step : steps)
            if (step.from == stage) return &step;
        return nullptr;
    }
};

} // namespace Brevane::Tutorial
