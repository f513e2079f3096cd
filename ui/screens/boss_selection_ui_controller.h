#pragma once
#include <optional>
#include <string>
#include <vector>

#include "items/reward_data.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "ui/rewards/drop_chance_container.h"
#include "ui/screens/boss_selection_data.h"
#include "ui/screens/boss_selection_views.h"
#include "ui/screens/campaign_level_ui.h"
#include "ui/text/animator_eventor.h"

namespace Brevane::UI {

// The boss selection screen: the offered battles' cards, the chances per level of a drop, and the
// run's progress line above them. A card is chosen by its select button or by dragging it sideways
// further than draggingLengthToSelect; the first choice of a showing is the only one.
class BossSelectionUIController : public Platform::BehaviourOf<BossSelectionUIController> {
public:
    static constexpr const char* SHOW_CHANCE = "ShowDetail";
    static constexpr const char* HIDE = "Hide";
    static constexpr const char* LEVEL_FORMAT_COLON = "format.level-colon";
    static constexpr const char* PERCENT_FORMAT = "format.percent";
    static constexpr const char* RANGE_FORMAT = "format.range";

    Platform::Ref<Platform::SceneObject> miniLoader;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<BossSelector> bossSelector;
    Platform::Ref<AnimatorEventor> animator;
    Platform::Ref<DropChanceContainer> dropChance;
    Platform::Ref<Platform::SceneObject> dropChanceRect;
    Platform::Ref<Platform::Animator> dropChanceAnimator;
    // In screen pixels of pointer travel.
    float draggingLengthToSelect = 120.0f;
    // World units (window pixels, y up): an anchor not above the threshold gets the panel above it,
    // raised by upDetailOffset.
    float showDetailDropToUpThreshold = 320.0f;
    float upDetailOffset = 64.0f;
    Platform::Ref<CampaignLevelUIContainer> progress;
    // The progress line: the cells' pitch, and the shift it reaches at the second-last position.
    int progressCellPitch = 260;
    float progressEndCorrection = -40.0f;

    void Show();
    void Fill(const BossSelectionItems& itemsData, const std::vector<std::string>& completedBossesSprites,
              int completedLevelsCount, int totalLevelsCount, const std::vector<bool>& nextLevelHasDeath);
    void FillCampaignProgress(const std::vector<std::string>& completedBossesSprites, int completedLevelsCount,
                              int totalLevelsCount, const std::vector<bool>& nextLevelHasDeath);
    void ShowDrop(BossDropUI* dropUI);
    static std::vector<DropChanceTextData>
    GetChancesTextData(const std::vector<std::pair<Range<int32_t>, float>>& levelChances);
    void HideAnimation();
    void Hide();

    void ShowInfo(BossSelectionElement* boss);
    void InvokeBossSelectedEvent(BossSelectionElement* item);
    // Begins a drag of the card at the pointer; nothing while a drag runs.
    void StartDragging(BossSelectionElement* boss);

    bool IsDragging() const { return dragRoutine_->has_value(); }
    // The line's position for a battle position of a campaign length (0 correction for 4 levels).
    float ProgressLineX(int position, int total) const;

    void Start() override;

private:
    void ShowWholeCellsOnly(CampaignLevelUIContainer& line) const;
    Platform::Routine Dragging(Platform::Ref<BossSelectionElement> card);
    Platform::Routine CloseDetail();

    float draggingStartPoint_ = 0.0f;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> dragRoutine_;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> closeDetailRoutine_;
    // Set by the first choice of a showing, cleared by the next Show: one battle per offer.
    Platform::RuntimeState<bool> isChosen_;
    Platform::RuntimeState<bool> isStarted_;
};

// Sits on a card's surface: a press there starts the card's drag on its screen.
class BossCardPress : public Platform::BehaviourOf<BossCardPress>, public Platform::IPointerDownHandler {
public:
    Platform::Ref<BossSelectionUIController> controller;
    Platform::Ref<BossSelectionElement> card;
    void OnPointerDown(const Platform::PointerEventData& data) override;
};

} // namespace Brevane::UI
