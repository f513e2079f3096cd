#include "ui/battle/boss_queue_ui_controller.h"

#include "ai/unit_ai_components.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/time.h"
#include "skills/unit_stage_components.h"
#include "presentation/visibility_component.h"

namespace Brevane {

namespace {

bool IsShown(const SkillQueueData& entry) {
    const auto* visibility = entry.Skill ? entry.Skill->Get<VisibilityComponent>() : nullptr;
    return visibility && visibility->IsVisible;
}

} // namespace

std::vector<BossQueueUIElementData> BossQueueUIController::MakeRecords(
    const UnitStagesComponent& stages, float speedFactor, float dt, const ScriptableObjects::ScriptableImageMap* images) {
    BossQueueRecords records;
    return records.Update(stages, speedFactor, dt, images);
}

const std::vector<BossQueueUIElementData>& BossQueueRecords::Update(
    const UnitStagesComponent& stages, float speedFactor, float dt, const ScriptableObjects::ScriptableImageMap* images) {
    const std::vector<SkillQueueData>& queue = stages.SkillsQueue;
    if (revision_ != stages.QueueRevision || queue.size() != shown_.size()) {
        Rebuild(queue, images);
        revision_ = stages.QueueRevision;
    }
    // What the AI will count down within this frame: an icon at most that far from the end reaches it.
    WriteTimes(queue, speedFactor * dt);
    return records_;
}

// Writes this frame's times into the records made for the queue's present shape.
void BossQueueRecords::WriteTimes(const std::vector<SkillQueueData>& queue, float reach) {
    BossQueueUIElementData* record = records_.data();
    const uint8_t* shown = shown_.data();
    float sum = 0.0f;
    for (const SkillQueueData& entry : queue) {
        if (!entry.IsAlreadyUsed) sum += entry.Delay;
        // A hidden skill still takes its time on the bar: its delay is counted above.
        if (!*shown++) continue;
        float timeToUse = sum + entry.CastTime;
        if (entry.IsAlreadyUsed) timeToUse += entry.Delay; // what is left of its cast
        const bool reachesEnd = timeToUse - reach <= 0.0f;
        record->TimeToUse = reachesEnd ? 0.0f : timeToUse;
        record->CastTime = entry.CastTime;
        record->IsTimeToDisappear = reachesEnd;
        ++record;
    }
}

void BossQueueRecords::Rebuild(const std::vector<SkillQueueData>& queue,
                               const ScriptableObjects::ScriptableImageMap* images) {
    shown_.clear();
    spare_.clear();
    spareSkills_.clear();
    std::size_t hint = 0; // the queue keeps its order: the next entry is most often the next record
    for (const SkillQueueData& entry : queue) {
        const bool shown = IsShown(entry);
        const OstrumEcs::Entity* skill = entry.Skill.get();
        shown_.push_back(shown ? 1 : 0);
        if (!shown) continue;
        BossQueueUIElementData& record = spare_.emplace_back();
        spareSkills_.push_back(skill);
        // A skill still queued keeps its picture; a record is handed on once (its skill cleared).
        bool found = false;
        for (std::size_t n = 0; n < records_.size() && !found; ++n) {
            const std::size_t i = (hint + n) % records_.size();
            if (skills_[i] == skill && records_[i].SkillQueueId == entry.QueueSkillId) {
                record.Sprite = std::move(records_[i].Sprite);
                skills_[i] = nullptr;
                hint = i + 1;
                found = true;
            }
        }
        if (!found && images) record.Sprite = images->Get(entry.SpriteId ? *entry.SpriteId : std::string());
        record.CastTime = entry.CastTime;
        record.SkillQueueId = entry.QueueSkillId;
    }
    records_.swap(spare_);
    skills_.swap(spareSkills_);
    // The pictures of skills that left the queue are let go now, not at the next rebuild.
    spare_.clear();
    spareSkills_.clear();
}

void BossQueueUIController::Init(std::shared_ptr<const UnitStagesComponent> unitStages,
                                 std::shared_ptr<const AISpeedComponent> aiSpeed) {
    // A second start would leave the first routine running with no handle to stop it.
    if (*updateRoutine_) Utils::MainThreadDispatcher::StopRoutine(*updateRoutine_);
    *updateRoutine_ = std::nullopt;
    *unitStagesComponent_ = unitStages;
    *aiSpeedComponent_ = aiSpeed;
    if (!unitStages) return;
    auto routine = [](std::shared_ptr<const UnitStagesComponent> stages, std::shared_ptr<const AISpeedComponent> speed,
                      std::shared_ptr<const ScriptableObjects::ScriptableImageMap> images,
                      Platform::Ref<BossQueueUI> bar) -> Platform::Routine {
        BossQueueRecords records;
        for (;;) {
            const float factor = speed ? speed->SpeedFactor : 1.0f;
            const auto& frame = records.Update(*stages, factor, Platform::Time::DeltaTime(), images.get());
            if (auto* b = bar.Get()) b->Set(frame);
            co_await Platform::NextFrame{};
        }
    };
    *updateRoutine_ = Utils::MainThreadDispatcher::StartRoutine(routine(unitStages, aiSpeed, skillsImages, bossQueueUI));
}

void BossQueueUIController::Stop() {
    if (*updateRoutine_) Utils::MainThreadDispatcher::StopRoutine(*updateRoutine_);
    *updateRoutine_ = std::nullopt;
    Clear();
}

void BossQueueUIController::Show() {
    if (auto* bar = bossQueueUI.Get()) bar->Show();
}

void BossQueueUIController::Hide() {
    if (auto* bar = bossQueueUI.Get()) bar->Hide();
}

void BossQueueUIController::Clear() {
    if (auto* bar = bossQueueUI.Get()) bar->Clear();
}

} // namespace Brevane
