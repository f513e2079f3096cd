#include "buffs/buffs_system.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_rule_components.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "platform/log.h"
#include "skills/skill_events.h"
#include "skills/targeting/cached_or_temporary_entity.h"

namespace Brevane {

namespace {

using OstrumEcs::EntityPtr;

std::string Describe(const OstrumEcs::Entity& e) {
    return std::to_string(e.Id()) + (e.ConfigPath ? " (" + *e.ConfigPath + ")" : std::string());
}

// Whether a member of the target's group is the same buff as the arriving one. Without an Id the
// configuration paths must be equal (an entity made from no record matches nothing); with one,
// the member's own unique Id.
bool IsSameBuff(const OstrumEcs::Entity& member, const OstrumEcs::Entity& arriving, const std::optional<int32_t>& id) {
    if (&member == &arriving) return false;
    if (!id) return member.ConfigPath && arriving.ConfigPath && *member.ConfigPath == *arriving.ConfigPath;
    const UniqueComponent* other = member.Get<UniqueComponent>();
    return other && other->Id && *other->Id == *id;
}

// The owner of the group a buff is in, none when it is in no group.
EntityPtr OwnerOf(const OstrumEcs::Entity& buff) {
    const BuffGroupComponent* group = buff.Get<BuffGroupComponent>();
    return group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
}

// The target a jumping buff's filter record chooses for the caster; none when it chooses none. A
// filter entity made for this query alone goes once it has answered.
EntityPtr JumpTarget(const std::string& filterPath, const EntityPtr& caster) {
    std::optional<CachedOrTemporaryEntity> filter;
    try {
        filter.emplace(filterPath);
    } catch (const std::exception& error) {
        Platform::Log::Error("A jumping buff's target filter \"" + filterPath + "\" cannot be read: " + error.what());
        return nullptr;
    }
    if (!filter->Get()) return nullptr;
    GetTargetByAIEvent query(caster->Has<PartyMemberComponent>(), caster);
    filter->Get()->SendEvent(query);
    return query.FirstResult();
}

} // namespace

void BuffsSystem::UseBuffOnUnit(UseBuffEvent& e, BuffNode& node) {
    if (!e.BuffGroup) return;
    const EntityPtr buff = node.EntityPtr();
    // A copy: handlers told of the arrival may end members, which must not disturb this walk.
    const std::vector<EntityPtr> members = BuffsUtils::GetBuffGroupEntities(e.Target).Values();

    const UniqueComponent* unique = buff->Get<UniqueComponent>();
    const bool isUnique = unique != nullptr;
    const std::optional<int32_t> uniqueId = unique ? unique->Id : std::nullopt;
    EntityPtr same;
    for (const EntityPtr& member : members) {
        // The last match wins.
        if (isUnique && IsSameBuff(*member, *buff, uniqueId) && !IsJumping(*member)) same = member;
        member->SendEvent(AffectUseBuffEvent(buff));
    }

    if (buff->Has<CancelledComponent>()) return;

    if (buff->Has<StackComponent>()) {
        if (same) {
            const StacksCountPerBuffComponent* perBuff = buff->Get<StacksCountPerBuffComponent>();
            same->SendEvent(ChangeStackEvent(perBuff ? perBuff->Count : 1, false));
            OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
            return;
        }
    } else if (same) {
        if (same->Has<AddDurationOnSameBuffComponent>()) {
            // The time left grows by the present buff's own full length (which already holds its
            // bonus); its running timer reads the new values.
            if (DurationComponent* duration = same->Get<DurationComponent>()) {
                duration->Duration = duration->CurrentDuration + duration->Duration;
                duration->CurrentDuration = duration->Duration;
            }
            OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
            return;
        }
        same->SendEvent(EndBuffEvent(false, true));
    }
    buff->SendEvent(AddBuffEvent(e.BuffGroup, e.Slot));
}

void BuffsSystem::AddNewBuffOnUnit(AddBuffEvent& e, BuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    // Refused joins stop the event, so no buff kind applies an effect that nothing would revert.
    if (!e.BuffGroup || e.BuffGroup->TypeId() != BuffGroupComponent::TYPE_ID) {
        Platform::Log::Error("Buff " + Describe(*buff) + " was asked to join no buff group: not applied");
        e.IsCanceled = true;
        return;
    }
    if (buff->Has<BuffGroupComponent>()) {
        Platform::Log::Error("Buff " + Describe(*buff) + " is already in a buff group: not applied again");
        e.IsCanceled = true;
        return;
    }
    if (e.Slot) buff->AddComponentIfAbsent(std::make_shared<EquippedComponent>(*e.Slot, e.BuffGroup));
    // The timer first, so everything that reacts to the join sees the final length.
    BuffDurationTimer::StartDurationTimer(buff, OstrumEcs::EcsGroupController::GetGroupOwner(*e.BuffGroup));
    buff->AddComponent(e.BuffGroup->CloneAsChild());
}

void BuffsSystem::EndBuff(DurationEndedEvent&, ActiveBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    if (const auto* change = buff->Get<BuffStacksChangeOnDurationEndComponent>()) {
        buff->SendEvent(ChangeStackEvent(change->StacksCountDelta, false));
        return;
    }
    buff->SendEvent(EndBuffEvent(true, false));
}

void BuffsSystem::JumpOn(EndBuffEvent& e, JumpableBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const BuffJumpOnEndComponent jump = node.Get<BuffJumpOnEndComponent>();
    if ((e.IsEndedByDuration && jump.CanJumpOnDispel) || e.IsRemoving) return;

    const std::vector<EntityPtr> sources = node.Get<SourceComponent>().Sources;
    EntityPtr caster;
    for (const EntityPtr& cause : sources)
        if (cause && cause->Has<UnitComponent>()) {
            caster = cause;
            break;
        }
    if (!caster) {
        Platform::Log::Error("Buff " + Describe(*buff) + " cannot jump: no unit in its source chain");
        return;
    }
    if (!buff->ConfigPath) {
        Platform::Log::Error("Buff " + Describe(*buff) + " cannot jump: it was made from no record");
        return;
    }
    const std::string path = *buff->ConfigPath;
    const EntityPtr target = JumpTarget(jump.JumpTargetFilters, caster);
    if (!target) return;

    EntityPtr jumped;
    try {
        jumped = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Buff " + Describe(*buff) + " cannot jump: " + error.what());
        return;
    }
    SourceComponent* jumpedSource = jumped->Get<SourceComponent>();
    if (!jumpedSource) {
        Platform::Log::Error("Buff record \"" + path + "\" has no SourceComponent: the jump is not applied");
        OstrumEcs::Ecs::RemoveEntity(jumped);
        return;
    }
    // A jumping buff carries its chain on unchanged: it does not add itself.
    jumpedSource->Sources = sources;
    jumping_.push_back(buff.get());
    struct Done {
        std::vector<const OstrumEcs::Entity*>& list;
        ~Done() { list.pop_back(); }
    } done{jumping_};
    jumped->SendEvent(UseBuffEvent(target, std::nullopt));
}

bool BuffsSystem::IsJumping(const OstrumEcs::Entity& buff) const {
    return std::find(jumping_.begin(), jumping_.end(), &buff) != jumping_.end();
}

void BuffsSystem::EndBuff(EndBuffEvent&, ActiveBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    buff->RemoveComponent(BuffGroupComponent::TYPE_ID);
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
    BuffDurationTimer::StopDurationTimer(buff);
}

void BuffsSystem::RestoreDuration(ChangeStackEvent& e, RestoreDurationOnNewStackNode& node) {
    if (node.Get<StackComponent>().Count == 0) return;
    if (node.Get<UpdateDurationOnNewStackComponent>().IsOnlyForPositiveChanges && e.Delta < 0) return;
    DurationComponent& duration = node.Get<DurationComponent>();
    duration.CurrentDuration = duration.Duration;
    const EntityPtr buff = node.EntityPtr();
    BuffDurationTimer::StartDurationTimer(buff, OwnerOf(*buff));
}

void BuffsSystem::EndBuffIfStacksOff(ChangeStackEvent& e, NoStacksEndBuffNode& node) {
    if (node.Get<StackComponent>().Count != 0) return;
    EndBuffEvent ended(!e.IsDispel, false);
    ended.IsDispelled = e.IsDispel;
    node.EntityPtr()->SendEvent(ended);
}

void BuffsSystem::EndBuffsOnDeath(OstrumEcs::NodeAddedEvent&, DeadBuffOwner& node) {
    const std::vector<EntityPtr> members = BuffsUtils::GetBuffGroupEntities(node.EntityPtr()).Values();
    for (const EntityPtr& member : members)
        if (member->Has<RemovableOnDeathComponent>()) member->SendEvent(EndBuffEvent(false, false));
}

} // namespace Brevane
