#pragma once
#include <cstdint>
#include <memory>

#include "ecs/entity.h"

namespace Brevane {

struct HealthUIComponent;

// What the battle's rules ask of the battle's views by name: the pause dialog closed at the end,
// the HUD cleared at the unload, a hex shown empty when its unit leaves, a totem's life drawn on its
// health bars, the loading bar. The rules call these and never name a view; the views answer them
// (ui/battle/battle_view_answers.h), wired in when the registry fills its tables. A request nobody
// answers does nothing and finds nothing, as in a battle without views.
class BattleViewRequests {
public:
    // One answer per request; one left unset leaves its request unanswered.
    struct Answers {
        bool (*HidePauseDialog)() = nullptr;
        void (*ResetBattleViews)() = nullptr;
        bool (*ShowHexEmpty)(const OstrumEcs::EntityPtr& unit) = nullptr;
        std::shared_ptr<HealthUIComponent> (*FindHealthViews)(const OstrumEcs::EntityPtr& owner) = nullptr;
        void (*ShowOnHealthViews)(const HealthUIComponent& views, float maxValue, float currentValue) = nullptr;
        bool (*ShowLoading)() = nullptr;
        void (*SetLoadingTarget)(int32_t percent) = nullptr;
        void (*HideLoading)() = nullptr;
    };

    // Hides the battle's pause dialog, which withdraws its pause. False when the battle scene has
    // no pause dialog.
    static bool HidePauseDialog() { return answers_.HidePauseDialog && answers_.HidePauseDialog(); }
    // Resets the skill bar's buttons and clears the battlefield's frames.
    static void ResetBattleViews() {
        if (answers_.ResetBattleViews) answers_.ResetBattleViews();
    }
    // Shows the first hex view among the members of the unit's user-interface group as empty.
    // False when no member holds a hex view.
    static bool ShowHexEmpty(const OstrumEcs::EntityPtr& unit) {
        return answers_.ShowHexEmpty && answers_.ShowHexEmpty(unit);
    }
    // The health views of the first member of the owner's user-interface group that has any; none
    // without an owner or a view.
    static std::shared_ptr<HealthUIComponent> FindHealthViews(const OstrumEcs::EntityPtr& owner) {
        return answers_.FindHealthViews ? answers_.FindHealthViews(owner) : nullptr;
    }
    // Draws the value on every one of the views, with no potential heal and no shield.
    static void ShowOnHealthViews(const HealthUIComponent& views, float maxValue, float currentValue) {
        if (answers_.ShowOnHealthViews) answers_.ShowOnHealthViews(views, maxValue, currentValue);
    }
    // Empties the loading bar and shows it. False when there is no loading screen.
    static bool ShowLoading() { return answers_.ShowLoading && answers_.ShowLoading(); }
    // The percentage the loading bar fills towards.
    static void SetLoadingTarget(int32_t percent) {
        if (answers_.SetLoadingTarget) answers_.SetLoadingTarget(percent);
    }
    static void HideLoading() {
        if (answers_.HideLoading) answers_.HideLoading();
    }

    // The views give their answers once, at start-up.
    static void Answer(const Answers& answers) { answers_ = answers; }

private:
    static Answers answers_;
};

inline BattleViewRequests::Answers BattleViewRequests::answers_{};

} // namespace Brevane
