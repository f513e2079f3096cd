/*
 * Handles the step of a run in which one of its units is promoted to another class. ShowScreen
 * takes a class from the event or has one drawn, and FillScreen keeps it in UnitToUpgradeComponent
 * on the screen's entity and builds the cards. SelectClassUpgrade later reads that component and
 * gives one matching unit a new record path. A missing component means there is nothing to offer.
 * When nobody can be promoted, the run still goes on to its next screen.
 */
#include "ui/screens/units_upgrade_screen_system.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <string>

#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/number_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/progression_stat_components.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "platform/random.h"
#include "presentation/description_components.h"
#include "skills/unit_skill_components.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// Gives null for an empty path without a log entry, and for a record that fails to load with one,
// so callers only test the pointer.
EntityPtr ReadUnit(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        return OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("The units upgrade screen finds no unit record \"" + path + "\": " + error.what());
        return nullptr;
    }
}

// Empty for an unreadable record as well as for one without a class. An empty result never equals
// a class, so SelectClassUpgrade passes over such units without a separate test.
std::optional<UnitClass> ClassOf(const std::string& unitPath) {
    const EntityPtr unit = ReadUnit(unitPath);
    const auto* unitClass = unit ? unit->Get<UnitClassComponent>() : nullptr;
    if (!unitClass) return std::nullopt;
    return unitClass->UnitClass;
}

std::string ClassName(UnitClass unitClass) { return std::to_string(static_cast<int32_t>(unitClass)); }

// Where the run goes once the screen's part is done, whether a unit was promoted or not.
void MoveOn() {
    // HasNewLocation also answers false when its data is missing, and the run then goes to the
    // boss selection.
    Ecs::STUB()->SendEvent(ChangeScreenEvent(UnitsUpgradeScreenSystem::HasNewLocation() ? ScreenTypes::NEW_LOCATION
                                                                                          : ScreenTypes::BOSS_SELECTION));
}

} // namespace

std::optional<UnitClass> UnitsUpgradeScreenSystem::DrawClassToUpgrade() {
    const auto campaign = CampaignSystem::Campaign();
    const auto config = CampaignScalingConfig::INSTANCE();
    const auto* run = campaign ? campaign->GetEntity().Get<ActualCampaignDataComponent>() : nullptr;
    if (!run || !config) {
        Platform::Log::Error(std::string("The units upgrade screen has no ") + (!run ? "run" : "scaling configuration") +
                             " to draw a class from");
        return std::nullopt;
    }
    // A copy: reading the units' records may build entities whose handlers touch the run.
    const std::vector<CampaignUnitData> units = run->Units;
    std::vector<UnitClass> classes;
    for (const CampaignUnitData& unit : units) {
        if (unit.UnitPath == PLAYER_UNIT_PATH) continue;
        const auto unitClass = ClassOf(unit.UnitPath);
        // Both tables must know the class: the at() calls below would throw for one without an
        // upgrade order. One entry is added per unit, so repeated classes stay in the list.
        if (unitClass && config->ClassTree.count(*unitClass) && config->ClassOrderToUpgrade.count(*unitClass))
            classes.push_back(*unitClass);
    }
    if (classes.empty()) return std::nullopt;
    // The lowest order first, the run's order kept among equal orders.
    int32_t lowest = config->ClassOrderToUpgrade.at(classes.front());
    // With units of classes A, A, B and C and orders 1, 1 and 2 for A, B and C, lowest becomes 1
    // and the candidates are A, A, B: a class held by two units takes two places in the draw.
    for (UnitClass unitClass : classes) lowest = std::min(lowest, config->ClassOrderToUpgrade.at(unitClass));
    std::vector<UnitClass> candidates;
    for (UnitClass unitClass : classes)
        if (config->ClassOrderToUpgrade.at(unitClass) == lowest) candidates.push_back(unitClass);
    const int drawn = Platform::Random::Range(0, static_cast<int>(candidates.size()));
    // The clamp keeps the index between 0 and size - 1 even if the draw returns its upper bound.
    return candidates[static_cast<std::size_t>(std::clamp(drawn, 0, static_cast<int>(candidates.size()) - 1))];
}

std::optional<UI::ClassBonusUIData> UnitsUpgradeScreenSystem::GetBonusUIData(const ClassBonusData* bonus) {
    if (!bonus) return std::nullopt;
    UI::ClassBonusUIData data;
    data.SpriteId = bonus->SpriteId;
    data.DescriptionData.TranslationKey = bonus->DescriptionKey;
    data.IsActive = bonus->IsActive;
    data.Cooldown = bonus->Cooldown;
    return data;
}

std::optional<UI::UnitClassUIData> UnitsUpgradeScreenSystem::GetClassUIData(UnitClass unitClass) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto config = CampaignScalingConfig::INSTANCE();
    if (!config) {
        Platform::Log::Error("The units upgrade screen has no scaling configuration: no class card");
        return std::nullopt;
    }
    // The path depends on class and hero together; without a selected hero a null goes in. An
    // empty path comes back from ReadUnit as null and is logged below.
    const EntityPtr unit = ReadUnit(CampaignSystem::GetClassConfigPath(config.get(), unitClass, hero.get()));
    if (!unit) {
        Platform::Log::Error("The units upgrade screen has no unit record of class " + ClassName(unitClass));
        return std::nullopt;
    }
    UI::UnitClassUIData data;
    data.UnitClass = unitClass;
    const auto* partyDamage = hero ? hero->Get<PartyDamageStatComponent>() : nullptr;
    if (!partyDamage) Platform::Log::Error("The units upgrade screen has no hero party damage: the cards show 0 damage");
    if (const auto* health = unit->Get<HealthBonusComponent>()) data.HealthMultiplier = health->HealthBaseBonusFactor;
    else Platform::Log::Error("The unit record of class " + ClassName(unitClass) + " has no health bonus");
    const auto* armor = unit->Get<ArmorComponent>();
    // Armor is capped at 100, so 130 shows as 100. A unit without the component counts as 0, with
    // no log entry, unlike missing health or auto-attack.
    data.Armor = std::min(TruncateToInt(armor ? armor->ArmorPercent : 0.0f), 100);
    if (const auto* attack = unit->Get<AutoAttackComponent>()) {
        const float stat = partyDamage ? partyDamage->PartyDamageStat : 0.0f;
        // The hero's stat and the unit's bonus are added before both factors apply: a stat of 100,
        // a bonus of 20 and factors of 1.5 and 2 give 120 * 3 = 360.
        data.Damage = (stat + attack->DamageBonus) * (attack->DamageFactor * attack->BaseDamageFactor);
    } else {
        Platform::Log::Error("The unit record of class " + ClassName(unitClass) + " has no auto-attack");
    }
    if (const auto* name = unit->Get<NameComponent>()) data.TitleKey = name->NameKey;
    if (const auto* descriptions = unit->Get<DescriptionComponent>())
        if (const auto it = descriptions->Descriptions.find(DescriptionTypes::NARRATIVE);
            it != descriptions->Descriptions.end())
            data.DescriptionData.TranslationKey = it->second.TranslationKey;
    // The card has room for two bonuses; further ones in the record are left out. The size checks
    // guard the indexing, as the list may be empty or hold just one.
    if (const auto* bonuses = unit->Get<ClassBonusesComponent>()) {
        if (!bonuses->ClassBonuses.empty()) data.FirstBonusData = GetBonusUIData(&bonuses->ClassBonuses[0]);
        if (bonuses->ClassBonuses.size() >= 2) data.SecondBonusData = GetBonusUIData(&bonuses->ClassBonuses[1]);
    }
    return data;
}

// The cards follow the order of the class tree's list. A class whose card cannot be built is
// dropped, so there may be fewer cards than classes.
std::vector<UI::UnitClassUIData> UnitsUpgradeScreenSystem::GetPossibleUpgradesData(UnitClass unitClass) {
    std::vector<UI::UnitClassUIData> cards;
    const auto config = CampaignScalingConfig::INSTANCE();
    if (!config) return cards;
    const auto it = config->ClassTree.find(unitClass);
    if (it == config->ClassTree.end()) return cards;
    for (UnitClass next : it->second)
        if (auto card = GetClassUIData(next)) cards.push_back(std::move(*card));
    return cards;
}

bool UnitsUpgradeScreenSystem::HasNewLocation() {
    const auto campaign = CampaignSystem::Campaign();
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* locations = hero ? hero->Get<CampaignComponent>() : nullptr;
    const auto* current = campaign ? campaign->GetEntity().Get<CurrentLocationComponent>() : nullptr;
    // A non-null current also proves that campaign is set, which the level lookup below relies on.
    if (!current || !locations) return false;
    const auto location = CampaignLocationDefiner::GetCampaignLocation(current->LocationNumber, nullptr, *locations);
    const auto* level = campaign->GetEntity().Get<LevelComponent>();
    return location && CampaignLocationDefiner::IsNextLevelNewLocation(*location, level ? level->Level : 0);
}

void UnitsUpgradeScreenSystem::FillScreen(ScreenNode& node, std::optional<UnitClass> unitClass) {
    UI::UnitsUpgradeScreen* screen = node.Get<UnitsUpgradeScreenComponent>().UnitsUpgradeScreen.Get();
    if (!unitClass) unitClass = DrawClassToUpgrade();
    const auto config = CampaignScalingConfig::INSTANCE();
    // A class handed in only needs a place in the class tree; the upgrade order matters just to
    // the draw.
    if (!unitClass || !config || !config->ClassTree.count(*unitClass)) {
        // Removing the component left from an earlier showing is what tells ShowScreen that
        // nothing is on offer.
        node.GetEntity().RemoveIfPresent<UnitToUpgradeComponent>();
        return;
    }
    auto* kept = node.GetEntity().Get<UnitToUpgradeComponent>();
    if (!kept) kept = node.GetEntity().AddComponent(OstrumEcs::NewComponent<UnitToUpgradeComponent>()).get();
    kept->UnitToUpgrade = *unitClass;
    const auto current = GetClassUIData(*unitClass);
    if (screen) {
        // Without a card of its own the current class still appears through a fallback that
        // carries just the class, and its upgrades are offered as usual.
        UI::UnitClassUIData fallback;
        fallback.UnitClass = *unitClass;
        screen->Set(current.value_or(fallback), GetPossibleUpgradesData(*unitClass));
    }
}

void UnitsUpgradeScreenSystem::ShowScreen(ShowScreenEvent& e, ScreenNode& node) {
    std::optional<UnitClass> unitClass;
    // The pointer form of any_cast returns null for empty data or another type, where the value
    // form would throw. The class is then left for FillScreen to draw.
    if (const auto* given = std::any_cast<UnitClass>(&e.Data)) unitClass = *given;
    FillScreen(node, unitClass);
    if (!node.GetEntity().Has<UnitToUpgradeComponent>()) {
        Platform::Log::Warning(unitClass ? "The units upgrade screen was given class " + ClassName(*unitClass) +
                                               ", which no class tree promotes: the run goes on, nobody promoted"
                                         : std::string("The run has no unit to promote: it goes on, nobody promoted"));
        // The screen never stood: it is not stored as the run's screen, and the run moves on.
        e.IsCanceled = true;
        MoveOn();
        return;
    }
    if (UI::UnitsUpgradeScreen* screen = node.Get<UnitsUpgradeScreenComponent>().UnitsUpgradeScreen.Get()) screen->Show();
}

// The kept class stays on the entity after hiding; the next fill overwrites or removes it.
void UnitsUpgradeScreenSystem::HideScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    if (UI::UnitsUpgradeScreen* screen = node.Get<UnitsUpgradeScreenComponent>().UnitsUpgradeScreen.Get()) screen->Hide();
}

void UnitsUpgradeScreenSystem::SelectClassUpgrade(SelectUnitToUpgradeEvent& e, OstrumEcs::EntityStubNode&) {
    const auto campaign = CampaignSystem::Campaign();
    auto* run = campaign ? campaign->GetEntity().Get<ActualCampaignDataComponent>() : nullptr;
    const auto kept = Ecs::FirstNode<UnitToUpgradeNode>();
    const auto config = CampaignScalingConfig::INSTANCE();
    // Even an incomplete state ends with MoveOn, otherwise the player would be left on a screen
    // that leads nowhere.
    if (!run || !kept || !config) {
        Platform::Log::Error(std::string("A promotion without ") +
                             (!run ? "a run" : !kept ? "a class to promote" : "a scaling configuration") +
                             ": nobody is promoted");
        MoveOn();
        return;
    }
    const UnitClass toPromote = kept->Get<UnitToUpgradeComponent>().UnitToUpgrade;
    // A copy: reading the units' records may build entities whose handlers touch the run.
    const std::vector<CampaignUnitData> units = run->Units;
    // Holds places in the run's list, not units: for the list hero, A, B, A and the class A it
    // becomes 1 and 3, and a draw of 1 picks place 3.
    std::vector<std::size_t> matching;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i].UnitPath != PLAYER_UNIT_PATH && ClassOf(units[i].UnitPath) == toPromote) matching.push_back(i);
    if (matching.empty()) {
        Platform::Log::Warning("No unit of the run has class " + ClassName(toPromote) + ": nobody is promoted");
    } else {
        const int drawn = std::clamp(Platform::Random::Range(0, static_cast<int>(matching.size())), 0,
                                     static_cast<int>(matching.size()) - 1);
        const std::string path =
            CampaignSystem::GetClassConfigPath(config.get(), e.NewClass, HeroSelectionSystem::SelectedHero().get());
        const std::size_t index = matching[static_cast<std::size_t>(drawn)];
        // The run is fetched again because reading records may have changed it. The place is then
        // checked against the present size, and it names the drawn unit as long as the list has
        // kept its order.
        run = campaign->GetEntity().Get<ActualCampaignDataComponent>();
        // Promotion is nothing more than a new record path: the unit keeps its place in the run's
        // list. An empty path leaves the unit as it was.
        if (path.empty()) Platform::Log::Error("Class " + ClassName(e.NewClass) + " has no unit record: nobody is promoted");
        else if (run && index < run->Units.size()) run->Units[index].UnitPath = path;
    }
    MoveOn();
}

} // namespace Brevane
