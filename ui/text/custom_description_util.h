#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/damage_data.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/entity.h"
#include "presentation/description_components.h"
#include "presentation/text_state.h"

namespace Brevane {

using DescriptionLines = std::vector<MultiLanguage::TextStateData>;

// Computes the lines of a description whose entry names a logic key: (source context, described
// entity, the entry, the requested kind).
using DescriptionBuilder = DescriptionLines (*)(const std::vector<OstrumEcs::EntityPtr>& sourceContext,
                                                const OstrumEcs::EntityPtr& entity, const DescriptionData& data,
                                                DescriptionTypes type);

// Raised by a builder step when the content it reads is not there; the lookup turns it into an
// empty answer logged with the logic key, so a broken record never breaks a screen.
class DescriptionContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts built by code: one fixed table from logic key to builder, and the steps the builders
// share. Builders keep no state; each call makes a new list.
class CustomDescriptionUtil {
public:
    // The builder of the entry's logic key applied to the arguments. An unknown key, or content
    // a builder cannot read, answers an empty list (logged: an unknown key once per key).
    static DescriptionLines GetCustomDescription(const std::vector<OstrumEcs::EntityPtr>& sourceContext,
                                                 const DescriptionData& descriptionData,
                                                 const OstrumEcs::EntityPtr& entity, DescriptionTypes descriptionType);

    // The damage of the skill record's levelled damage times the factor, truncated; the level
    // changes nothing, that damage being the same at every level. 0, logged, without the record.
    static int32_t GetSimpleHitSkillDamage(const std::string& skillConfig, float bonusDamageFactor, int32_t level);

    // The table, built once on first use.
    static const std::map<std::string, DescriptionBuilder, std::less<>>& DescriptionLogic();
    // Whether the key's builder computes its text yet; the others answer empty, logged once.
    static bool HasBuilder(std::string_view logicKey);

    // --- the shared steps ---
    using Parameters = std::vector<MultiLanguage::TextParameter>;
    // 1. One line: the entry's key with the parameters (none held when there are none).
    static DescriptionLines OneLine(const DescriptionData& data, Parameters parameters);
    // 2. The first entity of the context that is a unit, or none (logged).
    static OstrumEcs::EntityPtr ContextUnit(const std::vector<OstrumEcs::EntityPtr>& sourceContext);
    // 3. The unit's damage bonus factor, 1 without a unit or a bonus.
    static float UnitDamageFactor(const OstrumEcs::EntityPtr& unit);
    // 4. The entries added up, times the factor, truncated toward zero.
    static int32_t DamageTotal(const DamageData& damage, float factor = 1.0f);
    // 5. factor × 100.
    static float PercentOfFactor(float factor) { return factor * 100.0f; }
    // 6. (multiplier − 1) × 100.
    static float PercentAboveOne(float multiplier) { return (multiplier - 1.0f) * 100.0f; }
    // 7. The name of the first entity holding node N, rendered when shown; an empty name (logged)
    // when none holds it.
    template <class N>
    static MultiLanguage::TextParameter SkillNameReference() {
        const auto node = OstrumEcs::Ecs::FirstNode<N>();
        return NameOf(node ? node->EntityPtr() : nullptr, N::NAME);
    }
    // 8. The value at the level and what the next level adds, written "+0;-#".
    static std::pair<std::string, std::string> SignedLevelStep(const std::vector<int32_t>& values, int32_t level);
    static std::pair<std::string, std::string> SignedLevelStep(const std::vector<float>& values, int32_t level);
    // 9. The lines a new entity of the record answers at the level; the entity is queued for
    // deferred removal.
    static DescriptionLines DelegatedDescription(const std::string& path, int32_t level, DescriptionTypes type);
    // 10. The record at the path as template T (raises DescriptionContentError when it is missing
    // or of another class), and one of its components (raises when absent).
    template <class T>
    static std::shared_ptr<const T> ConfiguredRecord(std::string_view path) {
        std::shared_ptr<const T> record;
        try {
            record = OstrumEcs::EcsConfigService::Current().GetConfig<T>(path);
        } catch (const std::exception& error) {
            throw DescriptionContentError("the record \"" + std::string(path) + "\" cannot be read: " + error.what());
        }
        if (!record) throw DescriptionContentError("the record \"" + std::string(path) + "\" is of another class");
        return record;
    }
    template <class C, class T>
    static const C& RecordComponent(const std::shared_ptr<const T>& record, std::string_view path) {
        const C* component = record->template Get<C>();
        if (!component) {
            throw DescriptionContentError("the record \"" + std::string(path) + "\" has no " +
                                          std::string(OstrumEcs::detail::TypeNameOf<C>()));
        }
        return *component;
    }
    // 11. One decimal.
    static std::string FloatText(float value);
    // 12. The name of the skill record at the path, rendered when shown.
    static MultiLanguage::TextParameter RecordSkillName(const std::string& path);

    // A component the described entity must hold (raises when absent).
    template <class C>
    static const C& Need(const OstrumEcs::EntityPtr& entity) {
        const C* component = entity ? entity->Get<C>() : nullptr;
        if (!component) {
            throw DescriptionContentError((entity ? entity->ToString() : std::string("no entity")) + " has no " +
                                          std::string(OstrumEcs::detail::TypeNameOf<C>()));
        }
        return *component;
    }
    // The entry at the position (raises for a shorter list).
    template <class T>
    static const T& At(const std::vector<T>& values, std::size_t position) {
        if (position >= values.size()) {
            throw DescriptionContentError("a list of " + std::to_string(values.size()) + " read at position " +
                                          std::to_string(position));
        }
        return values[position];
    }
    // The entry at the level, clamped to the list (raises for an empty one).
    template <class T>
    static T Leveled(const std::vector<T>& values, int32_t level) {
        if (values.empty()) throw DescriptionContentError("an empty per-level list");
        const int64_t last = static_cast<int64_t>(values.size()) - 1;
        const int64_t index = level < 0 ? 0 : (level > last ? last : level);
        return values[static_cast<std::size_t>(index)];
    }
    // Numbers as parameters: a 32-bit integer, a 32-bit float.
    static MultiLanguage::TextParameter Whole(int32_t value) { return static_cast<int64_t>(value); }
    static MultiLanguage::TextParameter Float(float value) { return static_cast<double>(value); }
    // The context unit's hero power as a float, 0 (logged) without a unit or the stat.
    static float HeroPower(const std::vector<OstrumEcs::EntityPtr>& sourceContext);
    // Logged with the logic key being answered.
    static void LogContent(const std::string& message);

    // --- the builders of stats, items and skills ---
#define BREVANE_DESCRIPTION_BUILDER(name)                                                                            \
    static DescriptionLines name(const std::vector<OstrumEcs::EntityPtr>& sourceContext,                            \
                                 const OstrumEcs::EntityPtr& entity, const DescriptionData& data, DescriptionTypes type)
    BREVANE_DESCRIPTION_BUILDER(GetBuffDurationDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSimpleLevelableDamageSkillDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSimpleLevelableAoeDamageSkillDescription);
    BREVANE_DESCRIPTION_BUILDER(GetAddBuffSkillDescription);
    BREVANE_DESCRIPTION_BUILDER(GetPartyHealthStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetPartyDamageStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHeroPowerStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMachineUnitItemDescription);
    BREVANE_DESCRIPTION_BUILDER(GetEquipmentBuffItemDescription);
    BREVANE_DESCRIPTION_BUILDER(GetNoLogicDescription);
    BREVANE_DESCRIPTION_BUILDER(GetUserHeroesHealthStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetUserHeroesPartyDamageStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetUserHeroesPartyHealthStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetUserHeroesPowerStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMachineHealthStatDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMassShieldSkillDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSimpleHealRepeatBonusDescription);
    // --- the builders of Priest and Shaman perks ---
    BREVANE_DESCRIPTION_BUILDER(GetAoeAttackBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetAoeHealsWeakestBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHotAttackBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHotJumpBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetRecoveryCritBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHotDispelPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetDispelBonusHealPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHealCritBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetAddHotDurPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetDispelShieldPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetPrayManaPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSummonAoeHealPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHealCdDecreasingBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetAllCdDecreasingBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetCastShieldPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetTotemsSPPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHeatDurationStacksPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetRitePercentHealPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetEarthHealWeakestPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetCheapTidePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetRiteHeatSynergyPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetWaveArmorPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetTideDispelPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHeatCastSpeedPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetOverhealShieldPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMaxManaPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetManaRegenPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetRiteHealBuffPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetStrongTidePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetRiteManaBonusPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetImprovedStormPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetTotemsAttackPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetEqualBloodPerkDescription);
    // --- the builders of boss skills ---
    BREVANE_DESCRIPTION_BUILDER(CustomAoeDamageDescription);
    BREVANE_DESCRIPTION_BUILDER(SimpleDotWithTicksCountDescription);
    BREVANE_DESCRIPTION_BUILDER(GetDotAoeDamageTickDescription);
    BREVANE_DESCRIPTION_BUILDER(SimpleSimpleAoeDotWithTicksCountDescription);
    BREVANE_DESCRIPTION_BUILDER(GetWarlockDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMephistoDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetLithHitDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSnakeSlaveSummonDescription);
    BREVANE_DESCRIPTION_BUILDER(GetScytheHitDescription);
    BREVANE_DESCRIPTION_BUILDER(GetGiantSlaveHitDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMephistoCurseDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSnakeDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetDemonMMDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetTreeGolemHitDescription);
    BREVANE_DESCRIPTION_BUILDER(GetOrcBMHitsDescription);
    BREVANE_DESCRIPTION_BUILDER(GetGoldGolemHitDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMummyCurseDescription);
    BREVANE_DESCRIPTION_BUILDER(GetDiabloCurseDescription);
    BREVANE_DESCRIPTION_BUILDER(GetChortCurseDescription);
    BREVANE_DESCRIPTION_BUILDER(GetOrcShamanDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetWormExecutionDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSpiderDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetTeemoTentacleDescription);
    BREVANE_DESCRIPTION_BUILDER(GetAnubisDotDescription);
    BREVANE_DESCRIPTION_BUILDER(GetOrcBeduinDoubleHitDescription);
    // --- the builders of Necro perks ---
    BREVANE_DESCRIPTION_BUILDER(GetSafeBloodPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetFirstSkeletPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSpawnSkeletPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetMaxHPPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetFastBonePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetStrongBonePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetHotBonePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSkullsArmorPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSkullsSwordPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetShieldHealPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSummonMasteryPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSkeletonMagesPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSummonDamagePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetStunCursePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetSacrificePerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetStrongDispelPerkDescription);
    BREVANE_DESCRIPTION_BUILDER(GetGolemDeathPerkDescription);
#undef BREVANE_DESCRIPTION_BUILDER

private:
    static MultiLanguage::TextParameter NameOf(const OstrumEcs::EntityPtr& holder, std::string_view nodeName);
};

} // namespace Brevane
