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
    std::vector<CachedSprite> cache, spare;
    FillRecords(stages, speedFactor, dt, images, records, cache, spare);
    return records;
}

void BossQueueUIController::FillRecords(const UnitStagesComponent& stages, float speedFactor, float dt,
                                        const ScriptableObjects::ScriptableImageMap* images,
                                        std::vector<BossQueueUIElementData>& records, std::vector<CachedSprite>& cache,
                                        std::vector<CachedSprite>& spare) {
    spare.clear();
    std::size_t count = 0;
    std::size_t hint = 0; // the queue keeps its order: the next entry is most often the next cached one
    float sum = 0.0f;
    for (const SkillQueueData& entry : stages.SkillsQueue) {
        if (!entry.IsAlreadyUsed) sum += entry.Delay;
        // A hidden skill still takes its time on the bar: its delay is counted above.
        if (!IsShown(entry)) continue;
        float timeToUse = sum + entry.CastTime;
        if (entry.IsAlreadyUsed) timeToUse += entry.Delay; // what is left of its cast
        const bool reachesEnd = timeToUse - speedFactor * dt <= 0.0f;
        const OstrumEcs::Entity* skill = entry.Skill.get();
        const Platform::SpritePtr* sprite = nullptr;
        for (std::size_t n = 0; n < cache.size() && !sprite; ++n) {
            const std::size_t i = (hint + n) % cache.size();
            if (cache[i].skillQueueId == entry.QueueSkillId && cache[i].skill == skill) {
                spare.push_back(std::move(cache[i]));
                cache[i].skill = nullptr;
                cache[i].skillQueueId = 0;
                sprite = &spare.back().sprite;
                hint = i + 1;
            }
        }
        if (!sprite) {
            spare.push_back({entry.QueueSkillId, skill,
                             images ? images->Get(entry.SpriteId ? *entry.SpriteId : std::string()) : nullptr});
            sprite = &spare.back().sprite;
        }
        if (count == records.size()) records.emplace_back();
        BossQueueUIElementData& record = records[count++];
        if (record.Sprite != *sprite) record.Sprite = *sprite;
        record.Duration = 0.0f;
        record.TimeToUse = reachesEnd ? 0.0f : timeToUse;
        record.CastTime = entry.CastTime;
        record.SkillQueueId = entry.QueueSkillId;
        record.IsAutoAttack = false;
        record.IsTimeToDisappear = reachesEnd;
    }
    records.resize(count);
    cache.swap(spare);
    spare.clear();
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
        std::vector<BossQueueUIElementData> records;
        std::vector<CachedSprite> sprites, spare;
        for (;;) {
            const float factor = speed ? speed->SpeedFactor : 1.0f;
            FillRecords(*stages, factor, Platform::Time::DeltaTime(), images.get(), records, sprites, spare);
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
