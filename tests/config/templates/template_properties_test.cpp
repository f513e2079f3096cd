/*
 * Checks how record classes enumerate their properties: own ones first, then those of each base up
 * the chain, with a property declared more than once kept at its most derived place. Hand-written
 * name lists fix the exact order for chosen classes, and a small probe chain isolates the rule.
 * The checks over all of AllTemplates run on plain ClassFacts, gathered by recursion along
 * BaseTemplate and cached on first use. Two of them also make an instance by full name through the
 * record table, so lookup, reading and enumeration are exercised together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "config/entity_cache/entity_cache_components.h"
#include "config/records/game_record_table.h"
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
    // The instance is a temporary that is gone when the call returns, so the views must point at
    // storage that outlives it.
    return T{}.PropertyNames();
}

// Cuts the type's spelling out of the text the compiler gives for this very function, starting
// after the marker "T = ". The template parameter must therefore keep the name T, or the marker no
// longer matches.
template <class T>
constexpr std::string_view QualifiedName() {
    return OstrumEcs::detail::TrimSignature(__PRETTY_FUNCTION__, "T = ");
}

// Joins the lists in argument order and keeps duplicates. A case whose class redeclares a base
// property must first drop that name from the base list with Without, or the expected list would
// hold it twice.
Names Cat(std::initializer_list<Names> parts) {
    Names out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Works on its own copy, so the shared lists stay intact. The other names keep their order, every
// occurrence of the dropped one goes, and a name that is not in the list changes nothing.
Names Without(Names names, std::string_view drop) {
    names.erase(std::remove(names.begin(), names.end(), drop), names.end());
    return names;
}

// The shared lists are compared position by position, so their order is as binding as their
// content. This one is the tail of the buff cases: a buff class adds its own names in front of
// these 37.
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

// The last stretch of the hero and boss cases, since the unit properties come from the far end of
// the base chain. Its 53 names are the first term of the Necro sum checked below.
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

// Stands between the hero and the unit names in the expected lists, which makes it a level of its
// own in the chain.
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

// Three names in here are redeclared by item classes in the cases below: LevelComponent by
// PerkTemplate, and CountComponent by ExperienceItemTemplate, so those cases take them out of the
// tail.
const Names kItem = {
    "NameComponent", "DescriptionComponent", "RarityComponent", "GiveableComponent", "SpriteComponent",
    "LevelComponent", "CountComponent", "UnitItemComponent", "UserItemComponent", "PriceComponent",
    "EquipmentBuffComponent", "PersistentComponent", "CampaignPersistentComponent",
    "ExperienceStagesComponent", "DisintegrationExperienceComponent"};

const Names kEquipmentItem = {"EquipmentComponent", "EquipableComponent", "PaperDollComponent",
                              "ItemGroupComponent", "ExperienceComponent"};

// Holds a pointer to the enumerating function instead of its result. Each class gives a function
// of the same signature, so one loop can run them all, and a class is enumerated only while its
// label is on the trace.
struct OrderCase {
    const char* label;
    Names (*actual)();
    Names expected;
};

// Each expected list is spelled as own names followed by the base lists. EarthTotemBuffTemplate
// declares 3 names, one of which BuffTemplate has too, so 3 + 36 = 39 remain out of 40
// declarations. A case written without a shared list, such as HotJumpBuffTemplate with its single
// name, pins that the class takes nothing from the common buff properties.
const std::vector<OrderCase>& OrderCases() {
    // Built on the first call, which comes from a running test, so the namespace-scope lists it
    // copies from are already initialised.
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
        // Vector equality fails on a wrong order as well as on a missing, extra or repeated name.
        EXPECT_EQ(c.actual(), c.expected);
    }
    // A Necro hero record has 53 + 5 + 30 + 17 possible entries.
    EXPECT_EQ(PropertyNamesOf<NecroTemplate>().size(), 105u);
}

// A small chain where a class redeclares a property of its grandparent: the enumeration takes it at
// the redeclaring class's place and once.
struct ProbeA : OstrumEcs::Component<ProbeA> { static constexpr int16_t TYPE_ID = 1; };
// The probes live in this file's unnamed namespace, so AllTemplates cannot list them and the
// checks over every class do not meet them. Their ids differ from one another.
struct ProbeB : OstrumEcs::Component<ProbeB> { static constexpr int16_t TYPE_ID = 2; };
struct ProbeC : OstrumEcs::Component<ProbeC> { static constexpr int16_t TYPE_ID = 3; };
struct ProbeD : OstrumEcs::Component<ProbeD> { static constexpr int16_t TYPE_ID = 4; };
// The arguments of TemplateOf are the class itself, its base and then its own properties in order.
// The base declares A, B and C, the middle class D and B, the leaf only C.
struct ProbeBaseTemplate : OstrumEcs::TemplateOf<ProbeBaseTemplate, OstrumEcs::Template, ProbeA, ProbeB, ProbeC> {};
struct ProbeMidTemplate : OstrumEcs::TemplateOf<ProbeMidTemplate, ProbeBaseTemplate, ProbeD, ProbeB> {};
struct ProbeLeafTemplate : OstrumEcs::TemplateOf<ProbeLeafTemplate, ProbeMidTemplate, ProbeC> {};

// For the leaf the walk takes C, then D and B from the middle class, then A from the base, whose B
// and C are already taken: C, D, B, A. The middle class does not declare C, so a comparison with
// the direct base alone would let C through twice. Seen from the middle class, C is no
// redeclaration and keeps its place at the end: D, B, A, C.
TEST(TemplatePropertiesTest, ARedeclarationTwoLevelsDownTakesTheRedeclaringPlace) {
    EXPECT_EQ(PropertyNamesOf<ProbeLeafTemplate>(), (Names{"ProbeC", "ProbeD", "ProbeB", "ProbeA"}));
    EXPECT_EQ(PropertyNamesOf<ProbeMidTemplate>(), (Names{"ProbeD", "ProbeB", "ProbeA", "ProbeC"}));
}

// What the checks over every template class read of one class. It is gathered per class by small
// functions, and the checks run once over the gathered list, so the checks are compiled once and not
// once per class.
struct ClassFacts {
    // The dotted name that the class states for itself in FULL_NAME and that a record header uses.
    std::string_view FullName;
    // The C++ spelling with "::", taken from the compiler. Being independent of FULL_NAME, it can
    // serve to check it.
    std::string_view QualifiedName;
    std::string_view BaseName; // empty where the base is OstrumEcs::Template itself
    // Every declaration along the base chain, as (declaring class, component).
    std::vector<std::pair<std::string_view, std::string_view>> Declarations;
};

// The pointer is there only to let the compiler deduce the pack from the list type. Callers pass
// null and it is never dereferenced. A class without own properties gives an empty vector.
template <class... Cs>
std::vector<std::string_view> OwnPropertyNames(OstrumEcs::TypeList<Cs...>*) {
    return {OstrumEcs::PropertyNameOf<Cs>()...};
}

// Lists a class's own declarations before those of its base and keeps repeats, unlike
// PropertyNames. Both points matter to the redeclaration check, which takes the first declarer it
// meets as the most derived one and needs the later ones to notice a repeat.
template <class T>
void CollectDeclarations(std::vector<std::pair<std::string_view, std::string_view>>& out) {
    if constexpr (!std::is_same_v<T, OstrumEcs::Template>) {
        for (auto name : OwnPropertyNames(static_cast<typename T::OwnProperties*>(nullptr)))
            out.emplace_back(OstrumEcs::detail::TypeNameOf<T>(), name);
        CollectDeclarations<typename T::BaseTemplate>(out);
    }
}

template <class T>
ClassFacts FactsOf() {
    ClassFacts facts;
    facts.FullName = T::FULL_NAME;
    facts.QualifiedName = QualifiedName<T>();
    using Base = typename T::BaseTemplate;
    // The root is left out because it is no record class. A name here would make the check that
    // every base is in AllTemplates fail for each class that derives from it directly.
    if constexpr (!std::is_same_v<Base, OstrumEcs::Template>) facts.BaseName = QualifiedName<Base>();
    CollectDeclarations<T>(facts.Declarations);
    return facts;
}

// Elements of a braced list are evaluated from left to right, so the facts come in the order of
// AllTemplates.
template <class... Ts>
std::vector<ClassFacts> FactsOfAll(OstrumEcs::TypeList<Ts...>*) {
    return {FactsOf<Ts>()...};
}

// Gathered once and shared by the tests. The views inside stay usable after gathering only as long
// as the names have static storage.
const std::vector<ClassFacts>& AllClassFacts() {
    static const std::vector<ClassFacts> facts = FactsOfAll(static_cast<AllTemplates*>(nullptr));
    return facts;
}

// A fresh instance of the class of that full name, made through the game's record table from a
// record that names no property.
std::shared_ptr<void> FreshInstance(std::string_view fullName, const OstrumEcs::Template*& tmpl) {
    // Cleared first, so an unknown name leaves the caller with a null tmpl to assert on and not
    // with an old pointer.
    tmpl = nullptr;
    const auto* cls = Kolvent::Configs::GameRecordTable().Find(fullName);
    if (!cls) return nullptr;
    // An empty map gives the reader no entry to fill a property from, so whatever the object holds
    // afterwards was set by the class itself.
    auto object = cls->Read(YAML::Node(YAML::NodeType::Map));
    // The object comes back type-erased, so its class entry has to turn the address into a
    // Template pointer. That pointer does not own anything: the caller must hold on to the
    // returned shared_ptr for as long as it uses tmpl.
    tmpl = cls->AsTemplate(object.get());
    return object;
}

// Compares two routes to the same answer: the declarations gathered from the types and the names
// an instance enumerates. Redeclarations are collected over all classes as "Class.Component" and
// must match the fixed list exactly.
TEST(TemplatePropertiesTest, OnlyTheNamedClassesDeclareABasePropertyAgain) {
    std::set<std::string> redeclared;
    for (const auto& facts : AllClassFacts()) {
        std::map<std::string_view, std::string_view> first;  // component -> most derived declaring class
        for (const auto& [cls, comp] : facts.Declarations) {
            // emplace leaves an existing entry alone, so the map keeps the first, most derived
            // declarer. For EarthTotemBuffTemplate, SpellPowerFactorComponent is entered under
            // that class, and when BuffTemplate's declaration follows,
            // "EarthTotemBuffTemplate.SpellPowerFactorComponent" is recorded. A class further down
            // the chain would record the same text again, which the set absorbs.
            auto [it, fresh] = first.emplace(comp, cls);
            if (!fresh) redeclared.insert(std::string(it->second) + "." + std::string(comp));
        }
        // The enumeration names every declared component once.
        const OstrumEcs::Template* tmpl = nullptr;
        auto keep = FreshInstance(facts.FullName, tmpl);
        ASSERT_NE(tmpl, nullptr) << facts.FullName;
        const Names names = tmpl->PropertyNames();
        const std::set<std::string_view> unique(names.begin(), names.end());
        // A repeated name shrinks the set but not the list, so the sizes part.
        EXPECT_EQ(unique.size(), names.size()) << facts.FullName;
        std::set<std::string_view> declared;
        for (const auto& entry : first) declared.insert(entry.first);
        EXPECT_EQ(unique, declared) << facts.FullName;
    }
    // The list is exact in both directions: a new redeclaration fails the test until it is added
    // here, and so does one that has disappeared.
    const std::set<std::string> expected = {
        "EarthTotemBuffTemplate.SpellPowerFactorComponent", "PerkTemplate.LevelComponent",
        "DispelSkillTemplate.DispelSkillComponent",        "FinishingSkillTemplate.FinishingSkillComponent",
        "ExperienceItemTemplate.CountComponent",           "HardCurrencyTemplate.CountComponent"};
    EXPECT_EQ(redeclared, expected);
}

// Ties the hand-written FULL_NAME to the real C++ name, so renaming or moving a class without its
// FULL_NAME shows up here.
TEST(TemplatePropertiesTest, FullNamesAreUniqueAndSpellTheClassNamespace) {
    std::map<std::string_view, std::string_view> byName;
    std::set<std::string_view> classes;
    std::vector<std::string_view> bases;
    for (const auto& facts : AllClassFacts()) {
        std::string dotted(facts.QualifiedName);
        // Each pass turns one "::" into a dot until none is left: Brevane::Templates::BuffTemplate
        // becomes Brevane.Templates.BuffTemplate.
        for (auto pos = dotted.find("::"); pos != std::string::npos; pos = dotted.find("::")) {
            dotted.replace(pos, 2, ".");
        }
        EXPECT_EQ(facts.FullName, dotted);
        // SkillTemplate is the one class accepted directly under Brevane.
        EXPECT_TRUE(facts.FullName.starts_with("Brevane.Templates.") || facts.FullName == "Brevane.SkillTemplate")
            << facts.FullName;
        auto [it, fresh] = byName.emplace(facts.FullName, facts.QualifiedName);
        EXPECT_TRUE(fresh) << facts.FullName << " named twice";
        classes.insert(facts.QualifiedName);
        // Put aside until the loop is over, since a base may stand later in AllTemplates than the
        // class deriving from it. Both sides use the compiler's spelling, so they compare
        // directly.
        if (!facts.BaseName.empty()) bases.push_back(facts.BaseName);
    }
    // Records may be read as a base kind, so every base is a record class too.
    for (auto base : bases) EXPECT_TRUE(classes.count(base)) << base << " is missing from AllTemplates";
}

// Takes the second tab-separated column of each row. A row without one is skipped, and a file that
// cannot be opened gives an empty set, not an error.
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
    // Stops here if the table could not be read, which would otherwise surface as a failure for
    // every property of every class.
    ASSERT_FALSE(registered.empty());
    for (const auto& facts : AllClassFacts()) {
        const OstrumEcs::Template* fresh = nullptr;
        auto keep = FreshInstance(facts.FullName, fresh);
        ASSERT_NE(fresh, nullptr) << facts.FullName;
        // The instance was read from an empty map, so a component present here could only be a
        // default of the class. Such a default would appear in records that never mention it.
        EXPECT_TRUE(fresh->PresentComponents().empty()) << facts.FullName << " sets a default";
        for (auto name : fresh->PropertyNames()) {
            EXPECT_TRUE(registered.count(std::string(name))) << facts.FullName << ": " << name;
        }
    }
}

} // namespace
