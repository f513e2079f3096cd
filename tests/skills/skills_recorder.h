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
#include "skills/skill_components.h"
#include "skills/skill_events.h"

namespace SkillsTest {

using OstrumEcs::EntityPtr;

// A refusal as the stub entity got it.
struct PlayerSkillRestrictedEventCopy {
    EntityPtr Caster, Target, Skill;
    std::any RestrictionData;
    Brevane::TargetRestrictionTypes RestrictionType;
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
    // The order of messages reaching buffs and skills, by entity name: "affect:<buff>", "apply:<skill>".
    std::vector<std::string> Order;
};

// Listens beside the game's systems.
class SkillsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SkillsRecorder";
    static inline Record* record = nullptr;
    // Answers of target queries: the scripted targets, when set.
    static inline std::vector<EntityPtr> scriptedTargets;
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
    void AnswerFilterTargets(Brevane::GetTargetByAIEvent& e, Brevane::Nodes::AITargetSystem_AITargetNode& n) {
        if (n.GetEntity().Has<Brevane::SkillComponent>()) return; // answered as a skill
        AnswerTargets(e, n.GetEntity());
    }

    static void Bind(OstrumEcs::Binder<SkillsRecorder>& b) {
        b.On<&SkillsRecorder::UseRequested>(-1000);
        b.On<&SkillsRecorder::Restricted>(0);
        b.On<&SkillsRecorder::AnswerSkillTargets>(0);
        b.On<&SkillsRecorder::AnswerFilterTargets>(0);
    }

private:
    static void AnswerTargets(Brevane::GetTargetByAIEvent& e, const OstrumEcs::Entity& asked) {
        record->TargetQueries.push_back({asked.Id(), e.IsCasterRaidMember, e.Caster});
        if (answerTargets) e.Results = scriptedTargets;
    }
};

} // namespace SkillsTest
