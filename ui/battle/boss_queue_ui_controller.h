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

// Turns the boss's skill queue into the bar's icons every frame while the boss is active: the
// icons slide with the queue's time, so their places are its one per-frame work, done without
// allocating and without looking a picture up by name once an icon has its picture.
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

    // The icons for one frame of game time dt.
    static std::vector<BossQueueUIElementData> MakeRecords(const UnitStagesComponent& stages, float speedFactor,
                                                           float dt,
                                                           const ScriptableObjects::ScriptableImageMap* images);

    // A queued skill's picture, found by name once while the skill stays in the queue.
    struct CachedSprite {
        uint64_t skillQueueId = 0;
        const OstrumEcs::Entity* skill = nullptr;
        Platform::SpritePtr sprite;
    };
    // The same icons into `records`, whose room is kept from frame to frame; the pictures come from
    // `cache` (the previous frame's), which is left holding this frame's entries (`spare` is its
    // room for the swap).
    static void FillRecords(const UnitStagesComponent& stages, float speedFactor, float dt,
                            const ScriptableObjects::ScriptableImageMap* images,
                            std::vector<BossQueueUIElementData>& records, std::vector<CachedSprite>& cache,
                            std::vector<CachedSprite>& spare);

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
