/*
 * Records what skill, buff and unit events reach the entities under test, so a test can check
 * calls and their order afterwards. The ECS delivers events to a listening system, whose handlers
 * append to a Record that the test owns and attaches through a static pointer. Typed lists keep
 * the details of requests, refusals, target queries and applications, while one list of strings
 * keeps the order across the different kinds. Target queries can also be answered from a scripted
 * list. The handlers use the pointer unchecked, so a Record must be attached before events flow
 * and detached before it is destroyed.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/entity.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "platform/time.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "battle/battle_events.h"
#include "battle/source_component.h"
#include "registry/nodes/battle.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace SkillsTest {

using OstrumEcs::EntityPtr;

// A refusal as the stub entity got it.
struct PlayerSkillRestrictedEventCopy {
    EntityPtr Caster, Target, Skill;
    std::any RestrictionData;
    Brevane::TargetRestrictionTypes RestrictionType;
    // Copies the fields out of the event, so a test can still read the refusal after the dispatch
    // has ended.
    explicit PlayerSkillRestrictedEventCopy(const Brevane::PlayerSkillRestrictedEvent& e)
        : Caster(e.Caster), Target(e.Target), Skill(e.Skill), RestrictionData(e.RestrictionData),
          RestrictionType(e.RestrictionType) {}
};

// What reached the entities under test, in the order it arrived.
struct Record {
    struct Use {
        uint64_t Skill;
        EntityPtr Caster, Target;
        float GameTime;
    };
    std::vector<Use> Requests; // every UseSkillEvent, before anything may cancel it
    std::vector<PlayerSkillRestrictedEventCopy> Restrictions;
    struct TargetQuery {
        uint64_t Entity;
        bool IsCasterRaidMember;
        EntityPtr Caster;
    };
    std::vector<TargetQuery> TargetQueries;
    struct Apply {
        uint64_t Skill;
        EntityPtr Caster, Target;
        // Copied by value at the moment of the event, so later changes to the component's list do
        // not show here.
        std::vector<EntityPtr> Sources; // the skill's chain while the kinds run
        float GameTime;
        std::string Path;
    };
    std::vector<Apply> Applies;
    // What reached skills, buffs and units, by entity name, in order: "charges:<skill>:-1",
    // "mana:<unit>:-20", "cooldown:<skill>" or "global-cooldown:<skill>", "cast:<skill>",
    // "affect:<buff>", "apply:<skill>", "break:<entity>", "end-cast:<entity>".
    std::vector<std::string> Order;
};

// Listens beside the game's systems.
class SkillsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SkillsRecorder";
    // Static because the ECS holds the system itself and tests reach it only through the class.
    // Not owned.
    static inline Record* record = nullptr;
    // Answers of target queries: the scripted targets, when set.
    static inline std::vector<EntityPtr> scriptedTargets;
    // Separate from the list so that an empty list can be a scripted answer too: true with no
    // targets means nobody is found.
    static inline bool answerTargets = false;

    static void Clear() {
        record = nullptr;
        scriptedTargets.clear();
        answerTargets = false;
    }

    void UseRequested(Brevane::UseSkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        record->Requests.push_back({n.GetEntity().Id(), e.Caster, e.Target, Platform::Time::GameTime()});
    }
    void Restricted(Brevane::PlayerSkillRestrictedEvent& e, OstrumEcs::EntityStubNode&) {
        record->Restrictions.push_back(PlayerSkillRestrictedEventCopy{e});
    }
    void AnswerSkillTargets(Brevane::GetTargetByAIEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        AnswerTargets(e, n.GetEntity());
    }
    // Listens to the same event as AnswerSkillTargets but through another node, so without the
    // early return an entity that fits both would add two entries to TargetQueries.
    void AnswerFilterTargets(Brevane::GetTargetByAIEvent& e, Brevane::Nodes::AITargetSystem_AITargetNode& n) {
        if (n.GetEntity().Has<Brevane::SkillComponent>()) return; // answered as a skill
        AnswerTargets(e, n.GetEntity());
    }

    void Applied(Brevane::ApplySkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        // The braces fill Apply by position, so the values must keep the order of its fields. A
        // skill without a config path is recorded with an empty one.
        record->Applies.push_back({n.GetEntity().Id(), e.Caster, e.Target, n.Get<Brevane::SourceComponent>().Sources,
                                   Platform::Time::GameTime(), n.GetEntity().ConfigPath.value_or("")});
        Log("apply:", n.GetEntity());
    }
    void Affected(Brevane::AffectApplySkillEvent&, Brevane::Nodes::BuffsSystem_BuffNode& n) { Log("affect:", n.GetEntity()); }
    void ChargesChanged(Brevane::ChargesChangeEvent& e, Brevane::Nodes::ChargesSystem_ChargesNode& n) {
        Log("charges:", n.GetEntity(), ":" + std::to_string(e.CurrentChargesDelta));
    }
    void ManaChanged(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ManaNode& n) {
        // The cast drops any fraction, so a Delta of -20.5 is logged as ":-20", and to_string adds
        // no decimals.
        Log("mana:", n.GetEntity(), ":" + std::to_string(static_cast<int>(e.Delta)));
    }
    void CooldownStarted(Brevane::StartCooldownEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        Log(e.IsGlobal ? "global-cooldown:" : "cooldown:", n.GetEntity());
    }
    void CastStarted(Brevane::StartCastEvent&, Brevane::Nodes::SkillSystem_SkillNode& n) { Log("cast:", n.GetEntity()); }
    void BrokenOnSkill(Brevane::BreakCastEvent&, Brevane::Nodes::SkillSystem_SkillNode& n) { Log("break:", n.GetEntity()); }
    // Writes the same prefix as BrokenOnSkill, so only the entity's name tells a broken unit from
    // a broken skill.
    void BrokenOnUnit(Brevane::BreakCastEvent&, Brevane::Nodes::PlayerTargetingSystem_UnitNode& n) {
        Log("break:", n.GetEntity());
    }

    static void Bind(OstrumEcs::Binder<SkillsRecorder>& b) {
        // Lower numbers run earlier, so the request is recorded even when a later handler cancels
        // it.
        b.On<&SkillsRecorder::UseRequested>(-1000);
        b.On<&SkillsRecorder::Restricted>(0);
        b.On<&SkillsRecorder::AnswerSkillTargets>(0);
        b.On<&SkillsRecorder::AnswerFilterTargets>(0);
        b.On<&SkillsRecorder::Applied>(50);
        b.On<&SkillsRecorder::Affected>(0);
        // At -1 the line is in Order before a handler at 0 or above acts on the event and causes
        // further lines.
        b.On<&SkillsRecorder::ChargesChanged>(-1);
        b.On<&SkillsRecorder::ManaChanged>(-1);
        b.On<&SkillsRecorder::CooldownStarted>(-1);
        b.On<&SkillsRecorder::CastStarted>(-1);
        b.On<&SkillsRecorder::BrokenOnSkill>(-1);
        b.On<&SkillsRecorder::BrokenOnUnit>(-1);
    }

    // Entities without a name appear as "?", and those sharing a name cannot be told apart in
    // Order.
    static void Log(const char* what, const OstrumEcs::Entity& e, const std::string& extra = "") {
        record->Order.push_back(what + e.Name.value_or("?") + extra);
    }

private:
    static void AnswerTargets(Brevane::GetTargetByAIEvent& e, const OstrumEcs::Entity& asked) {
        record->TargetQueries.push_back({asked.Id(), e.IsCasterRaidMember, e.Caster});
        // Replaces whatever Results held. With the flag off the query is still recorded but its
        // results are left alone.
        if (answerTargets) e.Results = scriptedTargets;
    }
};

} // namespace SkillsTest
