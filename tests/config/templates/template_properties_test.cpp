#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/entity_cache/entity_cache_components.h"
#include "config/templates/all_templates.h"
#include "registry/declared/comp-a.h"
#include "registry/declared/comp-b.h"
#include "registry/declared/comp-c.h"
#include "registry/declared/comp-d.h"
#include "ecs/type_name.h"

namespace {

using namespace Brevane::Templates;
using Brevane::SkillTemplate;
using Names = std::vector<std::string_view>;

// The property order that a record's prototype follows, as a fresh instance of the class enumerates it.
template <class T>
Names PropertyNamesOf() {
    return T{}.PropertyNames();
}

// Every declaration along the base chain, a declared-again property once per declaring class.
template <class T>
void CollectDeclarations(std::vector<std::pair<std::string_view, std::string_view>>& out) {
    if constexpr (!std::is_same_v<T, OstrumEcs::Template>) {
        OstrumEcs::ForEachType<typename T::OwnProperties>([&]<class C>() {
            out.emplace_back(OstrumEcs::detail::TypeNameOf<T>(), OstrumEcs::PropertyNameOf<C>());
        });
        CollectDeclarations<typename T::BaseTemplate>(out);
    }
}

template <class T>
constexpr std::string_view QualifiedName() {
    return OstrumEcs::detail::TrimSignature(__PRETTY_FUNCTION__, "T = ");
}

Names Cat(std::initializer_list<Names> parts) {
    Names out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Names Without(Names names, std::string_view drop) {
    names.erase(std::remove(names.begin(), names.end(), drop), names.end());
    return names;
}

const Names kBuff = {
    "BuffComponent", "IncomeAffectionBuffComponent", "OutcomeAffectionBuffComponent",
    "SpellPowerFactorComponent", "NameComponent", "DescriptionComponent", "StackComponent",
    "BuffStacksChangeOnDurationEndComponent", "StacksCountPerBuffComponent",
    "UpdateDurationOnNewStackComponent", "SourceComponent", "VisibilityComponent", "DurationComponent",
    "PositiveComponent", "NegativeComponent", "SpriteComponent", "DispelableComponent",
    "ComparableComponent", "BuffVfxComponent", "PersistentComponent", "CampaignPersistentComponent",
    "SpecialPlayerVisibleBuffComponent", "UniqueComponent", "LevelComponent", "RemovableOnDeathComponent",
    "BuffJumpOnEndComponent", "CanTargetDeadComponent", "CanTargetEmptyComponent", "CanTargetUnitComponent",
    "RestrictTargetByBuffsComponent", "NoStacksEndBuffComponent", "FactorPerBuffStacksComponent",
    "FlyingNumberComponent", "AITargetComponent", "AddDurationOnSameBuffComponent", "ChildBuffComponent",
    "LifeDurationUIBuffComponent"};

const Names kSkill = {
    "SkillComponent", "FinishingSkillComponent", "CritComponent", "CustomAoeComponent",
    "SpellPowerFactorComponent", "GiveableComponent", "ChargesCountComponent", "NameComponent",
    "DescriptionComponent", "CastComponent", "LevelComponent", "PositiveComponent", "NegativeComponent",
    "SpriteComponent", "ManaCostComponent", "CooldownComponent", "EquipableComponent",
    "SkillIncrustationAffectionComponent", "AITargetComponent", "SourceComponent", "CastSkillVfxComponent",
    "ApplySkillVfxComponent", "ApplySkillSfxComponent", "CastSkillSfxComponent",
    "GlobalCooldownTriggerComponent", "ConditionLinkComponent", "BuffGroupComponent",
    "OnApplyCooldownDecreasingComponent", "BonusDurationComponent", "OverhealDamageComponent",
    "VampiricComponent", "CanTargetDeadComponent", "CanTargetEmptyComponent", "CanTargetUnitComponent",
    "DispelSkillTargetComponent", "RestrictTargetByBuffsComponent", "OneOffSkillComponent",
    "AINextPossibleSkillsComponent", "AISkillPriorityComponent", "VisibilityComponent",
    "DispelSkillComponent", "CampaignCountedDownCooldownComponent", "TapSkillComponent",
    "FlyingNumberComponent", "FactorPerBuffStacksComponent", "SubSkillComponent", "CachableEntityComponent",
    "CastTargetDefinitionComponent", "CanTargetTotemComponent", "CanBeCastedByDeadComponent",
    "CanTargetEnemyComponent"};

const Names kUnit = {
    "UnitComponent", "NameComponent", "DescriptionComponent", "HealthComponent", "HealthBonusComponent",
    "ShieldComponent", "UnitClassComponent", "AutoLevelingComponent", "MachineComponent",
    "UnitGroupComponent", "BuffGroupComponent", "UIGroupComponent", "AIComponent",
    "SkillsConfigsComponent", "PotentialHealComponent", "UnitStagesComponent", "AISpeedComponent",
    "SkillsGroupComponent", "ManaComponent", "AggroComponent", "StunComponent", "SilenceComponent",
    "SelfComponent", "DamageBonusComponent", "CastSpeedComponent", "BattleInitialBuffsComponent",
    "BattleInitialSkillsComponent", "InitialBuffsComponent", "ArmorComponent",
    "DeadUnitMoraleDeltaComponent", "ScalableByLevelComponent", "SourceComponent", "ExperienceComponent",
    "LivingComponent", "HealthTriggerComponent", "SpriteComponent", "PaperDollComponent", "LevelComponent",
    "SummonedUnitComponent", "RessurectableComponent", "HexUnitComponent", "VampiricComponent",
    "MultiCasterComponent", "AutoActivatableStageComponent", "BossDamageProgressionComponent",
    "BossHealthProgressionComponent", "CooldownSpeedComponent", "TotemComponent", "CastShieldComponent",
    "OverhealShieldComponent", "SelectedComponent", "ReversedHealthUIComponent", "FlyingNumberComponent"};

const Names kPartyMember = {"PartyMemberComponent", "AutoAttackComponent", "ClassBonusesComponent",
                            "SkeletonComponent", "GolemComponent"};

const Names kHero = {
    "PersistentComponent", "SkillsUnlockingComponent", "PartyHealthStatComponent", "PartyArmorStatComponent",
    "PartyDamageStatComponent", "MachineHealthStatComponent", "HeroPowerStatComponent",
    "HeroHealthStatComponent", "CritComponent", "HeroMasteryStatComponent", "HeroTutorialComponent",
    "HeroTutorialProgressComponent", "CampaignComponent", "GiveableComponent", "UserItemComponent",
    "HeroComponent", "PerksPoolComponent", "ExperienceStagesComponent", "LevelUpPriceComponent",
    "PartyHealthBonusComponent", "PartyAutoAttackBonusComponent", "CampaignHeroComponent",
    "SpellDamageBonusComponent", "HeroMarketOrderComponent", "PriceComponent", "HeroLockedComponent",
    "HeroHealthBonusComponent", "MachineBonusHealthComponent", "HeroLevelRewardComponent",
    "CastQueueComponent"};

const Names kNecro = {
    "NecroComponent", "SafeBloodPerkComponent", "EqualBloodPerkComponent", "FirstSkeletonPerkComponent",
    "FastBonePerkComponent", "StrongBonePerkComponent", "BoneHotPerkComponent", "SkullsArmorPerkComponent",
    "SkullsSwordPerkComponent", "ShieldHealPerkComponent", "ShieldBoneReturnPerkComponent",
    "SummonMasteryPerkComponent", "SkeletonMagePerkComponent", "SummonDamagePerkComponent",
    "StunCursePerkComponent", "GolemSacrificePerkComponent", "GolemDeathHealPerkComponent"};

const Names kShaman = {
    "ShamanComponent", "TotemsSpellPowerBuffComponent", "HeatDurationStacksPerkComponent",
    "RitePercentHealPerkComponent", "EarthTotemHealWeakestPerkComponent", "CheapTidePerkComponent",
    "RiteHeatSynergyPerkComponent", "WaveArmorPerkComponent", "TideDispelPerkComponent",
    "HeatCastSpeedPerkComponent", "RiteHealBuffPerkComponent", "RiteManaBonusHealPerkComponent",
    "ImprovedStormTotemPerkComponent", "TotemsAttackPerkComponent", "ImprovedChainHealComponent"};

const Names kItem = {
    "NameComponent", "DescriptionComponent", "RarityComponent", "GiveableComponent", "SpriteComponent",
    "LevelComponent", "CountComponent", "UnitItemComponent", "UserItemComponent", "PriceComponent",
    "EquipmentBuffComponent", "PersistentComponent", "CampaignPersistentComponent",
    "ExperienceStagesComponent", "DisintegrationExperienceComponent"};

const Names kEquipmentItem = {"EquipmentComponent", "EquipableComponent", "PaperDollComponent",
                              "ItemGroupComponent", "ExperienceComponent"};

struct OrderCase {
    const char* label;
    Names (*actual)();
    Names expected;
};

const std::vector<OrderCase>& OrderCases() {
    static const std::vector<OrderCase> cases = {
        {"BuffTemplate", &PropertyNamesOf<BuffTemplate>, kBuff},
        {"ArmorBuffTemplate", &PropertyNamesOf<ArmorBuffTemplate>, Cat({{"ArmorBuffComponent"}, kBuff})},
        {"EarthTotemBuffTemplate", &PropertyNamesOf<EarthTotemBuffTemplate>,
         Cat({{"EarthTotemBuffComponent", "CustomAoeComponent", "SpellPowerFactorComponent"},
              Without(kBuff, "SpellPowerFactorComponent")})},
        {"TransferDamageBuffTemplate", &PropertyNamesOf<TransferDamageBuffTemplate>,
         Cat({{"DamageBuffComponent", "TransferDamageBuffComponent"}, kBuff})},
        {"SimpleDamageResistBuffTemplate", &PropertyNamesOf<SimpleDamageResistBuffTemplate>,
         Cat({{"DamageResistingDataComponent"}, kBuff})},
        {"AddBuffDurationSkillTemplate", &PropertyNamesOf<AddBuffDurationSkillTemplate>,
         Cat({{"AddBuffDurationSkillComponent"}, kSkill})},
        {"PerkTemplate", &PropertyNamesOf<PerkTemplate>,
         Cat({{"PerkComponent", "EquipableComponent", "LevelComponent", "ItemGroupComponent"},
              Without(kItem, "LevelComponent")})},
        {"ManaMaxPerkBuffTemplate", &PropertyNamesOf<ManaMaxPerkBuffTemplate>,
         Cat({{"ManaMaxPerkBuffComponent"}, kBuff})},
        {"HotJumpBuffTemplate", &PropertyNamesOf<HotJumpBuffTemplate>, {"HotJumpBuffComponent"}},
        {"PrayManaPerkTemplate", &PropertyNamesOf<PrayManaPerkTemplate>, Cat({{"PrayManaComponent"}, kSkill})},
        {"SkillTemplate", &PropertyNamesOf<SkillTemplate>, kSkill},
        {"FinishingSkillTemplate", &PropertyNamesOf<FinishingSkillTemplate>,
         Cat({{"FinishingSkillComponent", "LevelableDamageDataComponent"},
              Without(kSkill, "FinishingSkillComponent")})},
        {"DispelSkillTemplate", &PropertyNamesOf<DispelSkillTemplate>,
         Cat({{"DispelSkillComponent"}, Without(kSkill, "DispelSkillComponent")})},
        {"PriestMasteryTickSkillTemplate", &PropertyNamesOf<PriestMasteryTickSkillTemplate>,
         Cat({{"PriestMasteryAoeHealSkillComponent", "DamageDataComponent"}, kSkill})},
        {"NecroTemplate", &PropertyNamesOf<NecroTemplate>, Cat({kNecro, kHero, kPartyMember, kUnit})},
        {"ShamanTemplate", &PropertyNamesOf<ShamanTemplate>, Cat({kShaman, kHero, kPartyMember, kUnit})},
        {"BossTemplate", &PropertyNamesOf<BossTemplate>,
         Cat({{"BossComponent", "BossSkillRestrictionPhrasesComponent", "BossInfoComponent"}, kUnit})},
        {"EmptyUnitTemplate", &PropertyNamesOf<EmptyUnitTemplate>,
         {"UnitComponent", "UnitGroupComponent", "BuffGroupComponent", "UIGroupComponent", "SelfComponent",
          "LivingComponent", "EmptyUnitComponent", "HexUnitComponent"}},
        {"UserTemplate", &PropertyNamesOf<UserTemplate>,
         {"NameComponent", "UserComponent", "UserGroupComponent", "UnitGroupComponent", "BuffGroupComponent",
          "SpriteComponent", "LevelComponent", "CampaignProgressComponent", "ExperienceComponent",
          "ExperienceStagesComponent", "CampaignRepeatProgressComponent"}},
        {"ExperienceItemTemplate", &PropertyNamesOf<ExperienceItemTemplate>,
         Cat({{"ExperienceItemComponent", "CountComponent"}, Without(kItem, "CountComponent")})},
        {"SocketItemTemplate", &PropertyNamesOf<SocketItemTemplate>,
         Cat({{"SocketItemComponent", "LevelUpPriceComponent"}, kEquipmentItem, kItem})},
        {"GemTemplate", &PropertyNamesOf<GemTemplate>, Cat({{"EquipableComponent", "GemTypeComponent"}, kItem})},
        {"FilterTemplate", &PropertyNamesOf<FilterTemplate>,
         {"NegativeComponent", "CachableEntityComponent", "AggroFilterComponent", "AllyFilterComponent",
          "BossTargetFilterComponent", "BuffedTargetFilterComponent", "MainTargetFilterComponent",
          "MaxHPFilterComponent", "MinHPFilterComponent", "PlayerFilterComponent", "RandomFilterComponent",
          "SelfFilterComponent", "SpecificPlaceFilterComponent", "UnitClassFilterComponent",
          "ClosestFilterComponent", "EmptyHexFilterComponent", "HPFilterComponent", "SummonFilterComponent",
          "DispellableFilterComponent", "CounterTriggerUnitFilterComponent", "TotemFilterComponent"}},
        {"CustomAoeFilterTemplate", &PropertyNamesOf<CustomAoeFilterTemplate>,
         {"CanTargetUnitComponent", "CanTargetEmptyComponent", "CanTargetDeadComponent",
          "CanTargetTotemComponent", "AITargetComponent", "CanBeCastedByDeadComponent"}},
        {"ConditionTemplate", &PropertyNamesOf<ConditionTemplate>,
         {"ConditionComponent", "AllClassesNotFullHealthConditionComponent",
          "AllClassesWithZeroHealthConditionComponent"}},
    };
    return cases;
}

TEST(TemplatePropertiesTest, PropertyOrderIsOwnFirstThenBasesWithRedeclaredOnce) {
    for (const auto& c : OrderCases()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.actual(), c.expected);
    }
    // A Necro hero record has 53 + 5 + 30 + 17 possible entries.
    EXPECT_EQ(PropertyNamesOf<NecroTemplate>().size(), 105u);
}

// A small chain where a class redeclares a property of its grandparent: the enumeration takes it at
// the redeclaring class's place and once.
struct ProbeA : OstrumEcs::Component<ProbeA> { static constexpr int16_t TYPE_ID = 1; };
struct ProbeB : OstrumEcs::Component<ProbeB> { static constexpr int16_t TYPE_ID = 2; };
struct ProbeC : OstrumEcs::Component<ProbeC> { static constexpr int16_t TYPE_ID = 3; };
struct ProbeD : OstrumEcs::Component<ProbeD> { static constexpr int16_t TYPE_ID = 4; };
struct ProbeBaseTemplate : OstrumEcs::TemplateOf<ProbeBaseTemplate, OstrumEcs::Template, ProbeA, ProbeB, ProbeC> {};
struct ProbeMidTemplate : OstrumEcs::TemplateOf<ProbeMidTemplate, ProbeBaseTemplate, ProbeD, ProbeB> {};
struct ProbeLeafTemplate : OstrumEcs::TemplateOf<ProbeLeafTemplate, ProbeMidTemplate, ProbeC> {};

TEST(TemplatePropertiesTest, ARedeclarationTwoLevelsDownTakesTheRedeclaringPlace) {
    EXPECT_EQ(PropertyNamesOf<ProbeLeafTemplate>(), (Names{"ProbeC", "ProbeD", "ProbeB", "ProbeA"}));
    EXPECT_EQ(PropertyNamesOf<ProbeMidTemplate>(), (Names{"ProbeD", "ProbeB", "ProbeA", "ProbeC"}));
}

TEST(TemplatePropertiesTest, OnlyTheNamedClassesDeclareABasePropertyAgain) {
    std::set<std::string> redeclared;
    OstrumEcs::ForEachType<AllTemplates>([&]<class T>() {
        std::vector<std::pair<std::string_view, std::string_view>> decls;
        CollectDeclarations<T>(decls);
        std::map<std::string_view, std::string_view> first;  // component -> most derived declaring class
        for (const auto& [cls, comp] : decls) {
            auto [it, fresh] = first.emplace(comp, cls);
            if (!fresh) redeclared.insert(std::string(it->second) + "." + std::string(comp));
        }
        // The enumeration names every declared component once.
        const Names names = PropertyNamesOf<T>();
        const std::set<std::string_view> unique(names.begin(), names.end());
        EXPECT_EQ(unique.size(), names.size()) << T::FULL_NAME;
        std::set<std::string_view> declared;
        for (const auto& entry : first) declared.insert(entry.first);
        EXPECT_EQ(unique, declared) << T::FULL_NAME;
    });
    const std::set<std::string> expected = {
        "EarthTotemBuffTemplate.SpellPowerFactorComponent", "PerkTemplate.LevelComponent",
        "DispelSkillTemplate.DispelSkillComponent",        "FinishingSkillTemplate.FinishingSkillComponent",
        "ExperienceItemTemplate.CountComponent",           "HardCurrencyTemplate.CountComponent"};
    EXPECT_EQ(redeclared, expected);
}

TEST(TemplatePropertiesTest, FullNamesAreUniqueAndSpellTheClassNamespace) {
    std::map<std::string_view, std::string_view> byName;
    std::set<std::string_view> classes;
    std::vector<std::string_view> bases;
    OstrumEcs::ForEachType<AllTemplates>([&]<class T>() {
        std::string dotted(QualifiedName<T>());
        for (auto pos = dotted.find("::"); pos != std::string::npos; pos = dotted.find("::")) {
            dotted.replace(pos, 2, ".");
        }
        EXPECT_EQ(T::FULL_NAME, dotted);
        EXPECT_TRUE(T::FULL_NAME.starts_with("Brevane.Templates.") || T::FULL_NAME == "Brevane.SkillTemplate")
            << T::FULL_NAME;
        auto [it, fresh] = byName.emplace(T::FULL_NAME, QualifiedName<T>());
        EXPECT_TRUE(fresh) << T::FULL_NAME << " named twice";
        classes.insert(QualifiedName<T>());
        using Base = typename T::BaseTemplate;
        if constexpr (!std::is_same_v<Base, OstrumEcs::Template>) bases.push_back(QualifiedName<Base>());
    });
    // Records may be read as a base kind, so every base is a record class too.
    for (auto base : bases) EXPECT_TRUE(classes.count(base)) << base << " is missing from AllTemplates";
}

std::set<std::string> RegisteredComponents() {
    std::ifstream in(std::string(BREVANE_TEST_DATA_DIR) + "/registry/components.tsv");
    std::set<std::string> names;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string id, name;
        if (std::getline(row, id, '\t') && std::getline(row, name, '\t')) names.insert(name);
    }
    return names;
}

TEST(TemplatePropertiesTest, EveryPropertyIsARegisteredComponentAndStartsEmpty) {
    const auto registered = RegisteredComponents();
    ASSERT_FALSE(registered.empty());
    OstrumEcs::ForEachType<AllTemplates>([&]<class T>() {
        const T fresh{};
        EXPECT_TRUE(fresh.PresentComponents().empty()) << T::FULL_NAME << " sets a default";
        for (auto name : fresh.PropertyNames()) {
            EXPECT_TRUE(registered.count(std::string(name))) << T::FULL_NAME << ": " << name;
        }
    });
}

} // namespace
