// The texts of boss skills: hits together with the damage-over-time that follows them, tick
// damage times the number of ticks, stack factors and execution thresholds.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "battle/number_utils.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/factor_per_buff_stacks_component.h"
#include "buffs/multi_buff_components.h"
#include "buffs/tick_buff_components.h"
#include "config/templates/all_templates.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/skill_components.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "ui/text/custom_description_util.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using Context = std::vector<EntityPtr>;
using U = CustomDescriptionUtil;
using namespace Templates;

namespace {

// whole(): truncation toward zero, each end of the range kept.
int32_t Truncated(float value) { return TruncateToInt(value); }

// S(x): the damage sum of a levelled damage.
float SumOf(const EntityPtr& entity) { return U::Need<LevelableDamageDataComponent>(entity).DamageData.Sum(); }
// Reads the sum from the configured record of template T, with no entity built. The number carries
// no unit factor; callers multiply it in where their text needs one.
template <class T>
float SumOfRecord(const std::string& path) {
    const auto record = U::ConfiguredRecord<T>(path);
    return U::RecordComponent<LevelableDamageDataComponent>(record, path).DamageData.Sum();
}
// For damage that is read through an entity and not a record. The holder is declared outside the
// try block so that it lives until the sum has been read. Only a failure to make the entity is
// reworded with the path; an error from reading the damage goes on as it is.
float SumOfCached(const std::string& path) {
    std::unique_ptr<CachedOrTemporaryEntity> entity;
    try {
        entity = std::make_unique<CachedOrTemporaryEntity>(path);
    } catch (const std::exception& error) {
        throw DescriptionContentError("no entity of \"" + path + "\": " + error.what());
    }
    return SumOf(entity->Get());
}
// A read can fail in two ways, by throwing or by giving a null entity. Both end as a
// DescriptionContentError naming the path, so callers can use the result without a null check.
EntityPtr Prototype(const std::string& path) {
    try {
        EntityPtr prototype = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
        if (prototype) return prototype;
    } catch (const std::exception& error) {
        throw DescriptionContentError("no prototype of \"" + path + "\": " + error.what());
    }
    throw DescriptionContentError("no prototype of \"" + path + "\"");
}
// The duration is returned by value, so nothing the caller keeps depends on the record, which is
// gone after this line.
template <class T>
float DurationOfRecord(const std::string& path) {
    return U::RecordComponent<DurationComponent>(U::ConfiguredRecord<T>(path), path).Duration;
}
// The reference points into the entity's own ConfigPath, so the entity must outlive its use. An
// entity with no path is refused, since the callers look up their records by it.
const std::string& OwnPath(const EntityPtr& entity) {
    if (!entity->ConfigPath) throw DescriptionContentError(entity->ToString() + " comes from no record");
    return *entity->ConfigPath;
}
// The first value of a damage bonus map, in the damage kinds' order.
float FirstBonus(const DamageBuffComponent& buff) {
    // An empty map has no first element to read, so it is refused before begin() is used.
    if (buff.DamageBonus.empty()) throw DescriptionContentError("an empty damage bonus");
    return buff.DamageBonus.begin()->second;
}
// F: the damage factor of the unit the text is asked for.
float ContextFactor(const Context& sourceContext) { return U::UnitDamageFactor(U::ContextUnit(sourceContext)); }
// Takes the factor from the owner of the group the skill belongs to, where ContextFactor takes it
// from the unit found in the source context. A skill with no group passes a null unit on to
// UnitDamageFactor.
float OwnerFactor(const EntityPtr& skill) {
    const SkillsGroupComponent* group = skill->Get<SkillsGroupComponent>();
    return U::UnitDamageFactor(group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr);
}
// Ticks in a duration; a period not above 0 counts none.
int32_t TicksIn(float duration, float period) { return period > 0.0f ? Truncated(duration / period) : 0; }

// The damage of all ticks of a tick buff record, times F, and the buff's duration.
template <class TickSkill>
DescriptionLines DotWithTicks(const DescriptionData& data, const std::string& buffPath, float factor,
                              U::Parameters before = {}) {
    // The values in before come first in the text, followed by the total of the ticks and the
    // duration. Texts that open with a separate hit pass that hit here, already multiplied and
    // truncated.
    const auto buff = U::ConfiguredRecord<SimpleTickBuffTemplate>(buffPath);
    const auto& ticks = U::RecordComponent<BuffTicksComponent>(buff, buffPath);
    // Only the first tick skill is counted; TickSkill must be the template that skill's record is
    // configured as.
    const float tick = SumOfRecord<TickSkill>(U::At(ticks.SkillsPath, 0));
    // Truncated twice, first the sum of the ticks and then its product with the factor. A tick of
    // 2.5 over 3 ticks gives 7.5, cut to 7, and a factor of 2 makes it 14; truncating only at the
    // end would show 15.
    before.push_back(U::Whole(Truncated(factor * static_cast<float>(Truncated(tick * static_cast<float>(ticks.TicksCount))))));
    before.push_back(U::Float(U::RecordComponent<DurationComponent>(buff, buffPath).Duration));
    return U::OneLine(data, std::move(before));
}

// A hit and the hit after it grows by a stacking bonus: B × the last stack factor.
DescriptionLines HitWithStackedBonus(const Context& sourceContext, const EntityPtr& entity, const DescriptionData& data,
                                     const std::string& bonusPath) {
    const auto record = U::ConfiguredRecord<DamageBuffTemplate>(bonusPath);
    const float bonus = FirstBonus(U::RecordComponent<DamageBuffComponent>(record, bonusPath));
    const auto& stacks = U::RecordComponent<FactorPerBuffStacksComponent>(record, bonusPath).FactorPerStack;
    // Checked here because back() on an empty list is undefined.
    if (stacks.empty()) throw DescriptionContentError("an empty stack factor list");
    const float hit = ContextFactor(sourceContext) * SumOf(entity);
    // The second number is the product alone, worked from the hit before truncation. A hit of 100
    // with a bonus of 0.5 and a last stack factor of 3 shows 100 and 150.
    return U::OneLine(data, {U::Whole(Truncated(hit)), U::Whole(Truncated(hit * (bonus * stacks.back())))});
}

// Here the entity is the tick buff itself, so the search starts from its own record: its first
// tick skill is a multi skill, and that one's second skill holds the percent damage. The
// percentage is shown without a unit factor and is not multiplied by the number of ticks.
DescriptionLines SnakeLikeDot(const EntityPtr& entity, const DescriptionData& data) {
    const std::string& own = OwnPath(entity);
    const auto buff = U::ConfiguredRecord<SimpleTickBuffTemplate>(own);
    const std::string& tickPath = U::At(U::RecordComponent<BuffTicksComponent>(buff, own).SkillsPath, 0);
    const auto multi = U::ConfiguredRecord<MultiSkillTemplate>(tickPath);
    const std::string& second = U::At(U::RecordComponent<MultiSkillComponent>(multi, tickPath).SkillsToUse, 1);
    return U::OneLine(data, {U::Whole(Truncated(SumOfRecord<PercentDamageSkillLevelTemplate>(second))),
                             U::Float(U::RecordComponent<DurationComponent>(buff, own).Duration)});
}

} // namespace

// The number comes from one fixed record with no unit factor, so neither the entity nor the
// context changes it.
DescriptionLines U::CustomAoeDamageDescription(const Context&, const EntityPtr&, const DescriptionData& data,
                                               DescriptionTypes) {
    return OneLine(data, {Whole(Truncated(
                             SumOfRecord<SimpleDamageSkillLevelTemplate>("bosses/guardian-of-chaos/skills/side-aoe-damage")))});
}

// The entity is the skill that adds the buff, and its component names the buff record. The
// context's unit supplies the factor.
DescriptionLines U::SimpleDotWithTicksCountDescription(const Context& sourceContext, const EntityPtr& entity,
                                                       const DescriptionData& data, DescriptionTypes) {
    return DotWithTicks<SimpleDamageSkillLevelTemplate>(data, Need<AddBuffSkillComponent>(entity).BuffConfigPath,
                                                        ContextFactor(sourceContext));
}

// Same path to the buff as the simple version above, but the tick's record is looked up as an area
// damage template. The two are not interchangeable, because the template decides which record is
// read.
DescriptionLines U::GetDotAoeDamageTickDescription(const Context& sourceContext, const EntityPtr& entity,
                                                   const DescriptionData& data, DescriptionTypes) {
    return DotWithTicks<SimpleAoeDamageSkillLevelTemplate>(data, Need<AddBuffSkillComponent>(entity).BuffConfigPath,
                                                           ContextFactor(sourceContext));
}

// The buff is named by the area buff component here, while its ticks are still read as simple
// damage.
DescriptionLines U::SimpleSimpleAoeDotWithTicksCountDescription(const Context& sourceContext, const EntityPtr& entity,
                                                                const DescriptionData& data, DescriptionTypes) {
    return DotWithTicks<SimpleDamageSkillLevelTemplate>(
        data, Need<SimpleAoeBuffSkillComponent>(entity).BuffConfigPath, ContextFactor(sourceContext));
}

// Shows three values: the hit, the total of the ticks and the duration. Both records are fixed, so
// the entity is not used.
DescriptionLines U::GetWarlockDotDescription(const Context& sourceContext, const EntityPtr&,
                                             const DescriptionData& data, DescriptionTypes) {
    const float factor = ContextFactor(sourceContext);
    const float hit = SumOfRecord<SimpleDamageSkillLevelTemplate>("bosses/orc-warlock/skills/dot-hit/damage-skill");
    // One factor serves both numbers, so the hit and the ticks are scaled for the same unit. The
    // hit is truncated on its own and is not part of the tick total.
    return DotWithTicks<SimpleDamageSkillLevelTemplate>(data, "bosses/orc-warlock/skills/dot-hit/buff", factor,
                                                        {Whole(Truncated(hit * factor))});
}

// Like the warlock's text in shape, but the opening hit is the damage of the entity itself and
// only the ticks come from a fixed record.
DescriptionLines U::GetMephistoDotDescription(const Context& sourceContext, const EntityPtr& entity,
                                              const DescriptionData& data, DescriptionTypes) {
    const float factor = ContextFactor(sourceContext);
    return DotWithTicks<SimpleDamageSkillLevelTemplate>(data, "bosses/mephisto/skills/impale/dot-buff", factor,
                                                        {Whole(Truncated(factor * SumOf(entity)))});
}

DescriptionLines U::GetLithHitDescription(const Context& sourceContext, const EntityPtr& entity,
                                          const DescriptionData& data, DescriptionTypes) {
    static const std::string kPath = "bosses/lith/skills/damage-random/damage-from-health-skill";
    const auto record = ConfiguredRecord<DamageFromHealthSkillTemplate>(kPath);
    const float percent = RecordComponent<DamageFromHealthSkillComponent>(record, kPath).DamagePercent;
    // The health share is stored as a fraction, so 0.25 is shown as 25. It takes no unit factor,
    // unlike the hit before it.
    return OneLine(data, {Whole(Truncated(ContextFactor(sourceContext) * SumOf(entity))), Float(percent * 100.0f)});
}

// The first hit is the entity's own and the second comes from a fixed record; one factor scales
// both, and each is truncated separately.
DescriptionLines U::GetSnakeSlaveSummonDescription(const Context& sourceContext, const EntityPtr& entity,
                                                   const DescriptionData& data, DescriptionTypes) {
    const float factor = ContextFactor(sourceContext);
    const float second = SumOfRecord<SimpleDamageSkillLevelTemplate>("bosses/snake-slave/skills/summon/aoe-damage-2");
    return OneLine(data, {Whole(Truncated(factor * SumOf(entity))), Whole(Truncated(factor * second))});
}

// The hit is the entity's own damage, while the bonus and its stack factors come from the fixed
// buff record. The giant slave's text below differs only in that record.
DescriptionLines U::GetScytheHitDescription(const Context& sourceContext, const EntityPtr& entity,
                                            const DescriptionData& data, DescriptionTypes) {
    return HitWithStackedBonus(sourceContext, entity, data, "bosses/scythe/skills/damage-random/damage-buff");
}

DescriptionLines U::GetGiantSlaveHitDescription(const Context& sourceContext, const EntityPtr& entity,
                                                const DescriptionData& data, DescriptionTypes) {
    return HitWithStackedBonus(sourceContext, entity, data, "bosses/giant-slave/skills/damage-random/damage-buff");
}

DescriptionLines U::GetMephistoCurseDescription(const Context& sourceContext, const EntityPtr& entity,
                                                const DescriptionData& data, DescriptionTypes) {
    // The duration comes first here and the damage second, the reverse of the tick texts that go
    // through DotWithTicks.
    return OneLine(data, {Float(DurationOfRecord<BuffTemplate>("bosses/mephisto/skills/curse/tick-buff")),
                          Whole(Truncated(ContextFactor(sourceContext) * SumOf(entity)))});
}

// The entity must be a tick buff that comes from a record, since SnakeLikeDot starts from its
// path. The context is not used.
DescriptionLines U::GetSnakeDotDescription(const Context&, const EntityPtr& entity, const DescriptionData& data,
                                           DescriptionTypes) {
    return SnakeLikeDot(entity, data);
}

DescriptionLines U::GetDemonMMDotDescription(const Context&, const EntityPtr& entity, const DescriptionData& data,
                                             DescriptionTypes) {
    return SnakeLikeDot(entity, data);
}

// Both hits are read through entities at fixed paths, so the entity passed in has no part in the
// numbers. The context's unit gives the factor for both.
DescriptionLines U::GetTreeGolemHitDescription(const Context& sourceContext, const EntityPtr&,
                                               const DescriptionData& data, DescriptionTypes) {
    const float factor = ContextFactor(sourceContext);
    const float first = SumOfCached("bosses/tree-golem/skills/damage-random/skill");
    const float second = SumOfCached("bosses/tree-golem/skills/damage-random/aoe-skill");
    return OneLine(data, {Whole(Truncated(factor * first)), Whole(Truncated(factor * second))});
}

DescriptionLines U::GetOrcBMHitsDescription(const Context& sourceContext, const EntityPtr& entity,
                                            const DescriptionData& data, DescriptionTypes) {
    const float factor = ContextFactor(sourceContext);
    const float first = SumOfCached("bosses/orc-blademaster/skills/damage-random/damage-skill-1");
    const float second = SumOfCached("bosses/orc-blademaster/skills/damage-random/damage-skill-2");
    // The first two hits come from fixed paths and the third is the entity's own, so the order of
    // these values is the order of the hits in the text.
    return OneLine(data, {Whole(Truncated(factor * first)), Whole(Truncated(factor * second)),
                          Whole(Truncated(factor * SumOf(entity)))});
}

DescriptionLines U::GetGoldGolemHitDescription(const Context& sourceContext, const EntityPtr& entity,
                                               const DescriptionData& data, DescriptionTypes) {
    const float factor = ContextFactor(sourceContext);
    const float other = SumOfCached("bosses/gold-golem/skills/damage-min/skill");
    // The hit from the fixed path goes first, ahead of the entity's own.
    return OneLine(data, {Whole(Truncated(factor * other)), Whole(Truncated(factor * SumOf(entity)))});
}

// The entity is a multi skill and its damage is found in its parts: skill 0 is the hit, skill 1
// adds the curse buff. Changing the order of SkillsToUse in the content would break this text.
DescriptionLines U::GetMummyCurseDescription(const Context&, const EntityPtr& entity, const DescriptionData& data,
                                             DescriptionTypes) {
    const auto& skills = Need<MultiSkillComponent>(entity).SkillsToUse;
    const EntityPtr hit = Prototype(At(skills, 0));
    const EntityPtr curse = Prototype(At(skills, 1));
    // This reference points into the curse prototype, which the local pointer keeps alive to the
    // end of the method.
    const std::string& buffPath = Need<AddBuffSkillComponent>(curse).BuffConfigPath;
    const auto record = ConfiguredRecord<DamageBuffTemplate>(buffPath);
    const float bonus = FirstBonus(RecordComponent<DamageBuffComponent>(record, buffPath));
    // The factor comes from the owner of the multi skill, not from the prototype of the hit. The
    // bonus is a fraction turned into a percentage, so 0.25 shows as 25.
    return OneLine(data, {Whole(Truncated(SumOf(hit) * OwnerFactor(entity))),
                          Whole(Truncated(bonus * 100.0f)),
                          Float(RecordComponent<DurationComponent>(record, buffPath).Duration)});
}

// Both damages are shown as configured, with no unit factor: the entity's own hit, then the one
// read from the fixed prototype. The duration belongs to the curse buff.
DescriptionLines U::GetDiabloCurseDescription(const Context&, const EntityPtr& entity, const DescriptionData& data,
                                              DescriptionTypes) {
    const EntityPtr after = Prototype("bosses/diablo/skills/curse-hit/post-damage-skill");
    return OneLine(data, {Whole(Truncated(SumOf(entity))), Whole(Truncated(SumOf(after))),
                          Float(DurationOfRecord<BuffTemplate>("bosses/diablo/skills/curse-hit/curse-buff"))});
}

DescriptionLines U::GetChortCurseDescription(const Context& sourceContext, const EntityPtr& entity,
                                             const DescriptionData& data, DescriptionTypes) {
    static const std::string kBonus = "bosses/chort/skills/dot/damage-buff";
    static const std::string kTicks = "bosses/chort/skills/dot/buff";
    const float factor = ContextFactor(sourceContext);
    const float bonus =
        FirstBonus(RecordComponent<DamageBuffComponent>(ConfiguredRecord<DamageBuffTemplate>(kBonus), kBonus));
    const float lastTick = SumOf(Prototype("bosses/chort/skills/dot/last-tick-skill"));
    const float duration = DurationOfRecord<BuffTemplate>("bosses/chort/skills/dot/multi-buff");
    const int32_t ticks =
        RecordComponent<BuffTicksComponent>(ConfiguredRecord<SimpleTickBuffTemplate>(kTicks), kTicks).TicksCount;
    // The ticks are truncated once, after factor, damage and count are multiplied, unlike in
    // DotWithTicks. With a factor of 2, damage of 10 and 5 ticks the first value is 100.
    return OneLine(data, {Whole(Truncated((factor * SumOf(entity)) * static_cast<float>(ticks))),
                          Whole(Truncated(duration)),
                          Whole(Truncated(factor * (bonus * (bonus * lastTick)))),
                          Whole(Truncated(factor * (bonus * lastTick)))});
}

// The entity is a multi buff whose second buff deals the damage. The duration is the multi buff's,
// while the period and the tick skill come from the inner buff, so the tick count is worked out
// from both records.
DescriptionLines U::GetOrcShamanDotDescription(const Context& sourceContext, const EntityPtr& entity,
                                               const DescriptionData& data, DescriptionTypes) {
    const std::string& own = OwnPath(entity);
    const auto multi = ConfiguredRecord<MultiBuffTemplate>(own);
    const float duration = RecordComponent<DurationComponent>(multi, own).Duration;
    const std::string& dotPath = At(RecordComponent<MultiBuffComponent>(multi, own).Buffs, 1);
    const auto dot = ConfiguredRecord<SimpleTickBuffTemplate>(dotPath);
    const auto& ticks = RecordComponent<BuffTicksComponent>(dot, dotPath);
    // The first tick of the duration is not counted; a buff shorter than one period counts none.
    const int32_t counted = std::max(TicksIn(duration, ticks.TicksPeriod) - 1, 0);
    const float tick = SumOfRecord<SimpleDamageSkillLevelTemplate>(At(ticks.SkillsPath, 0));
    // A duration of 5 with a period of 1 leaves 4 counted ticks. At 12.6 each they make 50.4, cut
    // to 50 before the factor; a factor of 1.5 then shows 75.
    const int32_t all = Truncated(tick * static_cast<float>(counted));
    return OneLine(data, {Whole(Truncated(ContextFactor(sourceContext) * static_cast<float>(all))),
                          Float(duration)});
}

// The entity's area buff leads to a multi buff holding the damage over time at index 0 and the
// execution at index 1. The text gives the tick total, the duration and the health percentage.
DescriptionLines U::GetWormExecutionDescription(const Context& sourceContext, const EntityPtr& entity,
                                                const DescriptionData& data, DescriptionTypes) {
    const std::string& multiPath = Need<SimpleAoeBuffSkillComponent>(entity).BuffConfigPath;
    std::unique_ptr<CachedOrTemporaryEntity> multi;
    try {
        multi = std::make_unique<CachedOrTemporaryEntity>(multiPath);
    } catch (const std::exception& error) {
        throw DescriptionContentError("no entity of \"" + multiPath + "\": " + error.what());
    }
    // The list and the two paths taken from it are references into the held entity, so multi has
    // to stay in scope until the records have been read.
    const auto& buffs = Need<MultiBuffComponent>(multi->Get()).Buffs;
    const std::string& dotPath = At(buffs, 0);
    const std::string& executionPath = At(buffs, 1);
    const float percent =
        RecordComponent<ExecutionBuffComponent>(ConfiguredRecord<ExecutionBuffTemplate>(executionPath), executionPath)
            .PercentToKill;
    const auto dot = ConfiguredRecord<SimpleTickBuffTemplate>(dotPath);
    const auto& ticks = RecordComponent<BuffTicksComponent>(dot, dotPath);
    const float duration = Need<DurationComponent>(multi->Get()).Duration;
    const float tick = SumOfRecord<SimpleDamageSkillLevelTemplate>(At(ticks.SkillsPath, 0));
    // A tick count set in the record wins; zero means it is worked out from the multi buff's
    // duration. With 6 and a period of 1.5 that is 4 ticks, and none is dropped as in the shaman's
    // text.
    const int32_t count = ticks.TicksCount != 0 ? ticks.TicksCount : TicksIn(duration, ticks.TicksPeriod);
    const int32_t all = Truncated(tick * static_cast<float>(count));
    return OneLine(data, {Whole(Truncated(ContextFactor(sourceContext) * static_cast<float>(all))),
                          Float(duration), Whole(Truncated(percent * 100.0f))});
}

DescriptionLines U::GetSpiderDotDescription(const Context& sourceContext, const EntityPtr& entity,
                                            const DescriptionData& data, DescriptionTypes) {
    // Index 1 is the second entry of the list, so the component needs at least two factors.
    const float stack = At(Need<FactorPerBuffStacksComponent>(entity).FactorPerStack, 1);
    // The product goes to the text without truncation, so it is not cut to a whole number here as
    // other damages are.
    return OneLine(data, {FloatText((ContextFactor(sourceContext) * stack) * SumOf(entity))});
}

DescriptionLines U::GetTeemoTentacleDescription(const Context& sourceContext, const EntityPtr& entity,
                                                const DescriptionData& data, DescriptionTypes) {
    const float kill = SumOfRecord<PercentDamageSkillLevelTemplate>("bosses/teemo/skills/summon-spider/kill-skill");
    // The second value is the percent damage of a fixed record and takes no unit factor; only the
    // entity's own damage is scaled.
    return OneLine(data, {Whole(Truncated(ContextFactor(sourceContext) * SumOf(entity))), Float(kill)});
}

DescriptionLines U::GetAnubisDotDescription(const Context&, const EntityPtr& entity, const DescriptionData& data,
                                            DescriptionTypes) {
    // The unit the buff came from, not the one the text is asked for.
    EntityPtr source;
    // The first source that is a unit wins; null entries and sources of other kinds are passed
    // over. If there is none, source stays null and is handed to UnitDamageFactor that way.
    for (const EntityPtr& candidate : Need<SourceComponent>(entity).Sources) {
        if (candidate && candidate->Has<UnitComponent>()) {
            source = candidate;
            break;
        }
    }
    // The damage is in the buff's second tick skill. Its record also names the stacking buff,
    // whose MaxCount gives the highest stack to show.
    const std::string& tickPath = At(Need<BuffTicksComponent>(entity).SkillsPath, 1);
    const auto tick = ConfiguredRecord<SimpleDamageSkillLevelTemplate>(tickPath);
    const auto& stacks = RecordComponent<FactorPerBuffStacksComponent>(tick, tickPath);
    const auto stackBuff = ConfiguredRecord<BuffTemplate>(stacks.BuffConfigPath);
    const int32_t most = RecordComponent<StackComponent>(stackBuff, stacks.BuffConfigPath).MaxCount;
    // A negative count would turn into a huge index in the cast to size_t below, so it is refused
    // first.
    if (most < 0) throw DescriptionContentError("a negative stack count");
    const float hit = RecordComponent<LevelableDamageDataComponent>(tick, tickPath).DamageData.Sum() *
                      UnitDamageFactor(source);
    // The factors are indexed by stack count, so the list must reach index MaxCount, one entry
    // more than the count itself. With factors 0, 1, 1.5 and 2, a MaxCount of 3 and a hit of 50,
    // the text shows 50 and 100.
    return OneLine(data, {Whole(Truncated(At(stacks.FactorPerStack, 1) * hit)),
                          Whole(Truncated(At(stacks.FactorPerStack, static_cast<std::size_t>(most)) * hit))});
}

DescriptionLines U::GetOrcBeduinDoubleHitDescription(const Context&, const EntityPtr& entity,
                                                     const DescriptionData& data, DescriptionTypes) {
    const float factor = OwnerFactor(entity);
    // The damage is read from a prototype made from the entity's path, not from the entity passed
    // in, which supplies only that path and the owner's factor. An entity without a path therefore
    // has no text.
    const EntityPtr own = Prototype(OwnPath(entity));
    const EntityPtr other = Prototype("bosses/orc-bedouin/skills/boss-damage-min");
    return OneLine(data, {Whole(Truncated(SumOf(own) * factor)), Whole(Truncated(SumOf(other) * factor))});
}

} // namespace Brevane
