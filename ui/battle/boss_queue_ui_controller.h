#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe.hpp>

#include "ui/battle/boss_queue_ui.h"
#include "ecs/component.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "registry/component_ids.h"

namespace Brevane {

struct UnitStagesComponent;
struct AISpeedComponent;
struct SkillQueueData;

// The bar's records for one boss's skill queue, kept from frame to frame. The queue's shape (which
// skills, in which order, shown or not) changes a few times a second, and the queue's revision
// moves with it; its times, and which of its entries are used, every frame. So each frame only the
// times are written into the kept records; they are made again, with their pictures found by name,
// only when the revision has moved, and a skill that stays in the queue keeps the picture it was
// given when it joined.
class BossQueueRecords {
public:
    // The icons for one frame of game time dt, valid until the next call.
    const std::vector<BossQueueUIElementData>& Update(const UnitStagesComponent& stages, float speedFactor, float dt,
                                                      const ScriptableObjects::ScriptableImageMap* images);

private:
    void WriteTimes(const std::vector<SkillQueueData>& queue, float reach);
    void Rebuild(const std::vector<SkillQueueData>& queue, const ScriptableObjects::ScriptableImageMap* images);

    std::optional<uint64_t> revision_;               // the queue revision the records were made for
    std::vector<uint8_t> shown_;                     // one per queue entry: whether it has a record
    std::vector<BossQueueUIElementData> records_;    // one per shown entry
    std::vector<const OstrumEcs::Entity*> skills_;   // the skill of each record
    std::vector<BossQueueUIElementData> spare_;      // room for the next rebuild
    std::vector<const OstrumEcs::Entity*> spareSkills_;
};

// Turns the boss's skill queue into the bar's icons every frame while the boss is active: the
// icons slide with the queue's time, so their places are its one per-frame work, done without
// allocating and without looking anything up while the queue keeps its shape.
class BossQueueUIController : public Platform::BehaviourOf<BossQueueUIController> {
public:
    Platform::Ref<BossQueueUI> bossQueueUI;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> skillsImages; // shared data asset

    // Follows these stages (and speed, when given) from now on; a routine already running for an
    // earlier boss is replaced.
    void Init(std::shared_ptr<const UnitStagesComponent> unitStages, std::shared_ptr<const AISpeedComponent> aiSpeed);
    void Stop();
    void Show();
    void Hide();
    void Clear();

    bool IsRunning() const { return updateRoutine_->has_value(); }

    // The icons for one frame of game time dt, made afresh.
    static std::vector<BossQueueUIElementData> MakeRecords(const UnitStagesComponent& stages, float speedFactor,
                                                           float dt,
                                                           const ScriptableObjects::ScriptableImageMap* images);

private:
    Platform::RuntimeState<std::shared_ptr<const UnitStagesComponent>> unitStagesComponent_;
    Platform::RuntimeState<std::shared_ptr<const AISpeedComponent>> aiSpeedComponent_;
    Platform::RuntimeState<std::optional<Platform::RoutineHandle>> updateRoutine_;
};

// Holds the boss's skill-queue bar.
struct BossQueueUIControllerComponent : Platform::BehaviourOf<BossQueueUIControllerComponent>,
                                        OstrumEcs::SceneComponent<BossQueueUIControllerComponent> {
    static constexpr int16_t TYPE_ID = 473;
    Platform::Ref<Brevane::BossQueueUIController> BossQueueUIController;
};
BOOST_DESCRIBE_STRUCT(BossQueueUIControllerComponent, (), ())

} // namespace Brevane
