#include "classes/shaman/shaman_storm_totem_tick_skill_system.h"
#include "battle/health_utils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/coord.h"
#include "battle/health_components.h"
#include "battle/source_component.h"
#include "battle/source_utils.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_aura_utils.h"
#include "classes/shaman/totem_component.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "presentation/vfx_events.h"
#include "presentation/vfx_record_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

bool IsStackedDebuff(const EntityPtr& buff) {
    return buff->Has<DispelableComponent>() && buff->Has<NegativeComponent>() && buff->Has<StackComponent>();
}

// The shield of the skill's record on the unit, its chain the skill's followed by the skill.
void PutShield(const EntityPtr& skill, const std::string& path, const EntityPtr& unit) {
    const std::string purpose = "Storm tick " + DamageRoad::NameOf(skill);
    const EntityPtr shield = PriestHealUtils::CreateFromRecord(path, purpose);
    if (!shield) return;
    if (!shield->Has<SourceComponent>()) {
        Platform::Log::Error(purpose + ": the shield \"" + path + "\" holds no SourceComponent; no shield is put");
        OstrumEcs::EcsScheduler::RemoveEntityWithDelay(shield);
        return;
    }
    SourceUtils::SetSourceToChild(skill, shield);
    shield->SendEvent(UseBuffEvent(unit, std::nullopt));
}

} // namespace

void ShamanStormTotemTickSkillSystem::UseSimpleAoeDamageSkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto centre = TotemAuraUtils::CoordOf(e.Target);
    if (!centre) return; // a totem off the field helps nobody

    EntityPtr best;
    EntityPtr bestHolder; // the unit that carries it
    int32_t bestCount = 0;
    EntityPtr weakest;
    float lowestRatio = 2147483648.0f;
    // Copied: the record's list must outlive whatever the walk below sets off.
    const std::vector<Coord> offsets = node.Get<CustomAoeComponent>().CubicDeltaCoords;
    for (const Coord& offset : offsets) {
        const EntityPtr unit = TotemAuraUtils::UnitAt(*centre, offset);
        if (!unit || unit->Has<TotemComponent>() || !unit->Has<PartyMemberComponent>()) continue;
        for (const EntityPtr& buff : BuffsUtils::GetBuffGroupEntities(unit).Values()) {
            if (!IsStackedDebuff(buff)) continue;
            const int32_t count = buff->Get<StackComponent>()->Count;
            // At equal counts the debuff found first stays the worst, across the units too.
            if (count > bestCount) {
                best = buff;
                bestHolder = unit;
                bestCount = count;
            }
        }
        if (const auto* health = unit->Get<HealthComponent>()) {
            const std::optional<float> ratio = HealthUtils::ShareOf(*health);
            if (ratio && *ratio < lowestRatio) {
                lowestRatio = *ratio;
                weakest = unit;
            }
        }
    }

    const auto* tick = skill->Get<ShamanStormTotemTickSkillComponent>();
    const std::optional<ApplySkillVfxComponent> vfx =
        skill->Has<ApplySkillVfxComponent>() ? std::optional(*skill->Get<ApplySkillVfxComponent>()) : std::nullopt;
    const auto show = [&](const EntityPtr& unit) {
        if (vfx && !vfx->TargetEffectName.empty())
            unit->SendEvent(AddVfxEvent(vfx->TargetEffectName, unit, vfx->IsScalable, false));
    };
    if (best) {
        // The tick has chosen its dispel: with no power to strip it shields nobody either, and a
        // negative power must not add stacks.
        if (tick->DispelPower <= 0) {
            Platform::Log::Error("Storm tick " + DamageRoad::NameOf(skill) + " has a dispel power of " +
                                 std::to_string(tick->DispelPower) + ": nothing is stripped");
            return;
        }
        best->SendEvent(ChangeStackEvent(-tick->DispelPower, true));
        show(bestHolder);
        return;
    }
    if (!weakest) return;
    const std::string path = tick->ShieldBuff;
    PutShield(skill, path, weakest);
    show(weakest);
}

} // namespace Brevane
