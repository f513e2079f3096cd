/*
 * Turns a description's logic key into lines of text with their numbers filled in.
 * GetCustomDescription looks the key up in one table of builders and runs the match; a builder
 * reads components of the entity, or of a configured record, and answers through OneLine, or
 * passes the request on to a buff through DelegatedDescription. A buff asked this way may come
 * back here under its own key, so the key used in log lines is shared state that each request
 * saves and restores. Builders may throw on bad content: GetCustomDescription logs a standard
 * exception and answers no lines.
 */
#include "ui/text/custom_description_util.h"

#include <exception>
#include <limits>
#include <set>

#include "battle/bonus_components.h"
#include "battle/number_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/battle_start_components.h"
#include "buffs/buff_components.h"
#include "buffs/buff_skill_kinds.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "buffs/equipment_buff_component.h"
#include "classes/priest/priest_heal_skills.h"
#include "config/templates/all_templates.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/group.h"
#include "meta/hero_stat_components.h"
#include "meta/level_utils.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "presentation/description_events.h"
#include "presentation/number_formatter.h"
#include "registry/nodes/priest.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/skill_components.h"
#include "skills/targeting/cached_or_temporary_entity.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using MultiLanguage::TextParameter;
using MultiLanguage::TextStateData;
using Context = std::vector<EntityPtr>;

namespace {

// The logic key being answered, for the log; builders may ask nested entities, which answer
// under their own keys.
std::string& CurrentKey() {
    static std::string key;
    return key;
}

// Sets the key for the length of one request and puts the former one back on destruction, also
// when a builder throws. After a nested request ends, the outer one logs under its own key again.
class CurrentKeyScope {
public:
    // The former key is copied in the initializer list, which runs before the body overwrites it.
    // With the two steps swapped the scope would restore the new key.
    explicit CurrentKeyScope(const std::string& key) : previous_(CurrentKey()) { CurrentKey() = key; }
    ~CurrentKeyScope() { CurrentKey() = previous_; }
    CurrentKeyScope(const CurrentKeyScope&) = delete;
    CurrentKeyScope& operator=(const CurrentKeyScope&) = delete;

private:
    std::string previous_;
};

// Stops at the largest int32_t, where adding one would be signed overflow and so undefined. At
// that level the current and the next value are the same entry, and the gain shown is 0.
int32_t NextLevel(int32_t level) { return level == std::numeric_limits<int32_t>::max() ? level : level + 1; }

// A new registered entity of the record, or a content error.
EntityPtr CreateFrom(const std::string& path) {
    // Both ways of failing, an exception from the config service and a null result, end in a
    // DescriptionContentError that names the path, so callers use the result without a null check.
    // The caller also has to schedule the removal of the entity once it has read it.
    EntityPtr entity;
    try {
        entity = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
    } catch (const std::exception& error) {
        throw DescriptionContentError("no entity can be made of \"" + path + "\": " + error.what());
    }
    if (!entity) throw DescriptionContentError("no entity can be made of \"" + path + "\"");
    return entity;
}

// The owner of the skill's skills group, or none.
EntityPtr SkillOwner(const EntityPtr& skill) {
    // A null skill and a skill outside any group both give no owner. Callers must take that as a
    // normal answer, as UnitDamageFactor does.
    const SkillsGroupComponent* group = skill ? skill->Get<SkillsGroupComponent>() : nullptr;
    return group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
}

} // namespace

// Gives the one table behind HasBuilder and GetCustomDescription, built on the first call and
// constant afterwards. Several keys may share a builder, as the three chaos-guard keys do, but a
// key has one entry: of two equal keys in this list the map would keep the first and drop the
// second without a word. Keys are matched whole, so "boss.warlock.dot" and
// "description.skills.boss.warlock.dot" are separate entries with different builders.
const std::map<std::string, DescriptionBuilder, std::less<>>& CustomDescriptionUtil::DescriptionLogic() {
    using U = CustomDescriptionUtil;
    // The transparent comparison std::less<> lets HasBuilder search with a string_view without
    // first making a std::string of it.
    static const std::map<std::string, DescriptionBuilder, std::less<>> table = {
        // Stats, items and skills.
        {"buff-duration", &U::GetBuffDurationDescription},
        {"simple-levelable-damage-skill", &U::GetSimpleLevelableDamageSkillDescription},
        {"simple-levelable-aoe-damage-skill", &U::GetSimpleLevelableAoeDamageSkillDescription},
        {"add-buff-skill", &U::GetAddBuffSkillDescription},
        {"party-health-stat-buff", &U::GetPartyHealthStatDescription},
        {"party-damage-stat-buff", &U::GetPartyDamageStatDescription},
        {"hero-power-stat-buff", &U::GetHeroPowerStatDescription},
        {"machine-unit-item", &U::GetMachineUnitItemDescription},
        {"equipment-buff", &U::GetEquipmentBuffItemDescription},
        {"no-logic", &U::GetNoLogicDescription},
        {"user-heroes-health-stat-buff", &U::GetUserHeroesHealthStatDescription},
        {"user-heroes-party-damage-stat-buff", &U::GetUserHeroesPartyDamageStatDescription},
        {"user-heroes-party-health-stat-buff", &U::GetUserHeroesPartyHealthStatDescription},
        {"user-heroes-power-stat-buff", &U::GetUserHeroesPowerStatDescription},
        {"machine-health-stat-buff", &U::GetMachineHealthStatDescription},
        {"mass-shield-skill", &U::GetMassShieldSkillDescription},
        {"description.perks.priest.heal-repeat-bonus", &U::GetSimpleHealRepeatBonusDescription},
        // Priest and Shaman perks, the mana perks and equal blood.
        {"description.perks.priest.aoe-attack-buff", &U::GetAoeAttackBuffPerkDescription},
        {"description.perks.priest.hot-attack", &U::GetHotAttackBuffPerkDescription},
        {"description.perks.priest.hot-jump", &U::GetHotJumpBuffPerkDescription},
        {"description.perks.priest.aoe-heals-weakest", &U::GetAoeHealsWeakestBuffPerkDescription},
        {"description.perks.priest.recovery-crit", &U::GetRecoveryCritBuffPerkDescription},
        {"description.perks.priest.hot-dispel", &U::GetHotDispelPerkDescription},
        {"description.perks.priest.dispel-bonus-heal", &U::GetDispelBonusHealPerkDescription},
        {"description.perks.priest.heal-crit", &U::GetHealCritBuffPerkDescription},
        {"description.perks.priest.add-hot-dur", &U::GetAddHotDurPerkDescription},
        {"description.perks.priest.dispel-shield", &U::GetDispelShieldPerkDescription},
        {"description.perks.priest.pray-mana", &U::GetPrayManaPerkDescription},
        {"description.perks.priest.summon-aoe-heal", &U::GetSummonAoeHealPerkDescription},
        {"description.perks.priest.heal-cd-decreasing", &U::GetHealCdDecreasingBuffPerkDescription},
        {"description.perks.priest.heal-all-cd-decreasing", &U::GetAllCdDecreasingBuffPerkDescription},
        {"description.perks.shaman.cast-shield", &U::GetCastShieldPerkDescription},
        {"description.perks.shaman.totems-sp", &U::GetTotemsSPPerkDescription},
        {"description.perks.shaman.heat-dur-stacks", &U::GetHeatDurationStacksPerkDescription},
        {"description.perks.shaman.rite-percent", &U::GetRitePercentHealPerkDescription},
        {"description.perks.shaman.earth-heal-weakest", &U::GetEarthHealWeakestPerkDescription},
        {"description.perks.shaman.cheap-tide", &U::GetCheapTidePerkDescription},
        {"description.perks.shaman.rite-heat-synergy", &U::GetRiteHeatSynergyPerkDescription},
        {"description.perks.shaman.wave-armor", &U::GetWaveArmorPerkDescription},
        {"description.perks.shaman.tide-dispel", &U::GetTideDispelPerkDescription},
        {"description.perks.shaman.heat-cast-speed", &U::GetHeatCastSpeedPerkDescription},
        {"description.perks.shaman.overheal-shield", &U::GetOverhealShieldPerkDescription},
        {"description.perks.shaman.max-mana", &U::GetMaxManaPerkDescription},
        {"description.perks.shaman.mana-regen", &U::GetManaRegenPerkDescription},
        {"description.perks.shaman.rite-heal-buff", &U::GetRiteHealBuffPerkDescription},
        {"description.perks.shaman.strong-tide", &U::GetStrongTidePerkDescription},
        {"description.perks.shaman.rite-mana-bonus", &U::GetRiteManaBonusPerkDescription},
        {"description.perks.shaman.improved-storm", &U::GetImprovedStormPerkDescription},
        {"description.perks.shaman.totems-attack", &U::GetTotemsAttackPerkDescription},
        {"description.perks.necro.equal-blood", &U::GetEqualBloodPerkDescription},
        // Boss skills.
        {"dot-aoe-damage-tick", &U::GetDotAoeDamageTickDescription},
        {"boss.anubis.dot", &U::GetAnubisDotDescription},
        {"boss.gold-golem.hit", &U::GetGoldGolemHitDescription},
        {"boss.warlock.dot", &U::GetWarlockDotDescription},
        {"boss.orc-bm.hits", &U::GetOrcBMHitsDescription},
        {"boss.spider.poison", &U::GetSpiderDotDescription},
        {"boss.teemo.tentacle", &U::GetTeemoTentacleDescription},
        {"boss.tree-golem.hit", &U::GetTreeGolemHitDescription},
        {"boss.snake.dot", &U::GetSnakeDotDescription},
        {"boss.demon-mm.dot", &U::GetDemonMMDotDescription},
        {"boss.desert-worm.execution", &U::GetWormExecutionDescription},
        {"boss.orc-beduin.double-hit", &U::GetOrcBeduinDoubleHitDescription},
        {"boss.mummy.curse", &U::GetMummyCurseDescription},
        {"boss.diablo.curse", &U::GetDiabloCurseDescription},
        {"boss.chort.curse", &U::GetChortCurseDescription},
        {"boss.orc-shaman.dot", &U::GetOrcShamanDotDescription},
        {"boss.desert-spirit.dot", &U::SimpleSimpleAoeDotWithTicksCountDescription},
        {"boss.mephisto.dot", &U::GetMephistoDotDescription},
        {"boss.mephisto.curse", &U::GetMephistoCurseDescription},
        {"boss.scythe.hit", &U::GetScytheHitDescription},
        {"boss.giant-slave.hit", &U::GetGiantSlaveHitDescription},
        {"boss.lith.hit", &U::GetLithHitDescription},
        {"boss.snake-slave.summon", &U::GetSnakeSlaveSummonDescription},
        {"description.skills.boss.chaos-guard.left", &U::CustomAoeDamageDescription},
        {"description.skills.boss.chaos-guard.right", &U::CustomAoeDamageDescription},
        {"description.skills.boss.chaos-guard.center", &U::CustomAoeDamageDescription},
        {"description.skills.boss.ent.dot", &U::SimpleDotWithTicksCountDescription},
        {"description.skills.boss.warlock.dot", &U::SimpleDotWithTicksCountDescription},
        // Necro perks.
        {"description.perks.necro.safe-blood", &U::GetSafeBloodPerkDescription},
        {"description.perks.necro.first-skelet", &U::GetFirstSkeletPerkDescription},
        {"description.perks.necro.spawn-skelet", &U::GetSpawnSkeletPerkDescription},
        {"description.perks.necro.max-hp", &U::GetMaxHPPerkDescription},
        {"description.perks.necro.fast-bone", &U::GetFastBonePerkDescription},
        {"description.perks.necro.strong-bone", &U::GetStrongBonePerkDescription},
        {"description.perks.necro.hot-bone", &U::GetHotBonePerkDescription},
        {"description.perks.necro.skulls-armor", &U::GetSkullsArmorPerkDescription},
        {"description.perks.necro.skulls-sword", &U::GetSkullsSwordPerkDescription},
        {"description.perks.necro.shield-heal", &U::GetShieldHealPerkDescription},
        {"description.perks.necro.summon-mastery", &U::GetSummonMasteryPerkDescription},
        {"description.perks.necro.skeleton-mages", &U::GetSkeletonMagesPerkDescription},
        {"description.perks.necro.summon-damage", &U::GetSummonDamagePerkDescription},
        {"description.perks.necro.stun-curse", &U::GetStunCursePerkDescription},
        {"description.perks.necro.sacrifice", &U::GetSacrificePerkDescription},
        {"description.perks.necro.strong-dispel", &U::GetStrongDispelPerkDescription},
        {"description.perks.necro.golem-death", &U::GetGolemDeathPerkDescription},
    };
    return table;
}

// Applies the same test as GetCustomDescription, a present key with a non-null builder, but logs
// nothing, so it can be used to ask about keys that may be unknown.
bool CustomDescriptionUtil::HasBuilder(std::string_view logicKey) {
    const auto& table = DescriptionLogic();
    const auto found = table.find(logicKey);
    return found != table.end() && found->second != nullptr;
}

DescriptionLines CustomDescriptionUtil::GetCustomDescription(const Context& sourceContext,
                                                             const DescriptionData& descriptionData,
                                                             const EntityPtr& entity, DescriptionTypes descriptionType) {
    // A description without a logic key is no error here: it answers no lines and leaves no log
    // entry.
    if (!descriptionData.LogicKey) return {};
    const std::string& key = *descriptionData.LogicKey;
    const auto& table = DescriptionLogic();
    const auto found = table.find(key);
    if (found == table.end() || !found->second) {
        // Logged once per key: a screen asks again every time it opens.
        static std::set<std::string, std::less<>> logged;
        // The insert reports true just the first time a key is seen, so the test and the record of
        // it are one step. The set lives as long as the program, which keeps later requests for
        // the same key quiet.
        if (logged.insert(key).second) {
            Platform::Log::Error("No description builder has the logic key \"" + key + "\"; it answers no text");
        }
        return {};
    }
    // Must stand before the try block: the scope is then still alive in the handler below, and
    // LogContent there names this request's key. Declared inside the try, it would be undone
    // before the handler ran.
    CurrentKeyScope scope(key);
    try {
        return found->second(sourceContext, entity, descriptionData, descriptionType);
    } catch (const std::exception& error) {
        // Stopping the exception here limits the damage to one description. In a nested request
        // the inner call returns no lines, and the outer builder goes on with what it has.
        LogContent(error.what());
        return {};
    }
}

// Reads the key from the shared state, so it is meant for code that runs inside a request. Some
// helpers call it and still return a fallback, in which case the line is shown with that fallback
// in it.
void CustomDescriptionUtil::LogContent(const std::string& message) {
    Platform::Log::Error("The description \"" + CurrentKey() + "\" answers no text: " + message);
}

// Answers a plain number instead of lines and stands apart from the key table, so its log entry
// names the skill's config path rather than a logic key. The bonus factor comes from the caller;
// no owner is looked up here.
int32_t CustomDescriptionUtil::GetSimpleHitSkillDamage(const std::string& skillConfig, float bonusDamageFactor,
                                                       int32_t /*level*/) {
    try {
        CachedOrTemporaryEntity skill(skillConfig);
        return DamageTotal(Need<LevelableDamageDataComponent>(skill.Get()).DamageData, bonusDamageFactor);
    } catch (const std::exception& error) {
        Platform::Log::Error("The damage of the skill \"" + skillConfig + "\" cannot be read: " + error.what());
        // A failed read looks the same to the caller as a skill that does 0 damage; the log entry
        // alone tells them apart.
        return 0;
    }
}

// --- shared steps ---

DescriptionLines CustomDescriptionUtil::OneLine(const DescriptionData& data, Parameters parameters) {
    // Builds the single line most builders here answer with: the translation key comes from the
    // description's data, the values from the builder. The order of the parameters is the order
    // the builder lists them in, so changing it in a builder changes which value the text shows
    // where.
    TextStateData line;
    line.TranslationKey = data.TranslationKey;
    // A text without parameters holds none, as a plain key does.
    if (!parameters.empty()) line.Parameters = std::move(parameters);
    return {std::move(line)};
}

// Takes the first entity in the request that is a unit, so the order of the context decides when
// it holds several. Null entries are skipped. Finding none is logged and answered with null
// instead of thrown, which lets the caller finish its text with a fallback number.
EntityPtr CustomDescriptionUtil::ContextUnit(const Context& sourceContext) {
    for (const EntityPtr& entity : sourceContext) {
        if (entity && entity->Has<UnitComponent>()) return entity;
    }
    LogContent("the request names no unit to describe it for");
    return nullptr;
}

// Falls back to 1, the factor that changes nothing, for a missing unit as well as for a unit
// without a bonus. A skill that nobody owns therefore shows its base damage instead of 0.
float CustomDescriptionUtil::UnitDamageFactor(const EntityPtr& unit) {
    const DamageBonusComponent* bonus = unit ? unit->Get<DamageBonusComponent>() : nullptr;
    return bonus ? bonus->BonusFactor : 1.0f;
}

// Multiplies the sum of the damage once and drops the fraction last. A sum of 25 with a factor of
// 1.5 is 37.5 and gives 37; cutting each part before adding could lose more than one fraction.
int32_t CustomDescriptionUtil::DamageTotal(const DamageData& damage, float factor) {
    return TruncateToInt(damage.Sum() * factor);
}

// Returns the value at this level and the gain the next level brings, not the next value itself.
// With 10 at this level and 15 at the next, the pair is made from 10 and 5.
std::pair<std::string, std::string> CustomDescriptionUtil::SignedLevelStep(const std::vector<int32_t>& values,
                                                                           int32_t level) {
    // Widened to 64 bits before subtracting, because the difference of two int32_t values may not
    // fit in one: from 2,000,000,000 down to -2,000,000,000 is a step of -4,000,000,000.
    const int64_t current = Leveled(values, level);
    const int64_t next = Leveled(values, NextLevel(level));
    return {NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, current),
            NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, next - current)};
}

// The same pair for fractional values. The gain is taken from the raw numbers and formatted
// afterwards, so 1.5 followed by 4.0 passes 2.5 to the formatter; subtracting already formatted
// values would add up their rounding.
std::pair<std::string, std::string> CustomDescriptionUtil::SignedLevelStep(const std::vector<float>& values,
                                                                           int32_t level) {
    const float current = Leveled(values, level);
    const float next = Leveled(values, NextLevel(level));
    return {NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, current),
            NumberFormatter::Format(NumberFormatter::WHOLE_DELTA_FORMAT, next - current)};
}

// Lets a buff describe itself: makes a short-lived entity from its record, gives it the asker's
// level, sends it the description event and returns the lines its handlers left there. The text
// and its key are then the buff's own, not those of the item or skill that asked.
DescriptionLines CustomDescriptionUtil::DelegatedDescription(const std::string& path, int32_t level,
                                                             DescriptionTypes type) {
    const EntityPtr created = CreateFrom(path);
    // Has to come before the event, since builders read the level from the entity while they
    // answer. Sent first, the event would be answered for whatever level the new entity starts
    // with.
    LevelUtils::SetLevel(created, level);
    GetDescriptionEvent request(type);
    created->SendEvent(request);
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(created);
    // The explicit move is needed: a member of a local object is not moved by a plain return, and
    // the lines would be copied.
    return std::move(request.Result);
}

std::string CustomDescriptionUtil::FloatText(float value) { return NumberFormatter::GetFloatFormat(value); }

// Reads the name straight from the skill's record, so no entity is made or has to be removed. The
// parameter is itself a text with a translation key, which leaves the name to be translated along
// with the line it stands in.
TextParameter CustomDescriptionUtil::RecordSkillName(const std::string& path) {
    const auto record = ConfiguredRecord<SkillTemplate>(path);
    auto name = std::make_shared<TextStateData>();
    name->TranslationKey = RecordComponent<NameComponent>(record, path).NameKey;
    return name;
}

// Like RecordSkillName, but for an entity that already exists. A missing holder or a missing name
// is logged and not thrown, and the result is a valid pointer in both cases, so the other
// parameters of the line keep their places.
TextParameter CustomDescriptionUtil::NameOf(const EntityPtr& holder, std::string_view nodeName) {
    auto name = std::make_shared<TextStateData>();
    const NameComponent* component = holder ? holder->Get<NameComponent>() : nullptr;
    if (component) {
        name->TranslationKey = component->NameKey;
    } else {
        // The two causes get different messages: an entity that lacks a name is printed so it can
        // be found, while for a missing entity there is just the node's name to go by.
        LogContent(holder ? holder->ToString() + " of " + std::string(nodeName) + " has no name"
                          : "no entity holds " + std::string(nodeName) + " to name");
        name->TranslationKey = std::string();
    }
    return name;
}

// Answers 0 when the request has no unit or the unit has no hero power, and the texts built on it
// then show 0 instead of vanishing.
float CustomDescriptionUtil::HeroPower(const Context& sourceContext) {
    const EntityPtr unit = ContextUnit(sourceContext);
    // Returns without logging, because ContextUnit has already reported the missing unit.
    if (!unit) return 0.0f;
    const HeroPowerStatComponent* stat = unit->Get<HeroPowerStatComponent>();
    if (!stat) {
        LogContent(unit->ToString() + " has no hero power");
        return 0.0f;
    }
    return static_cast<float>(stat->HeroPowerStat);
}

// --- builders of stats, items and skills ---

DescriptionLines CustomDescriptionUtil::GetPartyHealthStatDescription(const Context&, const EntityPtr& entity,
                                                                      const DescriptionData& data, DescriptionTypes) {
    // The builders of this group, for party health, party damage and hero power, show one number:
    // the entry for the entity's own level. The user-heroes and machine-health builders further
    // down show the gain of the next level as well.
    const auto& buff = Need<PartyHealthStatBuffComponent>(entity);
    return OneLine(data, {Whole(Leveled(buff.StatDelta, LevelUtils::GetLevel(entity)))});
}

DescriptionLines CustomDescriptionUtil::GetPartyDamageStatDescription(const Context&, const EntityPtr& entity,
                                                                      const DescriptionData& data, DescriptionTypes) {
    const auto& buff = Need<PartyDamageStatBuffComponent>(entity);
    // Goes through Float where party health and hero power use Whole, so this delta is not treated
    // as a whole number.
    return OneLine(data, {Float(Leveled(buff.StatDelta, LevelUtils::GetLevel(entity)))});
}

DescriptionLines CustomDescriptionUtil::GetHeroPowerStatDescription(const Context&, const EntityPtr& entity,
                                                                    const DescriptionData& data, DescriptionTypes) {
    const auto& buff = Need<HeroPowerStatBuffComponent>(entity);
    return OneLine(data, {Whole(Leveled(buff.StatDelta, LevelUtils::GetLevel(entity)))});
}

namespace {

// Shared by the builders whose text shows the current value first and the next level's gain
// second. The element type of the list picks the SignedLevelStep overload, so a component may
// store its steps as int32_t or float without a change here; a list of another type does not
// compile.
template <class List>
DescriptionLines LevelStepLine(const EntityPtr& entity, const DescriptionData& data, const List& values) {
    auto [current, gain] = CustomDescriptionUtil::SignedLevelStep(values, LevelUtils::GetLevel(entity));
    return CustomDescriptionUtil::OneLine(data, {std::move(current), std::move(gain)});
}

} // namespace

DescriptionLines CustomDescriptionUtil::GetUserHeroesHealthStatDescription(const Context&, const EntityPtr& entity,
                                                                           const DescriptionData& data,
                                                                           DescriptionTypes) {
    // This builder and the ones after it that call LevelStepLine differ just in the component they
    // need and in the name of its list, which is Delta in some and StatDelta in others.
    return LevelStepLine(entity, data, Need<UserHeroesHealthStatBuffComponent>(entity).Delta);
}

DescriptionLines CustomDescriptionUtil::GetMachineHealthStatDescription(const Context&, const EntityPtr& entity,
                                                                        const DescriptionData& data, DescriptionTypes) {
    return LevelStepLine(entity, data, Need<MachineHealthStatBuffComponent>(entity).Delta);
}

DescriptionLines CustomDescriptionUtil::GetUserHeroesPartyHealthStatDescription(const Context&,
                                                                                const EntityPtr& entity,
                                                                                const DescriptionData& data,
                                                                                DescriptionTypes) {
    return LevelStepLine(entity, data, Need<UserHeroesPartyHealthBuffComponent>(entity).StatDelta);
}

DescriptionLines CustomDescriptionUtil::GetUserHeroesPowerStatDescription(const Context&, const EntityPtr& entity,
                                                                          const DescriptionData& data,
                                                                          DescriptionTypes) {
    return LevelStepLine(entity, data, Need<UserHeroesPowerBuffComponent>(entity).StatDelta);
}

DescriptionLines CustomDescriptionUtil::GetUserHeroesPartyDamageStatDescription(const Context&,
                                                                                const EntityPtr& entity,
                                                                                const DescriptionData& data,
                                                                                DescriptionTypes) {
    return LevelStepLine(entity, data, Need<UserHeroesPartyDamageBuffComponent>(entity).StatDelta);
}

// Follows two records to reach a text: the item names a unit, the unit's record lists the buffs it
// starts battle with, and the first of these describes itself at the item's level. The order of
// that list therefore matters, as later buffs do not appear in the item's text.
DescriptionLines CustomDescriptionUtil::GetMachineUnitItemDescription(const Context&, const EntityPtr& entity,
                                                                      const DescriptionData&, DescriptionTypes type) {
    const std::string& unitPath = Need<MachineUnitComponent>(entity).MachineUnitConfigPath;
    // Kept in a local variable because buffs below is a reference into this record and must not
    // outlive it.
    const auto unit = ConfiguredRecord<Templates::UnitTemplate>(unitPath);
    const auto& buffs = RecordComponent<BattleInitialBuffsComponent>(unit, unitPath).BuffsToApplyOnBattleStart;
    return DelegatedDescription(At(buffs, 0), LevelUtils::GetLevel(entity), type);
}

// Joins the answers of the item's buffs in the order of their paths: one buff with one line and
// another with two give three lines. No paths give no lines. An error thrown for one path leaves
// the loop, and the lines gathered before it are lost too.
DescriptionLines CustomDescriptionUtil::GetEquipmentBuffItemDescription(const Context&, const EntityPtr& entity,
                                                                        const DescriptionData&, DescriptionTypes type) {
    // A copy: describing a buff may run handlers that touch the item.
    const std::vector<std::string> paths = Need<EquipmentBuffComponent>(entity).BuffConfigPaths;
    const int32_t level = LevelUtils::GetLevel(entity);
    DescriptionLines lines;
    for (const std::string& path : paths) {
        DescriptionLines answer = DelegatedDescription(path, level, type);
        for (auto& line : answer) lines.push_back(std::move(line));
    }
    return lines;
}

DescriptionLines CustomDescriptionUtil::GetNoLogicDescription(const Context&, const EntityPtr&,
                                                              const DescriptionData& data, DescriptionTypes) {
    // The empty list makes OneLine leave the parameters unset, so the result is the same as a
    // plain translation key. The entity is not read and may be anything.
    return OneLine(data, {});
}

DescriptionLines CustomDescriptionUtil::GetSimpleLevelableDamageSkillDescription(const Context&,
                                                                                 const EntityPtr& entity,
                                                                                 const DescriptionData& data,
                                                                                 DescriptionTypes) {
    const auto& damage = Need<LevelableDamageDataComponent>(entity).DamageData;
    return OneLine(data, {Whole(DamageTotal(damage, UnitDamageFactor(SkillOwner(entity))))});
}

DescriptionLines CustomDescriptionUtil::GetSimpleLevelableAoeDamageSkillDescription(const Context& sourceContext,
                                                                                    const EntityPtr& entity,
                                                                                    const DescriptionData& data,
                                                                                    DescriptionTypes type) {
    // An area skill shows the same figure as a single hit; it is not multiplied by a number of
    // targets.
    return GetSimpleLevelableDamageSkillDescription(sourceContext, entity, data, type);
}

// The skill adds no line of its own: its translation key is left aside and the buff answers at the
// skill's level.
DescriptionLines CustomDescriptionUtil::GetAddBuffSkillDescription(const Context&, const EntityPtr& entity,
                                                                   const DescriptionData&, DescriptionTypes type) {
    return DelegatedDescription(Need<AddBuffSkillComponent>(entity).BuffConfigPath, LevelUtils::GetLevel(entity), type);
}

// Shows the size of the shield, the buff's factor times the hero power of the context's unit, and
// then its duration. A factor of 1.5 and a hero power of 200 give 300. Without a unit or its hero
// power the size is 0 but the duration still shows.
DescriptionLines CustomDescriptionUtil::GetMassShieldSkillDescription(const Context& sourceContext,
                                                                      const EntityPtr& entity,
                                                                      const DescriptionData& data, DescriptionTypes) {
    // Both values live only on the buff, so a temporary entity is made just to read them. No event
    // is sent to it.
    const EntityPtr buff = CreateFrom(Need<SimpleAoeBuffSkillComponent>(entity).BuffConfigPath);
    // Declared outside the try block and copied by value, so that the numbers stay usable after
    // the entity has been handed over for removal.
    float factor = 0.0f;
    float duration = 0.0f;
    try {
        factor = Need<SpellPowerFactorComponent>(buff).SpellPowerFactor;
        duration = Need<DurationComponent>(buff).Duration;
    } catch (...) {
        // Either component may be missing and make Need throw. The removal is scheduled here
        // before the error goes on to GetCustomDescription, or the temporary entity would stay
        // behind each time the text is asked for.
        OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
        throw;
    }
    OstrumEcs::EcsScheduler::RemoveEntityWithDelay(buff);
    return OneLine(data, {Float(factor * HeroPower(sourceContext)), FloatText(duration)});
}

// Reads the duration from the asked entity itself, without a level step, so the text is the same
// at each level unless something else changes the component.
DescriptionLines CustomDescriptionUtil::GetBuffDurationDescription(const Context&, const EntityPtr& entity,
                                                                   const DescriptionData& data, DescriptionTypes) {
    return OneLine(data, {FloatText(Need<DurationComponent>(entity).Duration)});
}

// Describes one fixed buff record instead of the asked entity, which is why the entity stays
// unnamed. Moving that record means changing the path here too, since nothing else in the request
// leads to it.
DescriptionLines CustomDescriptionUtil::GetSimpleHealRepeatBonusDescription(const Context&, const EntityPtr&,
                                                                            const DescriptionData& data,
                                                                            DescriptionTypes) {
    static constexpr std::string_view kPath = "heroes/novice/perks/simple-heal-repeat-bonus/simple-heal-bonus-buff";
    const auto record = ConfiguredRecord<Templates::PriestSimpleHealRepeatBonusBuffTemplate>(kPath);
    const float factor = RecordComponent<PriestSimpleHealRepeatBonusBuffComponent>(record, kPath).HealBonusFactor;
    // The first parameter is the skill's name, tied to its node type at compile time rather than
    // to a path; the second is the bonus, put through PercentAboveOne so that the text does not
    // show the raw factor.
    return OneLine(data, {SkillNameReference<Nodes::PriestSimpleHealLogicSystem_SkillNode>(),
                          Float(PercentAboveOne(factor))});
}

} // namespace Brevane
