/*
 * Drives the hero screen: gathers what it shows of one hero, selects and buys heroes, and keeps
 * the badges on the equipment slots. Showing, paging, a new selection and a purchase lead to
 * FillScreen, which rebuilds the whole EquipmentScreenData from the live entities. heroOnArrival_
 * ties the first showing to the departure: ShowScreen stores the selected hero's path, and
 * EquipSelectedHero moves the unit items if another hero is selected by then. Badges are counted
 * in full when the screen node appears and then shifted by one on events, so both ways must agree
 * on what counts.
 */
#include "items/equipment_screen_system.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/armor_component.h"
#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/hit_modifier_components.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/economy_screen_components.h"
#include "items/equipment_components.h"
#include "items/experience_item_system.h"
#include "items/group_components.h"
#include "items/hero_market_components.h"
#include "items/item_types.h"
#include "items/item_utils.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/hero_events.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "meta/progression_stat_components.h"
#include "meta/reward_ui_data_of.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "presentation/equipment_view_requests.h"
#include "presentation/number_formatter.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/skill_components.h"

namespace Brevane {

using MultiLanguage::TextParameter;
using MultiLanguage::TextStateData;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

// The screen whether shown or hidden. The badge updates use it so that the counts stay right while
// the player is elsewhere. The pointer leads into the entity's component, so use it at once and do
// not store it.
const EquipmentScreenControllerComponent* AnyScreen() {
    const auto screen = Ecs::FirstNode<EquipmentScreenSystem::ScreenNode>();
    return screen && screen->IsBuilt() ? &screen->Get<EquipmentScreenControllerComponent>() : nullptr;
}

// The screen only while it is shown. Filling and paging ask for this one, so a hidden screen is
// left alone and gets fresh data from ShowScreen the next time it opens.
const EquipmentScreenControllerComponent* ActiveScreen() {
    const auto screen = Ecs::FirstNode<EquipmentScreenSystem::ActiveScreenNode>();
    return screen && screen->IsBuilt() ? &screen->Get<EquipmentScreenControllerComponent>() : nullptr;
}

// Names an entity for log lines: its record path, else its name, else "?". A null entity gives
// "none", so error paths can pass a pointer they have not checked.
std::string PathOf(const EntityPtr& entity) {
    return entity ? entity->ConfigPath.value_or(entity->Name.value_or("?")) : std::string("none");
}

// Parameters is left untouched when there are none, so a plain key and a key with an empty list
// give the same text data.
TextStateData Key(std::string key, std::vector<TextParameter> parameters = {}) {
    TextStateData data;
    data.TranslationKey = std::move(key);
    if (!parameters.empty()) data.Parameters = std::move(parameters);
    return data;
}

// The gold of the player, none when the player holds no gold.
std::optional<int64_t> PlayerGold() {
    const auto gold = Ecs::FirstNode<EquipmentScreenSystem::SelfGoldNode>();
    if (!gold || !gold->IsBuilt()) return std::nullopt;
    return gold->Get<CountComponent>().Count;
}

// The price of the slot item's next level, none when it has no next level or no prices.
std::optional<int64_t> NextLevelPrice(const EquipmentScreenSystem::SelfSocketItemNode& slot) {
    const std::vector<int64_t>& prices = slot.Get<LevelUpPriceComponent>().Prices;
    // An empty price list is the one case that gives none here. Whether a next level exists at all
    // is decided by NeededExperience, which is why the badge code asks IsReady together with the
    // price.
    if (prices.empty()) return std::nullopt;
    return LevelUtils::GetLeveledValue(prices, slot.Get<LevelComponent>().Level);
}

// The experience total the slot item's next level needs, none at its last level.
std::optional<int64_t> NeededExperience(const EquipmentScreenSystem::SelfSocketItemNode& slot) {
    const int32_t level = slot.Get<LevelComponent>().Level;
    const std::vector<int64_t>& stages = slot.Get<ExperienceStagesComponent>().Stages;
    // Levels run from 1 to one less than the number of stages; the last has nothing to reach.
    if (level < 1 || static_cast<std::size_t>(level) + 1 >= stages.size()) return std::nullopt;
    // Stages holds running totals, with the level used directly as index. With stages 0, 100, 250,
    // 450, a level 1 item needs 100 and a level 2 item needs 250, while level 3 is the last and
    // was turned away above.
    return stages[static_cast<std::size_t>(level)];
}

// Keeps shared ownership of the nodes and drops the ones that are not built, so callers can
// dereference the results and read their components without further checks.
std::vector<std::shared_ptr<EquipmentScreenSystem::SelfSocketItemNode>> SlotItems() {
    std::vector<std::shared_ptr<EquipmentScreenSystem::SelfSocketItemNode>> out;
    for (auto& node : Ecs::NodesOf<EquipmentScreenSystem::SelfSocketItemNode>())
        if (node->IsBuilt()) out.push_back(std::move(node));
    return out;
}

// Full count of the unseen items of one slot type. The overloads for an added and a removed
// NewItemNode move the badge by one for the same items, so a new condition here has to be mirrored
// there.
int32_t NewItemsOfType(EquipmentSlotType type) {
    int32_t count = 0;
    for (const auto& node : Ecs::NodesOf<EquipmentScreenSystem::NewItemNode>())
        if (node->IsBuilt() && node->Get<EquipableComponent>().SlotType == type) ++count;
    return count;
}

// Produces six stats in a fixed order: party damage, party health, health, spell power, armor,
// crit. A component the hero lacks is logged and leaves its value at 0 instead of dropping the
// line, so positions and line count stay the same for every hero.
std::vector<HeroStatData> BuildStats(const EntityPtr& hero) {
    const std::string what = PathOf(hero);
    auto missing = [&](const char* component) {
        Platform::Log::Error("Hero screen: \"" + what + "\" has no " + component + "; its stat shows 0");
    };
    std::vector<HeroStatData> stats;
    {
        // The tooltip gets the unrounded value and the line the rounded one: 12.4 gives a line of
        // 12 and 12.5 a line of 13. A value that is not finite shows as 0 on the line.
        float value = 0.0f;
        if (const auto* c = hero->Get<PartyDamageStatComponent>())
            value = c->PartyDamageStat;
        else
            missing("PartyDamageStatComponent");
        // The line reads as its neighbours do, in whole points of damage; the tooltip keeps the
        // fraction a slot's small steps add.
        const float whole = std::isfinite(value) ? std::round(value) : 0.0f;
        stats.emplace_back(Key("names.stats.party-damage"),
                           Key("description.stats.party-damage", {NumberFormatter::GetFloatFormat(value)}),
                           std::vector<float>{whole});
    }
    {
        int32_t value = 0;
        if (const auto* c = hero->Get<PartyHealthStatComponent>())
            value = c->PartyHealthStat;
        else
            missing("PartyHealthStatComponent");
        stats.emplace_back(Key("names.stats.party-health"),
                           Key("description.stats.party-health", {static_cast<int64_t>(value)}),
                           std::vector<float>{static_cast<float>(value)});
    }
    {
        // Two numbers share this line: the maximum health and the product of both bonus factors,
        // so factors of 1.2 and 1.5 show as 1.8. If HealthBonusComponent is missing the factor
        // stays 0, not 1.
        float maxHealth = 0.0f;
        float factor = 0.0f;
        if (const auto* c = hero->Get<HealthComponent>())
            maxHealth = c->MaxHealth;
        else
            missing("HealthComponent");
        if (const auto* c = hero->Get<HealthBonusComponent>())
            factor = c->HealthBaseBonusFactor * c->HealthBonusFactor;
        else
            missing("HealthBonusComponent");
        stats.emplace_back(
            Key("names.stats.health"),
            Key("description.stats.health", {static_cast<double>(maxHealth), static_cast<double>(factor)}),
            std::vector<float>{maxHealth, factor});
    }
    {
        int32_t value = 0;
        if (const auto* c = hero->Get<HeroPowerStatComponent>())
            value = c->HeroPowerStat;
        else
            missing("HeroPowerStatComponent");
        stats.emplace_back(Key("names.stats.spell-power"),
                           Key("description.stats.spell-power", {static_cast<int64_t>(value)}),
                           std::vector<float>{static_cast<float>(value)});
    }
    {
        float value = 0.0f;
        if (const auto* c = hero->Get<ArmorComponent>())
            value = c->ArmorPercent;
        else
            missing("ArmorComponent");
        stats.emplace_back(Key("names.stats.armor"),
                           Key("description.stats.armor", {static_cast<double>(value)}),
                           std::vector<float>{value});
    }
    {
        float chance = 0.0f;
        float power = 0.0f;
        if (const auto* c = hero->Get<CritComponent>()) {
            chance = c->CritChance;
            power = c->CritPower;
        } else {
            missing("CritComponent");
        }
        stats.emplace_back(
            Key("names.stats.crit"),
            Key("description.stats.crit", {static_cast<double>(chance), static_cast<double>(power)}),
            std::vector<float>{chance, power});
    }
    return stats;
}

// A skill's narrative with its numbers. Several skills work out their numbers only while they sit in
// a segment of the circle (a totem a later skill pushed out stays with the hero all the same), so an
// unequipped skill is described by a stand-in of its record, equipped in its own segment and in the
// hero's skills group, taken away at once: the hero screen lists it with the texts it will have.
std::vector<MultiLanguage::TextStateData> Narrative(const EntityPtr& skill, const EntityPtr& hero) {
    EntityPtr described = skill;
    EntityPtr standIn;
    const auto* group = hero->Get<SkillsGroupComponent>();
    if (!skill->Has<EquippedComponent>() && skill->ConfigPath && group) {
        try {
            standIn = OstrumEcs::EcsConfigService::Current().CreateEntity(*skill->ConfigPath);
        } catch (const std::exception& error) {
            // A failed creation leaves standIn null, so the skill itself is asked below and the
            // card still gets whatever text it can give.
            Platform::Log::Error("Hero screen: no record \"" + *skill->ConfigPath + "\" to describe the skill by: " +
                                 error.what());
        }
        if (standIn) {
            standIn->AddComponent(group->CloneAsChildOf());
            auto equipped = OstrumEcs::NewComponent<EquippedComponent>();
            if (const auto* equipable = standIn->Get<EquipableComponent>())
                equipped->Slot = Slot{equipable->SlotType, equipable->SlotNumber.value_or(0)};
            standIn->AddComponent(equipped);
            described = standIn;
        }
    }
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE, hero);
    described->SendEvent(request);
    if (standIn) OstrumEcs::Ecs::RemoveEntity(standIn);
    return request.Result;
}

// Makes one card per skill of the hero's skills group, auto attacks left out. A hero without that
// group gets an empty list.
std::vector<PerkSelectionElementData> BuildSkills(const EntityPtr& hero) {
    std::vector<PerkSelectionElementData> out;
    const auto* group = hero->Get<SkillsGroupComponent>();
    if (!group) return out;
    std::vector<EntityPtr> skills;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
        if (member && member->Has<SkillComponent>() && !member->Has<AutoAttackSkillComponent>())
            skills.push_back(member);
    auto slotOf = [](const EntityPtr& skill) {
        const auto* equipped = skill->Get<EquippedComponent>();
        // An unequipped skill sorts as the largest possible slot number and so comes after the
        // equipped ones. The stable sort keeps the group's order among equals: slots 2, none, 0,
        // none come out as 0, 2 and then the two unequipped in their old order.
        return equipped ? equipped->Slot.SlotNumber : std::numeric_limits<int32_t>::max();
    };
    std::stable_sort(skills.begin(), skills.end(),
                     [&](const EntityPtr& a, const EntityPtr& b) { return slotOf(a) < slotOf(b); });
    for (const EntityPtr& skill : skills) {
        PerkSelectionElementData card;
        if (const auto* sprite = skill->Get<SpriteComponent>()) card.SpriteId = sprite->SpriteId;
        card.Rarity = Rarity::Common;
        if (const auto* name = skill->Get<NameComponent>()) card.PerkName = Key(name->NameKey);
        const std::vector<MultiLanguage::TextStateData> texts = Narrative(skill, hero);
        // The card has room for one description, so the first narrative text is taken; a skill
        // that answers with none keeps an empty description.
        if (!texts.empty()) card.PerkDescription = texts.front();
        out.push_back(std::move(card));
    }
    return out;
}

// Whether the player's group holds the first currency of the price in at least its amount.
bool CanAfford(const PriceComponent& price) {
    // A hero without a price counts as affordable even when there is no user to pay, so this check
    // must come before the user is looked up.
    if (price.Prices.Empty()) return true;
    const std::string currency = price.Prices.Keys().front();
    const int64_t amount = *price.Prices.First();
    const EntityPtr user = ItemUtils::GetUser();
    const auto* group = user ? user->Get<UserGroupComponent>() : nullptr;
    if (!group) return false;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        if (!member || member->ConfigPath != currency) continue;
        const auto* count = member->Get<CountComponent>();
        // The first group member with the currency's record path decides. If it has no
        // CountComponent the answer is false, and later members with the same path are not added
        // up. Holding exactly the amount is enough.
        return count && count->Count >= amount;
    }
    return false;
}

} // namespace

// The purchase listener would otherwise stay registered with the equipment API after this system
// is gone.
EquipmentScreenSystem::~EquipmentScreenSystem() {
    Unsubscribe();
}

void EquipmentScreenSystem::Activate() {
    // Dropping an earlier subscription first keeps a second Activate from registering twice, which
    // would charge one purchase two times.
    Unsubscribe();
    // The system keeps its own pointer to the API it subscribed to, so that Unsubscribe removes
    // the token from that same object even if the injected one has been replaced meanwhile.
    equipmentApi_ = Injection::EQUIPMENT_API;
    if (!equipmentApi_) return;
    buyToken_ =
        equipmentApi_->OnHeroBuyCallback.AddListener([](const std::string& path) { UnlockHero(path); });
}

void EquipmentScreenSystem::Deactivate() {
    Unsubscribe();
}

// Can be called repeatedly: once the pointer is reset, a further call finds no API and has no
// listener to remove. The token has a meaning only together with the API that issued it, so both
// are cleared.
void EquipmentScreenSystem::Unsubscribe() {
    if (equipmentApi_) equipmentApi_->OnHeroBuyCallback.RemoveListener(buyToken_);
    equipmentApi_.reset();
    buyToken_ = 0;
}

// Finds the player's hero entity by record path, or null. A hero without a record path matches
// nothing.
EntityPtr EquipmentScreenSystem::FindHero(const std::string& heroPath) {
    for (const auto& node : Ecs::NodesOf<HeroNode>())
        if (node->IsBuilt() && node->GetEntity().ConfigPath == heroPath) return node->EntityPtr();
    return nullptr;
}

EntityPtr EquipmentScreenSystem::FindHeroOfOrder(int32_t order) {
    for (const auto& node : Ecs::NodesOf<HeroNode>())
        if (node->IsBuilt() && node->Get<HeroMarketOrderComponent>().Order == order) return node->EntityPtr();
    return nullptr;
}

// Compares experience totals, not progress within the level: with 250 needed, a total of 250 is
// enough. At the last level there is no needed total, so the answer is false.
bool EquipmentScreenSystem::IsReady(const SelfSocketItemNode& slot) {
    const std::optional<int64_t> needed = NeededExperience(slot);
    return needed && slot.Get<ExperienceComponent>().Experience >= *needed;
}

// False when the player holds no gold entity or the item has no prices. It says nothing about
// experience; an upgrade counts for a badge when IsReady holds as well.
bool EquipmentScreenSystem::IsAffordable(const SelfSocketItemNode& slot) {
    const std::optional<int64_t> gold = PlayerGold();
    const std::optional<int64_t> price = NextLevelPrice(slot);
    return gold && price && *gold >= *price;
}

// Makes one entry per slot item of the player, keyed by the slot that item is equipped in. A slot
// the hero has nothing for still gets its entry, with the experience numbers and no item data.
EquipmentSlotTable EquipmentScreenSystem::BuildSlotTable(const EntityPtr& hero) {
    EquipmentSlotTable table;
    std::vector<EntityPtr> candidates;
    if (const auto* group = hero->Get<UnitGroupComponent>())
        candidates = OstrumEcs::EcsGroupController::MembersOf(*group);
    for (const auto& slot : SlotItems()) {
        const EquipmentSlotType type = slot->Get<EquipableComponent>().SlotType;
        EquipmentSlotData data;
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            const auto* equipped = (*it) ? (*it)->Get<EquippedComponent>() : nullptr;
            // Matches by slot type alone, not by slot number, so the item may come from another
            // slot of the same type.
            if (!equipped || equipped->Slot.SlotType != type) continue;
            data.RewardUIData = RewardUIDataOf(*it);
            // A matched item is taken out of the candidates, so two slot items of one type show
            // two different items instead of the first one twice. The iterator is invalid from
            // here on, which makes the break necessary.
            candidates.erase(it);
            break;
        }
        if (const auto bar = ExperienceItemSystem::GetExperienceData(slot->EntityPtr())) {
            // These stay totals, with the level's start passed along, unlike the hero's own bar in
            // BuildScreenData, where the start is already subtracted.
            data.LevelStartExp = bar->LevelStartExp;
            data.Exp = bar->CurrentExp;
            data.ExpToLevel = bar->ExpToLevel;
        }
        table[slot->Get<EquippedComponent>().Slot] = std::move(data);
    }
    return table;
}

// Collects everything the screen draws for one hero. An entity that is no hero of the player is
// logged and gives default data; FillScreen checks the same beforehand so that such data does not
// reach the screen.
EquipmentScreenData EquipmentScreenSystem::BuildScreenData(const EntityPtr& hero) {
    EquipmentScreenData data;
    const auto heroNode = Ecs::NodeOfEntity<HeroNode>(*hero);
    if (!heroNode || !heroNode->IsBuilt()) {
        Platform::Log::Error("Hero screen: \"" + PathOf(hero) + "\" is no hero of the player");
        return data;
    }
    // The highest market order among the player's heroes marks the last page. ChangeHero works out
    // the same number for wrapping round, so both must go on counting the same heroes.
    int32_t highest = 0;
    for (const auto& node : Ecs::NodesOf<HeroNode>())
        if (node->IsBuilt()) highest = std::max(highest, node->Get<HeroMarketOrderComponent>().Order);

    data.HeroPath = hero->ConfigPath.value_or("");
    data.Order = heroNode->Get<HeroMarketOrderComponent>().Order;
    data.Level = heroNode->Get<LevelComponent>().Level;
    // The bar shows the experience gathered within the level out of the level's span.
    if (const auto bar = ExperienceItemSystem::GetExperienceData(hero)) {
        // With the level starting at 100, a total of 130 and the next level at 250, the bar reads
        // 30 of 150.
        data.Exp = bar->CurrentExp - bar->LevelStartExp;
        data.ExpToLevel = bar->ExpToLevel - bar->LevelStartExp;
    }
    data.IsSelected = hero->Has<SelectedComponent>();
    data.IsSelectable = !hero->Has<HeroLockedComponent>();
    data.IsFirstHero = data.Order == 0;
    data.IsLastHero = data.Order == highest;
    const PriceComponent& price = heroNode->Get<PriceComponent>();
    data.IsAffordable = CanAfford(price);
    data.SpriteId = heroNode->Get<SpriteComponent>().SpriteId;
    price.Prices.ForEach(
        [&](const std::string& currency, int64_t amount) { data.Prices.emplace_back(currency, amount); });
    data.Slots = BuildSlotTable(hero);
    data.Skills = BuildSkills(hero);
    data.Stats = BuildStats(hero);
    data.Name = Key(heroNode->Get<NameComponent>().NameKey);
    const auto& descriptions = heroNode->Get<DescriptionComponent>().Descriptions;
    if (auto it = descriptions.find(DescriptionTypes::NARRATIVE); it != descriptions.end())
        data.Description = Key(it->second.TranslationKey);
    else
        Platform::Log::Error("Hero screen: \"" + data.HeroPath +
                             "\" has no narrative description; it shows none");
    return data;
}

// Redraws the shown screen for the given hero. It does nothing without a shown screen or a hero,
// so callers need not check first, and an entity that is no hero of the player leaves the current
// page standing.
void EquipmentScreenSystem::FillScreen(const EntityPtr& hero) {
    const EquipmentScreenControllerComponent* screen = ActiveScreen();
    if (!screen || !hero) return;
    const auto heroNode = Ecs::NodeOfEntity<HeroNode>(*hero);
    if (!heroNode || !heroNode->IsBuilt()) {
        Platform::Log::Error("Hero screen: \"" + PathOf(hero) +
                             "\" is no hero of the player; the screen keeps its hero");
        return;
    }
    EquipmentViewRequests::Fill(*screen, BuildScreenData(hero));
}

void EquipmentScreenSystem::ShowScreen(ShowScreenEvent& e, ScreenNode& node) {
    // A change requested from within this one may have hidden the screen again before its data came.
    if (!node.GetEntity().Has<ActiveComponent>()) return;
    const EntityPtr selected = HeroSelectionSystem::SelectedHero();
    // Stored only if nothing is stored yet: coming back from a slot panel shows the screen again,
    // and overwriting the path then would lose the hero whose unit items must be moved on leaving.
    if (!heroOnArrival_ && selected) heroOnArrival_ = selected->ConfigPath.value_or("");
    EquipmentViewRequests::Show(node.Get<EquipmentScreenControllerComponent>());

    EntityPtr hero;
    // The request may carry a hero's record path, an entity pointer or nothing. An unknown path, a
    // null pointer and data of another type all end at the selected hero.
    if (const auto* path = std::any_cast<std::string>(&e.Data)) {
        hero = FindHero(*path);
        if (!hero)
            Platform::Log::Error("Hero screen: the player has no hero \"" + *path +
                                 "\"; showing the selected hero");
    } else if (const auto* entity = std::any_cast<EntityPtr>(&e.Data)) {
        hero = *entity;
    } else if (e.Data.has_value()) {
        Platform::Log::Error("Hero screen: the request's data names no hero; showing the selected hero");
    }
    if (!hero) hero = selected;
    if (!hero) {
        Platform::Log::Error("Hero screen: the player has no selected hero to show");
        return;
    }
    FillScreen(hero);
}

// Hiding leaves heroOnArrival_ as it is; EquipSelectedHero clears it when the player really goes
// to another screen.
void EquipmentScreenSystem::HideScreen(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode& node) {
    EquipmentViewRequests::Hide(node.Get<EquipmentScreenControllerComponent>());
}

void EquipmentScreenSystem::ChangeHero(EquipmentScreenChangeHeroEvent& e, OstrumEcs::EntityStubNode&) {
    const EquipmentScreenControllerComponent* screen = ActiveScreen();
    if (!screen) {
        Platform::Log::Error("Hero screen: paging while the screen is not shown");
        return;
    }
    const std::optional<EquipmentShownHero> shown = EquipmentViewRequests::ShownHero(*screen);
    if (!shown) {
        Platform::Log::Error("Hero screen: paging before any hero was shown");
        return;
    }
    int32_t highest = 0;
    for (const auto& node : Ecs::NodesOf<HeroNode>())
        if (node->IsBuilt()) highest = std::max(highest, node->Get<HeroMarketOrderComponent>().Order);
    const int32_t current = shown->Order;
    const int32_t next =
        e.IsForward ? (current >= highest ? 0 : current + 1) : (current <= 0 ? highest : current - 1);
    const EntityPtr hero = FindHeroOfOrder(next);
    if (!hero) {
        Platform::Log::Error("Hero screen: no hero has market order " + std::to_string(next) +
                             "; the screen keeps its hero");
        return;
    }
    FillScreen(hero);
}

// Follows the selection, so SelectHero does not redraw the screen itself. While the screen is
// hidden FillScreen does nothing.
void EquipmentScreenSystem::UpdateScreen(OstrumEcs::NodeAddedEvent&, SelectedPlayerHeroNode& node) {
    FillScreen(node.EntityPtr());
}

// Changes the selection and nothing else. The unit items stay with the old hero until
// EquipSelectedHero runs, so trying out several heroes in one visit moves them at most once.
void EquipmentScreenSystem::SelectHero(const std::string& heroPath) {
    const EntityPtr hero = FindHero(heroPath);
    if (!hero) {
        Platform::Log::Error("Selecting hero \"" + heroPath + "\" refused: the player has no such hero");
        return;
    }
    if (hero->Has<HeroLockedComponent>()) {
        Platform::Log::Error("Selecting hero \"" + heroPath + "\" refused: the hero is still locked");
        return;
    }
    // The mark is taken off the other heroes before it is set, so two heroes are not selected at
    // the same time when the new one is announced.
    for (const auto& node : Ecs::NodesOf<HeroNode>())
        if (node->IsBuilt() && node->GetEntity().Has<SelectedComponent>())
            node->EntityPtr()->Remove<SelectedComponent>();
    hero->Add<SelectedComponent>();
}

// Buys a hero in two passes: the first finds the player's entity for each currency of the price,
// the second charges them. The lock comes off after that. An empty price leaves nothing to charge
// and unlocks the hero directly.
void EquipmentScreenSystem::UnlockHero(const std::string& heroPath) {
    const EntityPtr hero = FindHero(heroPath);
    if (!hero) {
        Platform::Log::Error("Buying hero \"" + heroPath + "\" refused: the player has no such hero");
        return;
    }
    // The price is the record's, whatever the hero's own copy says now.
    OstrumEcs::OrderedMap<std::string, int64_t> prices;
    EntityPtr prototype;
    if (Injection::CONFIG_SERVICE) {
        try {
            prototype = Injection::CONFIG_SERVICE->ReadEntity(heroPath);
        } catch (const std::exception& error) {
            Platform::Log::Error("Buying hero \"" + heroPath + "\": its record cannot be read (" +
                                 error.what() + "); charging the hero's own price");
        }
    }
    if (const auto* price = prototype ? prototype->Get<PriceComponent>() : nullptr)
        prices = price->Prices;
    else if (const auto* own = hero->Get<PriceComponent>())
        prices = own->Prices;

    const EntityPtr user = ItemUtils::GetUser();
    const auto* group = user ? user->Get<UserGroupComponent>() : nullptr;
    std::vector<std::pair<EntityPtr, int64_t>> charges;
    bool payable = true;
    prices.ForEach([&](const std::string& currency, int64_t amount) {
        // ForEach goes on through the remaining prices after a failure; this guard makes the first
        // missing currency the one that is reported.
        if (!payable) return;
        EntityPtr held;
        if (group)
            for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
                if (member && member->ConfigPath == currency) {
                    held = member;
                    break;
                }
        if (!held) {
            Platform::Log::Error("Buying hero \"" + heroPath + "\": the player holds no \"" + currency +
                                 "\"; the hero stays locked");
            payable = false;
            return;
        }
        charges.emplace_back(held, amount);
    });
    // Every currency is found before any is charged: a hero that stays locked costs nothing.
    if (!payable) return;
    for (const auto& [currency, amount] : charges)
        currency->SendEvent(ChangeCountEvent(-amount));

    // The lock has to go before the event and the redraw, since BuildScreenData derives
    // IsSelectable from it. A hero that was not locked passes through here as well.
    hero->RemoveIfPresent<HeroLockedComponent>();
    Ecs::STUB()->SendEvent(HeroUnlockedEvent(heroPath));
    if (Injection::GAME_ANALYTICS) Injection::GAME_ANALYTICS->BuyHero(heroPath);
    // The summary keeps the bought hero, so it comes back on another device.
    if (Injection::CLOUD_SAVING) Injection::CLOUD_SAVING->AddUnlockedHero(heroPath);
    if (ActiveScreen()) FillScreen(hero);
}

// Hands the unit items of one hero to another, and equips those that the receiving hero's saved
// build lists. The others arrive unequipped. If either hero has no unit group nothing is moved.
void EquipmentScreenSystem::MoveUnitItems(const EntityPtr& from, const EntityPtr& to) {
    const auto fromGroup = from ? from->GetShared<UnitGroupComponent>() : nullptr;
    const auto toGroup = to ? to->GetShared<UnitGroupComponent>() : nullptr;
    if (!fromGroup || !toGroup) {
        Platform::Log::Error("Moving unit items from \"" + PathOf(from) + "\" to \"" + PathOf(to) +
                             "\": a hero has no unit group");
        return;
    }
    // build points into this map, so the shared pointer must live until the last item is done.
    // Without a saver or a saved build the items still move, but none is equipped.
    std::shared_ptr<HeroesBuildsMap> builds;
    if (Injection::PROGRESS_SAVER) builds = Injection::PROGRESS_SAVER->HeroesBuilds();
    const std::vector<std::string>* build = nullptr;
    if (builds && to->ConfigPath)
        if (auto it = builds->find(*to->ConfigPath); it != builds->end()) build = &it->second;

    // The items are listed before the first event is sent, because the events change group
    // membership, which is what this search goes by. The hero itself is kept out of the list.
    std::vector<EntityPtr> items;
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentSystem_UnitEquipmentNode>()) {
        if (!node->IsBuilt()) continue;
        const OstrumEcs::Entity& item = node->GetEntity();
        if (item.Has<UnitItemComponent>() && item.Get<UnitGroupComponent>()->GroupId == fromGroup->GroupId &&
            node->EntityPtr() != from)
            items.push_back(node->EntityPtr());
    }
    for (const EntityPtr& item : items) {
        // The order matters: an item leaves its slot while it still belongs to the old group, is
        // then taken from that group and given to the new one, and is equipped last, when it
        // already belongs to the hero it goes on.
        if (item->Has<EquippedComponent>()) item->SendEvent(UnequipEvent());
        item->SendEvent(TakeEvent(fromGroup));
        item->SendEvent(GiveEvent(toGroup, to));
        if (build && item->ConfigPath &&
            std::find(build->begin(), build->end(), *item->ConfigPath) != build->end())
            item->SendEvent(EquipEvent(to->GetShared<UnitGroupComponent>()));
    }
}

void EquipmentScreenSystem::EquipSelectedHero(ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
    // Paging back to the hero screen (closing a slot panel) is no leaving.
    if (e.ScreenType == ScreenTypes::EQUIP || !heroOnArrival_) return;
    const std::string previousPath = *heroOnArrival_;
    // Cleared before the checks below, so each visit is settled once whatever its outcome, and the
    // next ShowScreen can store a new hero.
    heroOnArrival_.reset();
    const EntityPtr selected = HeroSelectionSystem::SelectedHero();
    // Selecting others and coming back to the first hero counts as no change, and the items stay
    // put.
    if (!selected || selected->ConfigPath == previousPath) return;
    const EntityPtr previous = FindHero(previousPath);
    if (!previous) {
        Platform::Log::Error("Leaving the hero screen: the hero selected before, \"" + previousPath +
                             "\", is gone; its unit items stay where they are");
        return;
    }
    MoveUnitItems(previous, selected);
}

// Sets each badge from scratch when the screen node appears: two new items of a type plus a slot
// item that is ready and affordable make 3. The other overloads only add or subtract from this
// starting value.
void EquipmentScreenSystem::UpdateBadges(OstrumEcs::NodeAddedEvent&, ScreenNode& node) {
    const auto& screen = node.Get<EquipmentScreenControllerComponent>();
    for (const auto& slot : SlotItems()) {
        const EquipmentSlotType type = slot->Get<EquipableComponent>().SlotType;
        const int32_t upgradable = IsReady(*slot) && IsAffordable(*slot) ? 1 : 0;
        EquipmentViewRequests::SetBadge(screen, type, NewItemsOfType(type) + upgradable);
    }
}

void EquipmentScreenSystem::UpdateBadges(OstrumEcs::NodeAddedEvent&, NewItemNode& node) {
    if (const auto* screen = AnyScreen())
        EquipmentViewRequests::UpdateBadge(*screen, node.Get<EquipableComponent>().SlotType, 1);
}

void EquipmentScreenSystem::UpdateBadges(OstrumEcs::NodeRemoveEvent&, NewItemNode& node) {
    if (const auto* screen = AnyScreen())
        EquipmentViewRequests::UpdateBadge(*screen, node.Get<EquipableComponent>().SlotType, -1);
}

void EquipmentScreenSystem::UpdateBadges(ChangeCountEvent& e, SelfGoldNode& node) {
    const auto* screen = AnyScreen();
    if (!screen) return;
    const int64_t now = node.Get<CountComponent>().Count;
    // The count is read as already containing the change, so the earlier amount is found by
    // subtracting it: 520 now with a delta of 70 means 450 before.
    const int64_t before = now - e.Delta;
    for (const auto& slot : SlotItems()) {
        // Slot items short of experience have no upgrade mark to add or take away, whatever the
        // gold does.
        if (!IsReady(*slot)) continue;
        const std::optional<int64_t> price = NextLevelPrice(*slot);
        if (!price) continue;
        const EquipmentSlotType type = slot->Get<EquipableComponent>().SlotType;
        // A badge moves only when the gold crosses the price. At a price of 500, going from 450 to
        // 520 adds one, going from 520 to 480 takes one away, and going from 520 to 600 changes
        // nothing.
        if (before < *price && now >= *price)
            EquipmentViewRequests::UpdateBadge(*screen, type, 1);
        else if (now < *price && before >= *price)
            EquipmentViewRequests::UpdateBadge(*screen, type, -1);
    }
}

void EquipmentScreenSystem::UpdateBadges(ChangeExperienceEvent& e, SelfSocketItemNode& node) {
    const auto* screen = AnyScreen();
    if (!screen) return;
    const std::optional<int64_t> needed = NeededExperience(node);
    if (!needed) return;
    const int64_t now = node.Get<ExperienceComponent>().Experience;
    const int64_t before = now - e.Delta;
    // Counts the moment the total reaches the needed amount: with 250 needed, 240 plus 20 adds
    // one, and a further gain from 260 adds none. If the gold is short now, the mark is added
    // later by the gold overload, when the price is reached.
    if (before < *needed && now >= *needed && IsAffordable(node))
        EquipmentViewRequests::UpdateBadge(*screen, node.Get<EquipableComponent>().SlotType, 1);
}

// A slot item put in place brings its upgrade mark along if it is ready and affordable. The
// UnequipEvent overload takes the mark away under the same test, so the two conditions have to be
// changed together.
void EquipmentScreenSystem::UpdateBadges(EquipEvent&, SelfSocketItemNode& node) {
    const auto* screen = AnyScreen();
    if (screen && IsReady(node) && IsAffordable(node))
        EquipmentViewRequests::UpdateBadge(*screen, node.Get<EquipableComponent>().SlotType, 1);
}

void EquipmentScreenSystem::UpdateBadges(UnequipEvent&, SelfSocketItemNode& node) {
    const auto* screen = AnyScreen();
    if (screen && IsReady(node) && IsAffordable(node))
        EquipmentViewRequests::UpdateBadge(*screen, node.Get<EquipableComponent>().SlotType, -1);
}

} // namespace Brevane
