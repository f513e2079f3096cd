#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "battle/battle_events.h"
#include "ecs/entity.h"
#include "ecs/event.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "platform/routine.h"
#include "registry/nodes/ai.h"
#include "skills/skill_events.h"
#include "skills/unit_stage_components.h"

namespace Brevane {

struct AIConfig;
struct SkillsGroupComponent;

// The skill rotations of AI-driven units. Each staged unit runs one per-frame routine on the AI
// timer host that keeps its skill queue filled RotationLength seconds ahead, counts the queue down
// in game time (scaled by the unit's AI speed, frozen while it is stunned), and uses each due skill
// through the skill-use gate on the target the skill chooses. Stage activations decide what the
// refills draw from.
class AISystem : public OstrumEcs::EcsSystem {
public:
    using AINode = Nodes::AISystem_AINode;
    using ActiveBossNode = Nodes::AISystem_ActiveBossNode;
    using AITimerNode = Nodes::AISystem_AITimerNode;

    void StartStageAI(ActivateUnitStageEvent& e, AINode& node);
    void StartNextStageAI(ActivateNextUnitStageEvent& e, AINode& node);
    void StopBossAI(OstrumEcs::NodeRemoveEvent& e, AINode& node);
    void EndAI(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);

    static void Bind(OstrumEcs::Binder<AISystem>& b) {
        b.On<&AISystem::StartStageAI>(5);
        b.On<&AISystem::StartNextStageAI>(5);
        b.On<&AISystem::StopBossAI>(5);
        b.On<&AISystem::EndAI>(0);
    }

    // A refill appending more entries than this without reaching the horizon (every wait 0, or
    // only hidden skills) would never end: the rotation is stopped instead.
    static constexpr std::size_t MAX_REFILL_ENTRIES = 256;

    // Makes stage `stage` current and creates its rotation skills. A stage number outside the
    // unit's list is refused and logged: the unit stays in its stage. Tells whether it was done.
    static bool ActivateStage(const OstrumEcs::EntityPtr& unit, UnitStagesComponent& stages, int32_t stage);
    // Starts the unit's rotation unless one was started for it in this battle.
    static void StartUnitAIIfNeed(const OstrumEcs::EntityPtr& unit, const std::shared_ptr<UnitStagesComponent>& stages,
                                  bool isPartyMember);
    // Stops the unit's rotation; its entry stays until the battle's timers are stopped.
    static void StopUnitAI(const OstrumEcs::EntityPtr& unit);

    // Appends the current stage's opening wait, a new delay skill of the unit, and clears the
    // pending wait. False, logged, when the delay skill cannot be made (the wait is dropped).
    static bool AddDelayToQueue(const OstrumEcs::EntityPtr& unit, UnitStagesComponent& stages,
                                const AIConfig& config);
    // The skills that may follow the queue's last entry, each with the delay its entry would
    // carry; `minimalTime` is the smallest of those delays (the largest float when there is none).
    static std::vector<SkillQueueData> GetNextPossibleSkills(const std::vector<OstrumEcs::EntityPtr>& skills,
                                                             const std::vector<SkillQueueData>& queue,
                                                             const UnitStageData& stage, const AIConfig& config,
                                                             float& minimalTime);
    // The delay a new entry for `skill` after `lastSkill` (may be none) must carry: at least the
    // configured wait, longer when the skill's cooldown would not be over by then.
    static float GetSkillAvailabilityTime(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& lastSkill,
                                          const std::vector<SkillQueueData>& queue, const UnitStageData& stage,
                                          const AIConfig& config);
    static bool IsOneOffAndAlreadyUsed(const std::vector<SkillQueueData>& queue, const OstrumEcs::EntityPtr& skill);

private:
    struct Rotation;
    static Platform::Routine RunRotation(std::shared_ptr<Rotation> rotation);
    static bool Step(Rotation& rotation);
    // Whether an entry behind the head is over its cast; remembers what it found when none is.
    static bool LookBehindHead(Rotation& rotation, const SkillQueueData* head);
    // Uses the due head on the target its skill chooses, then drops whatever is over.
    static void UseHead(Rotation& rotation, std::size_t index);
    static void DropOver(Rotation& rotation);
    static bool Refill(Rotation& rotation);
    static bool AppendNextSkill(Rotation& rotation, const UnitStageData& stage);
};

} // namespace Brevane
