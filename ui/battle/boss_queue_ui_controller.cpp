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
    std::vector<BossQueueUIElementData> records;
    float sum = 0.0f;
    for (const SkillQueueData& entry : stages.SkillsQueue) {
        if (!entry.IsAlreadyUsed) sum += entry.Delay;
        // A hidden skill still takes its time on the bar: its delay is counted above.
        if (!IsShown(entry)) continue;
        float timeToUse = sum + entry.CastTime;
        if (entry.IsAlreadyUsed) timeToUse += entry.Delay; // what is left of its cast
        const bool reachesEnd = timeToUse - speedFactor * dt <= 0.0f;
        Platform::SpritePtr sprite = images ? images->Get(entry.SpriteId.value_or(std::string())) : nullptr;
        records.emplace_back(std::move(sprite), 0.0f, reachesEnd ? 0.0f : timeToUse, entry.CastTime, entry.QueueSkillId,
                             false, reachesEnd);
    }
    return records;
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
        for (;;) {
            const float factor = speed ? speed->SpeedFactor : 1.0f;
            const auto records = MakeRecords(*stages, factor, Platform::Time::DeltaTime(), images.get());
            if (auto* b = bar.Get()) b->Set(records);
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
