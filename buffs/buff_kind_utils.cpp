/*
 * Stateless helpers for finding entities, building source chains and using a skill once. Lookups
 * go through a list or a buff group and return an empty pointer when nothing fits. FetchFromCache
 * and ReleaseAfterUse form a pair around one use of a skill, and both need the same path. Records
 * that cannot be read are logged here and reported as no result, so a caller working through a
 * list can go on with the next entry.
 */
#include "buffs/buff_kind_utils.h"

#include <exception>
#include <string>

#include "battle/self_component.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "config/entity_cache/entity_cache_system.h"
#include "config/service/ecs_config_service.h"
#include "ecs/engine/ecs_scheduler.h"
#include "items/equipment_components.h"
#include "platform/log.h"
#include "skills/cast_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

EntityPtr BuffKindUtils::FirstUnit(const std::vector<EntityPtr>& entities) {
    for (const EntityPtr& e : entities)
        if (e && e->Has<UnitComponent>()) return e;
    return nullptr;
}

EntityPtr BuffKindUtils::FirstUnitOfGroup(const OstrumEcs::GroupComponent& group) {
    EntityPtr found;
    // ForEach visits the whole group, so the test on found is what keeps the first match from
    // being overwritten.
    OstrumEcs::EcsGroupController::GetGrouppedEntities(group).ForEach([&](uint64_t, const EntityPtr& member) {
        if (!found && member && member->Has<UnitComponent>()) found = member;
    });
    return found;
}

// For an entity with sources [A, B] the result is [A, B, entity]. It is a copy, so changing it
// leaves the entity's own chain alone, and it holds at least the entity itself, which must not be
// null.
std::vector<EntityPtr> BuffKindUtils::ChainOf(const EntityPtr& entity) {
    std::vector<EntityPtr> chain;
    if (const SourceComponent* source = entity->Get<SourceComponent>()) chain = source->Sources;
    chain.push_back(entity);
    return chain;
}

void BuffKindUtils::SetSources(const EntityPtr& entity, std::vector<EntityPtr> chain) {
    if (SourceComponent* source = entity->Get<SourceComponent>()) source->Sources = std::move(chain);
    else entity->AddComponent(std::make_shared<SourceComponent>(std::move(chain)));
}

std::optional<Slot> BuffKindUtils::BuffSlotOfSkill(const OstrumEcs::Entity& skill) {
    const EquippedComponent* equipped = skill.Get<EquippedComponent>();
    if (!equipped || !skill.Has<SelfComponent>()) return std::nullopt;
    // Only the slot number is carried over: a skill equipped in number 3 yields BUFF number 3,
    // whatever its own slot type.
    return Slot{EquipmentSlotType::BUFF, equipped->Slot.SlotNumber};
}

EntityPtr BuffKindUtils::FirstWithPath(const OstrumEcs::GroupComponent& group, std::string_view path) {
    EntityPtr found;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(group).ForEach([&](uint64_t, const EntityPtr& member) {
        // Members without a configuration path never match, not even when an empty path is asked
        // for.
        if (!found && member && member->ConfigPath && *member->ConfigPath == path) found = member;
    });
    return found;
}

void BuffKindUtils::ReleaseAfterUse(const EntityPtr& skill, std::string_view path) {
    // An entity already unregistered needs no removal, and one the cache keeps must survive for
    // its next fetch.
    if (!skill || !skill->IsRegistered() || CachedOrTemporaryEntity::IsKeptByCache(skill, path)) return;
    // When no removal after a cast was arranged, the entity is queued here, which leaves it in
    // place for code still working with it.
    if (!OstrumEcs::SkillsUtils::RemoveAfterItsCast(skill)) OstrumEcs::EcsScheduler::RemoveEntityWithDelay(skill);
}

EntityPtr BuffKindUtils::FetchFromCache(std::string_view path, std::string_view purpose) {
    try {
        return OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(path);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(purpose) + ": \"" + std::string(path) + "\" cannot be read: " + error.what());
        return nullptr;
    }
}

void BuffKindUtils::AnswerWithRecordName(GetDescriptionEvent& e, const std::string& translationKey,
                                         const std::string& recordPath) {
    // The request is written only at the very end, so every early return leaves it as it came.
    EntityPtr record;
    try {
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(recordPath);
    } catch (const std::exception& error) {
        Platform::Log::Error("Description: the record \"" + recordPath + "\" cannot be read: " + error.what());
        return;
    }
    const NameComponent* name = record ? record->Get<NameComponent>() : nullptr;
    if (!name) return;
    // The name is itself a translation key, so it is passed as a nested text and not as a finished
    // string.
    auto named = std::make_shared<MultiLanguage::TextStateData>();
    named->TranslationKey = name->NameKey;
    MultiLanguage::TextStateData text;
    text.TranslationKey = translationKey;
    text.Parameters = std::vector<MultiLanguage::TextParameter>{named};
    e.Result = {std::move(text)};
    e.IsCanceled = true;
}

} // namespace Brevane
