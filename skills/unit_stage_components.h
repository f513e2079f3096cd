#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// One configured stage of a staged unit; never changed at run time.
struct UnitStageData {
    std::optional<std::string> BossPhraseWhenActivate; // text key said when the stage starts; none for no phrase
    float Delay = 0.0f;                                // seconds before the stage's first skill
    std::vector<std::string> RotationSkills;           // configuration paths of the stage's skills
};
BOOST_DESCRIBE_STRUCT(UnitStageData, (), (BossPhraseWhenActivate, Delay, RotationSkills))

// One coming skill of a unit's queue, written by the AI scheduler and shown by the boss's queue bar.
struct SkillQueueData {
    OstrumEcs::EntityPtr Skill;        // for a delay entry, the delay skill
    std::optional<std::string> SpriteId; // none when the skill has no sprite; empty for delay entries
    float Delay = 0.0f;      // seconds after the previous entry; negative once used (time since use)
    float CastTime = 0.0f;   // the skill's cast duration when the entry was made
    float Channelling = 0.0f;
    uint64_t QueueSkillId = 0; // serial number within the unit's routine; 0 for delay entries
    bool IsAlreadyUsed = false;
    bool IsVisible = false;
};
BOOST_DESCRIBE_STRUCT(SkillQueueData, (),
                      (Skill, SpriteId, Delay, CastTime, Channelling, QueueSkillId, IsAlreadyUsed, IsVisible))

// A unit whose first stage starts as soon as the unit is active.
struct AutoActivatableStageComponent : OstrumEcs::Component<AutoActivatableStageComponent> {
    static constexpr int16_t TYPE_ID = 405;
};
BOOST_DESCRIBE_STRUCT(AutoActivatableStageComponent, (), ())

// A staged unit's stages and the state of its rotation.
struct UnitStagesComponent : OstrumEcs::Component<UnitStagesComponent> {
    static constexpr int16_t TYPE_ID = 440;
    std::vector<OstrumEcs::EntityPtr> CurrentRotationSkills; // skill entities of the current stage
    std::vector<SkillQueueData> SkillsQueue;
    std::optional<int32_t> CurrentStage;  // index into Stages; none until the first activation
    float Delay = 0.0f;                   // wait still to put before the current stage's first skill
    std::vector<UnitStageData> Stages;    // configured
    // Moves whenever SkillsQueue changes other than by counting down and using its entries: an
    // entry joins, leaves or is put in another's place, or a queued skill is shown or hidden. Those
    // who show the queue rebuild what they made of it only when it has moved. Run-time state, not
    // part of the record.
    uint64_t QueueRevision = 0;

    // A clone keeps only the configured stages: the rotation state starts fresh, as in a new unit.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<UnitStagesComponent>();
        copy->Stages = Stages;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(UnitStagesComponent, (), (CurrentRotationSkills, SkillsQueue, CurrentStage, Delay, Stages))

} // namespace Brevane
