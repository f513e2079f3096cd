/*
 * Drives the boss selection screen from the moment it opens until one battle is chosen. Show
 * raises the screen with its loader and empties the cards, and Fill then swaps the loader for the
 * offered cards and the progress line, so Show has to come first. A click on a card and a drag
 * past the threshold both end in InvokeBossSelectedEvent, which sends the battle path on as an
 * event and ignores later choices until the next Show. Two frame-by-frame routines watch the
 * pointer: one lives as long as a single drag, the other from Show to Hide.
 */
#include "ui/screens/boss_selection_ui_controller.h"

#include <algorithm>
#include <cmath>

#include "ecs/ecs.h"
#include "platform/log.h"
#include "presentation/number_formatter.h"
#include "platform/layout.h"
#include "ui/screens/boss_selection_events.h"
#include "ui/screens/boss_selection_system.h"

namespace Brevane::UI {

namespace {
// An unset or vanished reference is skipped, so the callers need no null checks.
void SetActive(const Platform::Ref<Platform::SceneObject>& o, bool active) {
    if (auto* object = o.Get()) object->SetActive(active);
}
} // namespace

void BossSelectionUIController::Start() {
    // Show calls Start itself, so it can run more than once. A second pass would add the listeners
    // again, and one press on a card's information button would then send two dialog events.
    if (*isStarted_) return;
    *isStarted_ = true;
    // This handler is how the screen comes down after HideAnimation: the trigger starts the clip,
    // and the clip's event calls Hide.
    if (auto* eventor = animator.Get()) eventor->AddHandler(HIDE, [this] { Hide(); });
    if (auto* selector = bossSelector.Get()) {
        selector->InitIfNeed();
        selector->OnClick.AddListener([this](BossSelectionElement* card) { InvokeBossSelectedEvent(card); });
        selector->OnInfoClick.AddListener([this](BossSelectionElement* card) { ShowInfo(card); });
    }
}

void BossSelectionUIController::Show() {
    // The screen may show before its first frame (a restored run): its wiring comes first.
    Start();
    *isChosen_ = false;
    // The loader stays up until Fill delivers the offer.
    SetActive(miniLoader, true);
    SetActive(objectToToggle, true);
    if (auto* selector = bossSelector.Get()) {
        selector->InitIfNeed();
        selector->Clear();
    }
    // Two calls of Show without a Hide between them would otherwise leave two polling loops
    // running.
    if (*closeDetailRoutine_) StopRoutine(**closeDetailRoutine_);
    *closeDetailRoutine_ = StartRoutine(CloseDetail());
}

void BossSelectionUIController::Fill(const BossSelectionItems& itemsData,
                                     const std::vector<std::string>& completedBossesSprites, int completedLevelsCount,
                                     int totalLevelsCount, const std::vector<bool>& nextLevelHasDeath) {
    SetActive(miniLoader, false);
    if (auto* selector = bossSelector.Get()) {
        selector->SetItems(itemsData);
        // The cards exist only after SetItems. These listeners come off in the selector's Clear,
        // which Show calls, so a Show is needed before each Fill to keep them from piling up on a
        // card.
        for (const auto& [key, card] : selector->GetItems())
            if (card) card->OnDropDetailClick.AddListener([this](BossDropUI* drop) { ShowDrop(drop); });
    }
    FillCampaignProgress(completedBossesSprites, completedLevelsCount, totalLevelsCount, nextLevelHasDeath);
}

// Centres the line on position 2 and moves it one pitch left for each further battle, plus a
// correction that grows evenly with the distance from position 2. With the default values and a
// total of 8, position 2 gives 0, position 3 gives -260 - 10 = -270, and position 6 gives -1040 -
// 40 = -1080.
float BossSelectionUIController::ProgressLineX(int position, int total) const {
    const int whole = progressCellPitch * (2 - position);
    // A run of four battles has no second-last position to reach: its line takes no correction.
    if (total == 4) return static_cast<float>(whole);
    // The casts come before the division: in whole numbers 1 / 4 would be 0, and the correction
    // would jump instead of growing.
    const float correction = static_cast<float>(position - 2) / static_cast<float>(total - 4) * progressEndCorrection;
    return static_cast<float>(whole) + correction;
}

void BossSelectionUIController::FillCampaignProgress(const std::vector<std::string>& completedBossesSprites,
                                                     int completedLevelsCount, int totalLevelsCount,
                                                     const std::vector<bool>& nextLevelHasDeath) {
    CampaignLevelUIContainer* line = progress.Get();
    if (!line) return;
    line->InitIfNeed();
    line->Clear();
    // The second argument is false for the last completed cell only.
    for (std::size_t i = 0; i < completedBossesSprites.size(); ++i)
        if (CampaignLevelUI* cell = line->AddItem())
            cell->SetCompleted(completedBossesSprites[i], i + 1 < completedBossesSprites.size());
    // The screen opens only while a further battle exists, so a state stands for the current cell;
    // without one the current cell is plain.
    const bool currentSkull = !nextLevelHasDeath.empty() && nextLevelHasDeath.front();
    if (CampaignLevelUI* cell = line->AddItem())
        cell->SetCurrent(completedLevelsCount, totalLevelsCount, currentSkull, nextLevelHasDeath.size() > 1);
    // Entry 0 already went into the current cell, so the next cells start at 1. Two completed
    // sprites and three entries give five cells: two completed, one current, two next.
    for (std::size_t i = 1; i < nextLevelHasDeath.size(); ++i)
        if (CampaignLevelUI* cell = line->AddItem()) cell->SetNext(nextLevelHasDeath[i], i + 1 < nextLevelHasDeath.size());
    if (totalLevelsCount == 4)
        Platform::Log::Info("Boss selection: a run of four battles places its progress line without correction");
    if (Platform::SceneObject* cells = line->Container()) {
        // The row is laid out and moved before the check for whole cells, because that check reads
        // the cells' final world corners.
        if (auto* row = cells->GetBehaviour<Platform::LayoutGroup>()) row->Rebuild();
        cells->Rect().anchoredPosition = {ProgressLineX(completedLevelsCount, totalLevelsCount), 0.0f};
        ShowWholeCellsOnly(*line);
    }
}

void BossSelectionUIController::ShowWholeCellsOnly(CampaignLevelUIContainer& line) const {
    // The screen's content is as wide as the window; a cell reaching past either side would be
    // drawn cut, so it stays out of sight and the line's end leads towards it.
    const Platform::SceneObject* screen = objectToToggle.Get();
    if (!screen) return;
    const Platform::Corners bounds = screen->Rect().WorldCorners();
    for (const auto& [key, cell] : line.GetItems()) {
        if (!cell) continue;
        Platform::SceneObject* o = cell->GetSceneObject();
        // A cell hidden by an earlier call has zero scale and would be measured without any width,
        // so full scale is restored before the corners are read.
        o->Rect().localScale = {1.0f, 1.0f};
        const Platform::Corners c = o->Rect().WorldCorners();
        // Half a unit of slack absorbs rounding: with bounds from 0 to 1920, a cell starting at
        // -0.3 still counts as whole, one starting at -1 does not.
        const bool whole = c.points[0].x >= bounds.points[0].x - 0.5f && c.points[3].x <= bounds.points[3].x + 0.5f;
        if (!whole) o->Rect().localScale = {0.0f, 0.0f};
    }
}

void BossSelectionUIController::ShowDrop(BossDropUI* dropUI) {
    if (!dropUI) return;
    if (Platform::SceneObject* panel = dropChanceRect.Get()) {
        const Platform::Vector2 p = dropUI->DetailDropPosition();
        // A pivot y of 1 hangs the panel down from the anchor, a pivot y of 0 stands it on top.
        // With the defaults an anchor at 500 gets the panel below it, while one at exactly 320
        // gets the panel's lower edge at 384.
        if (p.y > showDetailDropToUpThreshold) {
            panel->Rect().pivot = {0.5f, 1.0f};
            panel->Rect().SetPosition(p);
        } else {
            panel->Rect().pivot = {0.5f, 0.0f};
            panel->Rect().SetPosition({p.x, p.y + upDetailOffset});
        }
    }
    if (auto* clip = dropChanceAnimator.Get()) {
        clip->SetBool(SHOW_CHANCE, false);
        clip->SetBool(SHOW_CHANCE, true);
    }
    if (auto* list = dropChance.Get()) {
        list->InitIfNeed();
        list->MarkForReuse(static_cast<int>(dropUI->LevelChances.size()));
        list->AddItems(GetChancesTextData(dropUI->LevelChances));
    }
}

std::vector<DropChanceTextData>
BossSelectionUIController::GetChancesTextData(const std::vector<std::pair<Range<int32_t>, float>>& levelChances) {
    std::vector<DropChanceTextData> rows;
    rows.reserve(levelChances.size());
    for (const auto& [range, chance] : levelChances) {
        MultiLanguage::TextParameter level;
        // A single level is passed as a number, a real range as ready-made text, so 5 to 5 and 2
        // to 4 both fit the same format key.
        if (range.Start == range.End) level = static_cast<int64_t>(range.Start);
        else level = BossDropUI::RangeText(range.Start, range.End);
        rows.push_back({MultiLanguage::TextStateData{LEVEL_FORMAT_COLON, std::vector<MultiLanguage::TextParameter>{level}},
                        MultiLanguage::TextStateData{PERCENT_FORMAT, std::vector<MultiLanguage::TextParameter>{
                                                                         NumberFormatter::GetPercentFormat(chance)}}});
    }
    // The rows are listed last range first: chances for 1, 2 to 4 and 5 come out as 5, 2 to 4, 1.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void BossSelectionUIController::HideAnimation() {
    Platform::Animator* clip = animator.Get() ? animator.Get()->Animator() : nullptr;
    if (!clip) {
        // Without a clip to say "Hide" the screen would stay up over the battle.
        Hide();
        return;
    }
    clip->SetTrigger(HIDE);
}

void BossSelectionUIController::Hide() {
    SetActive(objectToToggle, false);
    SetActive(miniLoader, true);
    // The handle is reset after the stop so that the next Show does not try to stop a routine that
    // has already ended.
    if (*closeDetailRoutine_) StopRoutine(**closeDetailRoutine_);
    closeDetailRoutine_->reset();
}

void BossSelectionUIController::ShowInfo(BossSelectionElement* boss) {
    auto* selector = bossSelector.Get();
    if (!boss || !selector) return;
    // The battle path links the card to its boss entity. It is empty when the card is no longer
    // filed in the selector, and then there is nothing to show.
    const std::string path = selector->KeyOf(boss);
    if (path.empty()) return;
    const OstrumEcs::EntityPtr entity = BossSelectionSystem::FindPossibleBoss(path);
    if (!entity) {
        Platform::Log::Error("Boss selection: no boss stands for the offered battle \"" + path + "\"");
        return;
    }
    OstrumEcs::Ecs::STUB()->SendEvent(ShowBossInfoDialogEvent(entity));
}

void BossSelectionUIController::InvokeBossSelectedEvent(BossSelectionElement* item) {
    auto* selector = bossSelector.Get();
    if (!item || !selector) return;
    if (*isChosen_) {
        Platform::Log::Info("Boss selection: a second choice of the same offer is ignored");
        return;
    }
    const std::string path = selector->KeyOf(item);
    // Leaving before the flag is set means a card without a path does not use up the only choice.
    // The flag then goes up before the event is sent, so a handler leading back here would find
    // the choice already made.
    if (path.empty()) return;
    *isChosen_ = true;
    OstrumEcs::Ecs::STUB()->SendEvent(BossSelectedEvent(path));
}

void BossSelectionUIController::StartDragging(BossSelectionElement* boss) {
    if (!boss || *dragRoutine_) return;
    draggingStartPoint_ = Platform::Input::PointerPosition().x;
    *dragRoutine_ = StartRoutine(Dragging(Platform::Ref<BossSelectionElement>(boss)));
}

Platform::Routine BossSelectionUIController::Dragging(Platform::Ref<BossSelectionElement> card) {
    // The wait lets StartDragging store the routine's handle first. A reset made before that would
    // be overwritten, and the stale handle would block later drags.
    co_await Platform::NextFrame{};
    while (true) {
        // The card is looked up anew each frame because it may disappear while the drag waits.
        BossSelectionElement* view = card.Get();
        if (!view) break;
        const float d = Platform::Input::PointerPosition().x - draggingStartPoint_;
        view->SetOffset(d);
        // The distance counts in both directions and has to exceed the limit: with 120, a travel
        // of exactly 120 does not choose, -121 does.
        const bool ready = std::fabs(d) > draggingLengthToSelect;
        view->MarkAsReadyToSelect(ready);
        if (Platform::Input::PointerReleasedThisFrame()) {
            // The drag is closed and the card put back before the choice goes out, so whatever
            // handles the event meets a card at rest.
            dragRoutine_->reset();
            view->SetOffset(0.0f);
            view->MarkAsReadyToSelect(false);
            if (ready) InvokeBossSelectedEvent(view);
            co_return;
        }
        co_await Platform::NextFrame{};
    }
    // Reached only when the card has vanished; without this reset no further drag could begin.
    dragRoutine_->reset();
}

Platform::Routine BossSelectionUIController::CloseDetail() {
    while (true) {
        // The pointer's position is not tested, so a press inside the chance panel closes it too.
        if (Platform::Input::PointerPressedThisFrame()) {
            if (auto* clip = dropChanceAnimator.Get()) clip->SetBool(SHOW_CHANCE, false);
            if (auto* selector = bossSelector.Get()) selector->DeselectDrop();
        }
        co_await Platform::NextFrame{};
    }
}

void BossCardPress::OnPointerDown(const Platform::PointerEventData&) {
    if (auto* screen = controller.Get()) screen->StartDragging(card.Get());
}

} // namespace Brevane::UI
