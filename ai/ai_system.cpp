/*
 * Drives the skill rotations of AI units: a stage event makes the stage's skills and pending wait,
 * and one coroutine per unit then keeps a queue of coming skills filled and uses each when due.
 * Control runs from ActivateStage through StartUnitAIIfNeed to RunRotation, which refills once and
 * then calls Step every frame. Step counts the queue down, uses the due head and calls Refill when
 * the queued time falls short. Activations and the routine share UnitStagesComponent, so a stage
 * change reaches a running rotation at its next refill.
 */
#include "ai/ai_system.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "ai/ai_components.h"
#include "ai/ai_config.h"
#include "ai/unit_ai_components.h"
#include "battle/source_component.h"
#include "battle/source_utils.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "ecs/engine/random_util.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/one_off_skill_component.h"
#include "skills/skill_components.h"
#include "skills/skills_loading_system.h"
#include "skills/skills_utils.h"
#include "skills/targeting/ai_target_component.h"
#include "skills/unit_skill_components.h"
#include "presentation/visibility_component.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

// The state of one unit's rotation routine.
struct AISystem::Rotation {
    EntityPtr unit;
    std::shared_ptr<UnitStagesComponent> stages;
    bool isPartyMember = false;
    // As held when the routine started: a component added later is not seen.
    std::shared_ptr<StunComponent> stun;
    std::shared_ptr<AISpeedComponent> speed;
    std::shared_ptr<const AIConfig> config;
    uint64_t nextSerial = 0;
    // Counted seconds until the queue falls short of RotationLength; below zero calls for a
    // refill. A queue of 12 seconds against a horizon of 10 gives 2.
    float timeToWait = 0.0f;
    // What the last frame's look over the queue found: entries behind the head do not count down,
    // so while the queue keeps the revision and length it had then, none of them can have come
    // over their cast unless one was already below zero.
    uint64_t lookedRevision = 0;
    std::size_t lookedSize = 0;
    bool tailLooked = false; // no entry behind the head was below zero
};

namespace {

// Read in place: the refills ask for it for every skill they weigh.
const std::string& PathOf(const EntityPtr& entity) {
    // Static because a reference to it is returned. The other result points into the entity, so it
    // holds only while the entity lives and its ConfigPath is left alone.
    static const std::string none;
    return entity && entity->ConfigPath ? *entity->ConfigPath : none;
}

std::string NameOf(const EntityPtr& unit) { return unit->ConfigPath.value_or(unit->ToString()); }

AITimerControllerComponent* TimerController() {
    const auto node = OstrumEcs::Ecs::FirstNode<AISystem::AITimerNode>();
    return node ? &node->Get<AITimerControllerComponent>() : nullptr;
}

bool IsRotationSkill(const std::string& path, const UnitStageData& stage) {
    return std::find(stage.RotationSkills.begin(), stage.RotationSkills.end(), path) != stage.RotationSkills.end();
}

float CastDurationOf(const EntityPtr& skill) {
    const CastComponent* cast = skill ? skill->Get<CastComponent>() : nullptr;
    return cast ? cast->CastDuration : 0.0f;
}

// A used entry (or any below zero) leaves once it is further below zero than its skill's cast.
bool IsOver(const SkillQueueData& entry) {
    // With a cast of 1.5 an entry at -1.0 stays and one at -1.6 goes; without a skill or a cast,
    // anything below zero goes.
    return entry.Delay < 0.0f && entry.Delay < -CastDurationOf(entry.Skill);
}

// Used entries count with their negative delays, so a queue of -1, 4 and 3 totals 6.
float TotalDelay(const std::vector<SkillQueueData>& queue) {
    float total = 0.0f;
    for (const SkillQueueData& entry : queue) total += entry.Delay;
    return total;
}

bool IsHidden(const EntityPtr& skill) {
    const VisibilityComponent* visibility = skill ? skill->Get<VisibilityComponent>() : nullptr;
    return visibility && !visibility->IsVisible;
}

int32_t PriorityOf(const EntityPtr& skill) {
    const AISkillPriorityComponent* priority = skill->Get<AISkillPriorityComponent>();
    return priority ? priority->Priority : 0;
}

// The stage the refills draw from; none, logged, when the unit has no valid current stage.
const UnitStageData* CurrentStageOf(const EntityPtr& unit, const UnitStagesComponent& stages) {
    if (stages.CurrentStage && *stages.CurrentStage >= 0 &&
        static_cast<std::size_t>(*stages.CurrentStage) < stages.Stages.size())
        return &stages.Stages[static_cast<std::size_t>(*stages.CurrentStage)];
    Platform::Log::Error("The AI rotation of " + NameOf(unit) + " has no current stage: it stops");
    return nullptr;
}

} // namespace

// A refused stage leaves a running rotation as it was. After an accepted one, StartUnitAIIfNeed
// returns early if the unit already has a rotation; the new stage then takes effect when Refill
// next reads CurrentStage, behind the entries already queued.
void AISystem::StartStageAI(ActivateUnitStageEvent& e, AINode& node) {
    const EntityPtr unit = node.EntityPtr();
    const std::shared_ptr<UnitStagesComponent> stages = unit->GetShared<UnitStagesComponent>();
    if (!ActivateStage(unit, *stages, e.Stage)) return;
    StartUnitAIIfNeed(unit, stages, unit->Has<PartyMemberComponent>());
}

void AISystem::StartNextStageAI(ActivateNextUnitStageEvent&, AINode& node) {
    const EntityPtr unit = node.EntityPtr();
    const std::shared_ptr<UnitStagesComponent> stages = unit->GetShared<UnitStagesComponent>();
    // A unit with no stage yet enters stage 0. In its last stage the next number is out of range,
    // so ActivateStage refuses it.
    const int32_t next = stages->CurrentStage ? *stages->CurrentStage + 1 : 0;
    if (!ActivateStage(unit, *stages, next)) return;
    StartUnitAIIfNeed(unit, stages, unit->Has<PartyMemberComponent>());
}

void AISystem::StopBossAI(OstrumEcs::NodeRemoveEvent&, AINode& node) { StopUnitAI(node.EntityPtr()); }

void AISystem::EndAI(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {}

// The range check comes before the first change, so false means the stages are untouched. A skill
// that cannot be created is left out, and the activation still counts as done.
bool AISystem::ActivateStage(const EntityPtr& unit, UnitStagesComponent& stages, int32_t stage) {
    if (stage < 0 || static_cast<std::size_t>(stage) >= stages.Stages.size()) {
        Platform::Log::Error("Unit " + NameOf(unit) + " has no stage " + std::to_string(stage) + " (it has " +
                             std::to_string(stages.Stages.size()) + "): it stays in its stage");
        return false;
    }
    // A copy: creating and giving skills runs handlers that may touch the unit.
    const UnitStageData data = stages.Stages[static_cast<std::size_t>(stage)];
    stages.Delay = data.Delay;
    stages.CurrentStage = stage;

    // The skills of the stage being left stay in the group and may be queued once more.
    for (const EntityPtr& old : stages.CurrentRotationSkills)
        if (old) old->AddComponentIfAbsent(OstrumEcs::NewComponent<OneOffSkillComponent>());
    stages.CurrentRotationSkills.clear();

    const int32_t level = LevelUtils::GetLevel(unit);
    for (const std::string& path : data.RotationSkills) {
        EntityPtr skill = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Stage skill of " + NameOf(unit));
        if (!skill) continue;
        LevelUtils::SetLevel(skill, level);
        if (CooldownComponent* cooldown = skill->Get<CooldownComponent>(); cooldown && cooldown->InitialCooldown) {
            // The stage starts the skill cooling down for its initial cooldown.
            const float time = cooldown->Time;
            // Time holds the initial value only while the event runs: with a Time of 10 and an
            // InitialCooldown of 3 it reads 3 for the handlers, then 10 again, which
            // GetSkillAvailabilityTime needs for repeated uses.
            cooldown->Time = *cooldown->InitialCooldown;
            skill->SendEvent(StartCooldownEvent(false));
            if (CooldownComponent* after = skill->Get<CooldownComponent>()) after->Time = time;
        }
        SkillsLoadingSystem::GiveAndEquip(skill, unit, std::nullopt);
        skill->AddComponentIfAbsent(OstrumEcs::NewComponent<SourceComponent>());
        SourceUtils::SetSourceToChild(unit, skill);
        stages.CurrentRotationSkills.push_back(std::move(skill));
    }
    return true;
}

void AISystem::StartUnitAIIfNeed(const EntityPtr& unit, const std::shared_ptr<UnitStagesComponent>& stages,
                                 bool isPartyMember) {
    AITimerControllerComponent* controller = TimerController();
    if (!controller) {
        Platform::Log::Error("No AI timer host: the rotation of " + NameOf(unit) + " was not started");
        return;
    }
    if (controller->UpdateRoutines.count(unit) != 0) return;
    Platform::Behaviour* host = controller->Host.Get();
    if (!host) {
        Platform::Log::Error("The AI timer host is gone: the rotation of " + NameOf(unit) + " was not started");
        return;
    }
    auto rotation = std::make_shared<Rotation>();
    rotation->unit = unit;
    rotation->stages = stages;
    rotation->isPartyMember = isPartyMember;
    rotation->stun = unit->GetShared<StunComponent>();
    rotation->speed = unit->GetShared<AISpeedComponent>();
    // The first step runs inside StartRoutine and may start nothing further.
    const std::optional<Platform::RoutineHandle> handle = host->StartRoutine(RunRotation(std::move(rotation)));
    // The entry stays for the rest of the battle, even once the routine has ended by itself, so a
    // later activation does not start the unit over.
    if (handle) {
        if (AITimerControllerComponent* again = TimerController()) again->UpdateRoutines[unit] = *handle;
    }
}

void AISystem::StopUnitAI(const EntityPtr& unit) {
    AITimerControllerComponent* controller = TimerController();
    if (!controller) return;
    const auto it = controller->UpdateRoutines.find(unit);
    if (it == controller->UpdateRoutines.end()) return;
    if (Platform::Behaviour* host = controller->Host.Get()) host->StopRoutine(it->second);
}

// Takes the state by value so that the coroutine frame owns a share of it; a reference would
// dangle once StartUnitAIIfNeed returns. The routine ends for good when the config cannot be read
// or when Refill or Step returns false.
Platform::Routine AISystem::RunRotation(std::shared_ptr<Rotation> rotation) {
    try {
        rotation->config = AIConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error("No \"ai-config\": the rotation of " + NameOf(rotation->unit) +
                             " does not start: " + error.what());
        co_return;
    }
    if (!rotation->config) co_return;
    rotation->nextSerial = 0;
    if (!Refill(*rotation)) co_return;
    while (true) {
        co_await Platform::NextFrame{};
        if (!Step(*rotation)) co_return;
    }
}

// Returns false when the routine is to end. A stun skips the countdown of both the queue and
// timeToWait, so they resume where they stopped.
bool AISystem::Step(Rotation& r) {
    if (!r.stun || r.stun->Sources.Empty()) {
        UnitStagesComponent& stages = *r.stages;
        std::vector<SkillQueueData>& queue = stages.SkillsQueue;
        // A frame of 0.02 seconds at a SpeedFactor of 1.5 counts as 0.03; without a speed
        // component the factor is 1.
        const float step = Platform::Time::DeltaTime() * (r.speed ? r.speed->SpeedFactor : 1.0f);
        r.timeToWait -= step;
        // Used entries keep counting into the negative; of the others only the head counts down,
        // since each later delay is relative to the one before it.
        SkillQueueData* const first = queue.data();
        SkillQueueData* const end = first + queue.size();
        SkillQueueData* head = first;
        bool over = false;
        // Passes the used entries in front and stops at the first unused one: with a step of 0.1,
        // a queue of -0.5 (used), 2 and 3 becomes -0.6, 1.9 and 3. These raw pointers hold only
        // until the queue changes, so UseHead is given an index instead.
        for (; head != end; ++head) {
            head->Delay -= step;
            if (!head->IsAlreadyUsed) break;
            over = over || IsOver(*head);
        }
        // A due entry without a skill cannot be used; it takes the other branch and is dropped
        // once below zero.
        if (head != end && head->Delay <= 0.0f && head->Skill) {
            UseHead(r, static_cast<std::size_t>(head - first));
        } else {
            if (head != end) over = over || IsOver(*head);
            if (!over &&
                (!r.tailLooked || stages.QueueRevision != r.lookedRevision || queue.size() != r.lookedSize))
                over = LookBehindHead(r, head);
            if (over) DropOver(r);
        }
    }
    if (r.timeToWait >= 0.0f) return true;
    return Refill(r);
}

// Returns at the first entry that is over without storing anything: Step then calls DropOver,
// whose revision change forces another look.
bool AISystem::LookBehindHead(Rotation& r, const SkillQueueData* head) {
    const std::vector<SkillQueueData>& queue = r.stages->SkillsQueue;
    const SkillQueueData* const end = queue.data() + queue.size();
    bool below = false;
    for (const SkillQueueData* entry = head == end ? end : head + 1; entry != end; ++entry) {
        if (!(entry->Delay < 0.0f)) continue;
        if (IsOver(*entry)) return true;
        // An entry below zero can become over without any change to the queue, if its skill's cast
        // duration gets shorter, so the look must be repeated.
        below = true;
    }
    r.tailLooked = !below;
    r.lookedRevision = r.stages->QueueRevision;
    r.lookedSize = queue.size();
    return false;
}

// With no target the entry is not marked used, and Step tries it again each frame until it is
// over. A cast of 2 allows two counted seconds of tries; without a cast the entry goes as soon as
// its delay is below zero.
void AISystem::UseHead(Rotation& r, std::size_t index) {
    std::vector<SkillQueueData>& queue = r.stages->SkillsQueue;
    const EntityPtr skill = queue[index].Skill;
    GetTargetByAIEvent query(r.isPartyMember, r.unit);
    skill->SendEvent(query);
    if (const EntityPtr target = query.FirstResult()) {
        // The entry counts as used whatever the gate decides.
        skill->SendEvent(UseSkillEvent(r.unit, target));
        // Checked by index and skill, since a handler may have shortened or reordered the queue;
        // if the entry has moved, nothing is marked.
        if (index < queue.size() && queue[index].Skill == skill) queue[index].IsAlreadyUsed = true;
    }
    // The handlers may have changed anything: the whole queue is looked over again.
    r.tailLooked = false;
    if (std::any_of(queue.begin(), queue.end(), IsOver)) DropOver(r);
}

void AISystem::DropOver(Rotation& r) {
    std::vector<SkillQueueData>& queue = r.stages->SkillsQueue;
    // Unused entries go too once they are over. The rest keep their order, on which their relative
    // delays depend.
    queue.erase(std::remove_if(queue.begin(), queue.end(), IsOver), queue.end());
    ++r.stages->QueueRevision;
}

// False ends the rotation: the unit is dead, has no valid stage, has no skill that may follow, or
// reached the entry cap. On true, timeToWait holds the surplus over the horizon.
bool AISystem::Refill(Rotation& r) {
    if (r.unit->Has<DeadComponent>()) return false;
    const UnitStageData* current = CurrentStageOf(r.unit, *r.stages);
    if (!current) return false;
    const AIConfig& config = *r.config;
    std::vector<SkillQueueData>& queue = r.stages->SkillsQueue;

    float total = TotalDelay(queue);
    // A hidden entry never ends the horizon.
    const auto shortOfHorizon = [&] {
        // With a horizon of 10, a total of 11 that ends in a hidden skill still asks for another
        // entry. The lambda sees total by reference, so total must be brought up to date after
        // each append.
        return total < config.RotationLength || (!queue.empty() && IsHidden(queue.back().Skill));
    };
    if (!shortOfHorizon()) {
        // Most refills find the horizon still covered: nothing to copy.
        r.timeToWait = total - config.RotationLength;
        return true;
    }
    // A copy: the handlers run while skills are given may touch the unit's stages.
    const UnitStageData stageData = *current;
    // The copy also fixes the stage for this whole refill: if a handler activates another one, its
    // skill list is first followed at the next refill, while Delay is read live below.
    const UnitStageData* stage = &stageData;
    std::size_t appended = 0;
    while (shortOfHorizon()) {
        if (appended >= MAX_REFILL_ENTRIES) {
            Platform::Log::Error("The AI rotation of " + NameOf(r.unit) + " queued " +
                                 std::to_string(MAX_REFILL_ENTRIES) +
                                 " skills without reaching its horizon (waits of 0 or only hidden skills): it stops");
            return false;
        }
        // The opening wait is queued before further skills. AddDelayToQueue clears Delay even when
        // it fails, so the next turn moves on to AppendNextSkill and the result needs no check
        // here.
        if (r.stages->Delay > 0.0f) {
            AddDelayToQueue(r.unit, *r.stages, config);
        } else if (!AppendNextSkill(r, *stage)) {
            return false;
        }
        ++appended;
        total = TotalDelay(queue);
    }
    r.timeToWait = total - config.RotationLength;
    return true;
}

bool AISystem::AppendNextSkill(Rotation& r, const UnitStageData& stage) {
    std::vector<SkillQueueData>& queue = r.stages->SkillsQueue;
    // The group's members as they are now: skills given since the last refill are seen.
    const SkillsGroupComponent* group = r.unit->Get<SkillsGroupComponent>();
    const std::vector<EntityPtr> skills =
        group ? OstrumEcs::EcsGroupController::MembersOf(*group) : std::vector<EntityPtr>{};

    float minimal = std::numeric_limits<float>::max();
    const std::vector<SkillQueueData> candidates = GetNextPossibleSkills(skills, queue, stage, *r.config, minimal);
    if (candidates.empty()) {
        // Written to the engine log itself: a broken rotation is a content fault to see at once.
        Platform::Log::Error("No possible skills for " + (queue.empty() ? std::string() : PathOf(queue.back().Skill)));
        return false;
    }

    // Exact comparison works because minimal was copied from one of these delays. A skill ready
    // even slightly later loses here, whatever its priority.
    std::vector<EntityPtr> kept;
    for (const SkillQueueData& candidate : candidates)
        if (candidate.Delay == minimal) kept.push_back(candidate.Skill);
    int32_t highest = std::numeric_limits<int32_t>::min();
    for (const EntityPtr& skill : kept) highest = std::max(highest, PriorityOf(skill));
    std::vector<EntityPtr> prioritised;
    for (const EntityPtr& skill : kept) {
        // Only skills that carry the component take part in the draw. With priorities 5, 5 and
        // none, one of the two 5s is picked at random; with just -1 and none, the highest is 0, no
        // component holds it, and the first kept skill is taken.
        const AISkillPriorityComponent* priority = skill->Get<AISkillPriorityComponent>();
        if (priority && priority->Priority == highest) prioritised.push_back(skill);
    }
    const EntityPtr chosen = prioritised.empty() ? kept.front() : RandomUtil::GetRandomElement(prioritised);

    SkillQueueData entry;
    entry.Skill = chosen;
    if (const SpriteComponent* sprite = chosen->Get<SpriteComponent>()) entry.SpriteId = sprite->SpriteId;
    entry.Delay = minimal;
    entry.CastTime = CastDurationOf(chosen);
    entry.Channelling = 0.0f;
    const VisibilityComponent* visibility = chosen->Get<VisibilityComponent>();
    entry.IsVisible = visibility && visibility->IsVisible;
    entry.QueueSkillId = r.nextSerial++;
    queue.push_back(std::move(entry));
    ++r.stages->QueueRevision;
    // A one-off skill is queued once.
    if (OneOffSkillComponent* oneOff = chosen->Get<OneOffSkillComponent>()) oneOff->IsUsed = true;
    return true;
}

bool AISystem::AddDelayToQueue(const EntityPtr& unit, UnitStagesComponent& stages, const AIConfig& config) {
    const float delay = stages.Delay;
    // Cleared before the skill is made, so a failure drops the wait instead of having Refill ask
    // for it again up to the cap.
    stages.Delay = 0.0f;
    EntityPtr skill = OstrumEcs::SkillsUtils::CreateFromRecord(config.DelaySkillPath, "Stage wait of " + NameOf(unit));
    if (!skill) return false;
    skill->AddComponentIfAbsent(OstrumEcs::NewComponent<OneOffSkillComponent>());
    SkillsLoadingSystem::GiveAndEquip(skill, unit, std::nullopt);
    SkillQueueData entry;
    entry.Skill = std::move(skill);
    entry.SpriteId = std::string();
    entry.Delay = delay;
    entry.IsVisible = true;
    stages.SkillsQueue.push_back(std::move(entry));
    ++stages.QueueRevision;
    return true;
}

std::vector<SkillQueueData> AISystem::GetNextPossibleSkills(const std::vector<EntityPtr>& skills,
                                                            const std::vector<SkillQueueData>& queue,
                                                            const UnitStageData& stage, const AIConfig& config,
                                                            float& minimalTime) {
    minimalTime = std::numeric_limits<float>::max();
    std::vector<SkillQueueData> candidates;
    const EntityPtr last = queue.empty() ? nullptr : queue.back().Skill;
    const std::string& lastPath = PathOf(last);
    // Anything may follow an empty queue or a last skill outside the stage's list. That includes a
    // skill of the stage just left, if the new stage does not list it, so its limits on followers
    // do not bind the new stage.
    const bool isOpen = !last || (lastPath != config.DelaySkillPath && !IsRotationSkill(lastPath, stage));
    const AINextPossibleSkillsComponent* next = last ? last->Get<AINextPossibleSkillsComponent>() : nullptr;
    // The delay skill and the current rotation skills name what may follow them: one that names
    // nothing lets nothing follow.
    if (!isOpen && !next) return candidates;

    for (const EntityPtr& skill : skills) {
        if (!skill || !skill->Has<SkillComponent>() || !skill->Has<AITargetComponent>()) continue;
        if (IsOneOffAndAlreadyUsed(queue, skill)) continue;
        // Weighed before the filters below: when the last skill has a random part, each skill
        // reaching this line takes a draw, even one then left out, so moving the call changes the
        // sequence of draws.
        const float time = GetSkillAvailabilityTime(skill, last, queue, stage, config);
        const std::string& path = PathOf(skill);
        const bool isRotation = IsRotationSkill(path, stage);
        if (!isOpen) {
            // The delay for the skill's kind must be set even when the map names the skill;
            // otherwise it may not follow.
            const std::optional<float>& delay = isRotation ? next->AnyRotationSkillDelay : next->DynamicSkillDelay;
            if (!delay) continue;
            if (next->PossibleSkillAndDelay) {
                if (next->PossibleSkillAndDelay->count(path) == 0) continue;
            } else if (!skill->Has<AISkillPriorityComponent>()) {
                continue;
            }
        }
        SkillQueueData candidate;
        candidate.Skill = skill;
        candidate.Delay = time;
        candidates.push_back(std::move(candidate));
        minimalTime = std::min(minimalTime, time);
    }
    return candidates;
}

float AISystem::GetSkillAvailabilityTime(const EntityPtr& skill, const EntityPtr& lastSkill,
                                         const std::vector<SkillQueueData>& queue, const UnitStageData& stage,
                                         const AIConfig& config) {
    const CooldownComponent* cooldown = skill->Get<CooldownComponent>();
    const float cooldownTime = cooldown ? cooldown->Time : 0.0f;
    const std::string& path = PathOf(skill);

    // The map's delay for this path comes first, then the last skill's delay for this kind, then
    // this default. A random part is added to whichever applies.
    float wait = config.DefaultSkillsDelay;
    if (const AINextPossibleSkillsComponent* next =
            lastSkill ? lastSkill->Get<AINextPossibleSkillsComponent>() : nullptr) {
        const bool isRotation = IsRotationSkill(path, stage);
        const std::optional<float>& anyDelay = isRotation ? next->AnyRotationSkillDelay : next->DynamicSkillDelay;
        std::optional<float> named;
        if (next->PossibleSkillAndDelay)
            if (const auto it = next->PossibleSkillAndDelay->find(path); it != next->PossibleSkillAndDelay->end())
                named = it->second;
        if (named)
            wait = *named;
        else if (anyDelay)
            wait = *anyDelay;
        // No draw without a random part, so scripted draws stay with the choices that use them.
        if (next->DelayRandom != 0.0f) wait += Platform::Random::Range(0.0f, next->DelayRandom);
    }

    const float total = TotalDelay(queue);
    float ready = 0.0f;
    std::optional<std::size_t> lastUse;
    for (std::size_t i = 0; i < queue.size(); ++i)
        if (queue[i].Skill == skill) lastUse = i;
    // A queued skill is ready its full cooldown after its last use in the queue: a cooldown of 8
    // and a last use at 3 seconds give 11, and a use already at -1 gives 7. Only a skill absent
    // from the queue goes by its running cooldown.
    if (lastUse) {
        float moment = 0.0f;
        for (std::size_t i = 0; i <= *lastUse; ++i) moment += queue[i].Delay;
        ready = cooldownTime + moment;
    } else if (const CooldowningComponent* cooling = skill->Get<CooldowningComponent>()) {
        ready = cooling->TimeLeft;
    }
    // The result counts from the end of the queue. With a wait of 1, a total of 4 and ready at 7
    // it is 1 + (7 - 5) = 3, which places the skill at 4 + 3 = 7; with ready at 5 or less it stays
    // 1.
    return wait + std::max(0.0f, ready - (wait + total));
}

// The flag alone decides, not the queue. AppendNextSkill sets it on queueing, so a skill counts as
// used before it is cast.
bool AISystem::IsOneOffAndAlreadyUsed(const std::vector<SkillQueueData>&, const EntityPtr& skill) {
    const OneOffSkillComponent* oneOff = skill->Get<OneOffSkillComponent>();
    return oneOff && oneOff->IsUsed;
}

} // namespace Brevane
