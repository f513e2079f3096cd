/*
 * Applies a separate buff entity to each target of a cast and forwards narrative description
 * requests to the buff. On a cast, targets come from the skill's own list or from its area filter,
 * and each new buff is asked whether it accepts the target before it gets its sources and is used.
 */
#include "buffs/simple_aoe_buff_skill_system.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_skill_kinds.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;


void SimpleAoeBuffSkillSystem::UseSimpleAoeBuffSkill(ApplySkillEvent& e, SimpleAoeBuffSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    // A target list on the skill takes precedence over the area filter, even when empty. An area
    // lookup without a result becomes an empty list, so the cast does nothing.
    const CastTargetDefinitionComponent* fixed = skill->Get<CastTargetDefinitionComponent>();
    const std::vector<EntityPtr> targets =
        fixed ? fixed->Targets
              : CachedOrTemporaryEntity::AreaTargets(node.Get<CustomAoeComponent>().TargetFiltersPath, e.Caster,
                                                     "An area buff skill")
                    .value_or(std::vector<EntityPtr>{});
    const std::vector<EntityPtr> chain = BuffKindUtils::ChainOf(skill);
    const std::string& path = node.Get<SimpleAoeBuffSkillComponent>().BuffConfigPath;
    const std::optional<Slot> slot = BuffKindUtils::BuffSlotOfSkill(*skill);
    for (const EntityPtr& target : targets) {
        if (!target) continue;
        std::shared_ptr<BuffGroupComponent> group = target->GetShared<BuffGroupComponent>();
        const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Buff of an area buff skill");
        // Stops the whole loop, since the remaining targets would need the same record.
        if (!buff) return;
        CheckTargetAvailableEvent check(e.Caster, target);
        buff->SendEvent(check);
        if (!check.IsAvailable) {
            // The refused buff was created for this target alone and was never applied, so it has
            // to be removed here.
            OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
            continue;
        }
        BuffKindUtils::SetSources(buff, chain);
        buff->SendEvent(UseBuffEvent(target, std::move(group), slot));
    }
}

void SimpleAoeBuffSkillSystem::UseSimpleAoeBuffSkill(GetDescriptionEvent& e, SimpleAoeBuffSkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const DescriptionComponent* descriptions = node.EntityPtr()->Get<DescriptionComponent>();
    // The skill's own narrative entry serves only as a switch: without it the buff is not asked,
    // and its text is not read here.
    if (!descriptions || !descriptions->Descriptions.count(DescriptionTypes::NARRATIVE)) return;
    const std::string& path = node.Get<SimpleAoeBuffSkillComponent>().BuffConfigPath;
    // Declared outside the try so that it lives until the buff has answered, while an exception
    // thrown by the answering handlers is not reported as an unreadable record.
    std::optional<CachedOrTemporaryEntity> buff;
    try {
        buff.emplace(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("An area buff skill's buff \"" + path + "\" cannot be read: " + error.what());
        return;
    }
    if (buff->Get()) buff->Get()->SendEvent(e);
}

} // namespace Brevane
