// A campaign run: its creation from the selected hero's location, the battles offered and chosen,
// the menu's selected location, the first countdown, the end, and the boss-selection service.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "battle/battle_events.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "classes/hero_class_markers.h"
#include "meta/campaign_hero_component.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_markers.h"
#include "meta/client_boss_selection_api.h"
#include "meta/location_progress.h"
#include "items/ownership_components.h"
#include "meta/morale_components.h"
#include "platform/log.h"
#include "meta/tutorial_progress_components.h"
#include "tests/meta/campaign_fixture.h"

namespace CampaignTest {
namespace {

using namespace Brevane;
using Paths = std::vector<std::string>;

// The paths keep the order of the party's slots, so a comparison with a list checks each unit's
// place as well as its presence.
std::vector<std::string> UnitPaths(const ActualCampaignDataComponent& party) {
    std::vector<std::string> paths;
    for (const auto& unit : party.Units) paths.push_back(unit.UnitPath);
    return paths;
}

// A battle may stand in more than one pool, so a single hit in one of them is enough to count it
// as still on offer.
bool InSomePool(const CampaignLevelsPoolComponent& pools, const std::string& path) {
    for (const auto& pool : pools.LevelsPool)
        if (pool.LevelsPool.count(path)) return true;
    return false;
}

class CampaignSystemTest : public CampaignFixture {
protected:
    // The reference leads to the selected hero's own component, so a test sees changes made to the
    // configuration. The hero must carry a CampaignComponent, as the pointer is not checked here.
    const CampaignComponent& HeroCampaign() const { return *hero->Get<CampaignComponent>(); }
    // Returns a copy, so a test can keep it and compare later. An index outside the list throws
    // from at() instead of reading past the end.
    CampaignLocationLevels Location(int32_t index) const { return HeroCampaign().Locations.at(index); }
};

TEST_F(CampaignSystemTest, CreationDrawsInOrderBeforeTheEntityAndTheSenderSelectsTheFirstBattle) {
    // One entry covers location 0 alone. The run at location 0 therefore shows 2 as its completed
    // difficulty, while the run at location 2 at the end of this test finds no entry and shows -1.
    Progress().MaxDifficultyPerLocation = {2};
    // Starting classes (tank, tank, then the healer of two), the one boss buff of two, the one
    // battle of pool 0, then the chat names: the second tank name, the one left, and the healer's
    // fallback.
    Platform::Random::ScriptInts({0, 0, 1, 1, 0, 1, 0, 0});
    // Location 0 at difficulty 1. The scripted numbers are consumed in the order in which creation
    // draws, so moving one draw before another changes which unit, buff, battle or name comes out.
    const auto created = Create(0, 1);
    // All eight numbers must be used. An extra or dropped draw during creation shows up here even
    // if the resulting party happens to look right.
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u);

    ASSERT_NE(created.Campaign, nullptr);
    EXPECT_EQ(created.Campaign, Campaign());
    OstrumEcs::Entity& campaign = created.Campaign->GetEntity();
    EXPECT_EQ(*campaign.Name, "Campaign");

    std::vector<int16_t> order;
    for (const auto& component : campaign.GetAllComponents()) order.push_back(component->TypeId());
    // The ids are compared as a sequence, not as a set: adding a component to the campaign entity,
    // dropping one or attaching them in another order fails here.
    EXPECT_EQ(order, (std::vector<int16_t>{142, 152, 217, 221, 158, 153, 150, 156, 157, 147, 146}));

    const auto& party = *campaign.Get<ActualCampaignDataComponent>();
    ASSERT_EQ(party.Units.size(), 4u);
    // The name draws are 1, 0, 0. Index 1 of the two tank names gives tank-b and takes it out,
    // index 0 of what remains gives tank-a, and index 0 of the healer's fallback gives chat.any.
    // The player holds slot 0 and has no chat name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"player", ""}, {"units/tank", "chat.tank-b"}, {"units/tank", "chat.tank-a"}, {"units/healer", "chat.any"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(party.Units[i].UnitPath, expected[i].first) << i;
        EXPECT_EQ(party.Units[i].ChatNamePath, expected[i].second) << i;
        EXPECT_EQ(party.Units[i].Level, 0);
        EXPECT_FALSE(party.Units[i].IsDead);
    }
    EXPECT_EQ(party.TakenLocations, (std::vector<int32_t>{0}));
    EXPECT_TRUE(party.TakenBosses.empty());
    EXPECT_EQ(party.RerollCount, 0);

    // This reference follows the live component, which is why PassedLevels can be read again after
    // the selection below. It must not be used once Start(2) has replaced the run.
    const auto& pools = *campaign.Get<CampaignLevelsPoolComponent>();
    EXPECT_EQ(pools.TimesPossible, Location(0).LevelTimesPossible);
    ASSERT_EQ(pools.LevelsPool.size(), 4u);
    EXPECT_EQ(pools.LevelsPool[1].LevelsPool, Location(0).LevelsPools[1].LevelsPool);
    EXPECT_TRUE(pools.PassedLevels.empty());
    // Creation draws the first battle but does not enter it: the level stays at -1 and no battle
    // counts as passed until a selection arrives.
    EXPECT_EQ(Level(), -1);
    EXPECT_EQ(campaign.Get<CampaignMoraleComponent>()->Morale, 7);
    EXPECT_EQ(campaign.Get<CampaignMoraleComponent>()->MaxMorale, 10);
    EXPECT_EQ(campaign.Get<CurrentLocationComponent>()->LocationNumber, 0);
    ASSERT_TRUE(campaign.Get<CampaignModsComponent>()->ModsData);
    // The fourth scripted number, 1, picks the second of the two buffs in the pool for difficulty
    // 1.
    EXPECT_EQ(campaign.Get<CampaignModsComponent>()->ModsData->BossBuffs, (Paths{"buffs/boss-b"}));
    EXPECT_EQ(campaign.Get<CampaignDifficultyComponent>()->Difficulty, 1);
    EXPECT_EQ(campaign.Get<CampaignDifficultyComponent>()->MaxCompletedDifficulty, 2);
    EXPECT_EQ(campaign.Get<CampaignSelectedLevelComponent>()->SelectedLevelBattlePath, "battles/first");
    EXPECT_TRUE(campaign.Get<CampaignTakenRewardsComponent>()->rewardPaths.empty());
    EXPECT_EQ(campaign.Get<CampaignBossLevelsComponent>()->BossLevels, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(CampaignSystem::GetBossesLevels(0), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(CampaignSystem::GetLocationBossInitialLevel(0), 4);

    // The selection moves the level from -1 to 0 and records the path as passed. Start makes this
    // step part of its work, while Create leaves it to the caller.
    Select("battles/first");
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(pools.PassedLevels, (Paths{"battles/first"}));

    // A location the user has no entry for yet has completed nothing.
    EXPECT_NE(Start(2), nullptr);
    // The value -1 keeps "nothing completed" apart from a completed difficulty 0.
    EXPECT_EQ(Campaign()->Get<CampaignDifficultyComponent>().MaxCompletedDifficulty, -1);
    EXPECT_EQ(Ecs::NodesOf<CampaignSystem::CampaignNode>().size(), 1u) << "the new run replaced the old one";
}

// Each rejected input must leave no campaign at all, neither returned nor registered, and must log
// an error.
TEST_F(CampaignSystemTest, BadInputMakesNoCampaign) {
    struct Case {
        const char* name;
        int32_t location;
        bool selected;
    };
    for (const Case& c : {Case{"a location beyond the list", 4, true}, Case{"a negative location", -1, true},
                          Case{"an empty first pool", 1, true}, Case{"no selected hero", 0, false}}) {
        SCOPED_TRACE(c.name);
        // The selected mark is taken off for this case and put back at the end of the loop, so
        // that the result of a case does not depend on its place in the list.
        if (!c.selected) hero->Remove<SelectedComponent>();
        Platform::ScopedLogCapture log;
        const auto created = Create(c.location);
        EXPECT_EQ(created.Campaign, nullptr);
        EXPECT_EQ(Campaign(), nullptr);
        // At least one error is asked for, not an exact number, so a failure may be reported at
        // more than one step.
        EXPECT_GE(log.Count(Platform::LogLevel::Error), 1);
        if (!c.selected) hero->Add<SelectedComponent>();
    }

    // The handlers that need a campaign do nothing without one.
    Platform::ScopedLogCapture log;
    // SendEvent hands the event back after the handlers have run, and the answer is read from that
    // returned event. Without a campaign the list of offers stays empty.
    auto next = Ecs::STUB()->SendEvent(GetNextCampaignLevelsEvent{});
    EXPECT_TRUE(next.ResultBattleConfigPaths.empty());
    Select("battles/a");
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    EXPECT_EQ(Campaign(), nullptr);
    // The lines are compared as whole strings, so rewording one of these messages in the system
    // means changing it here too.
    for (const char* line : {"No campaign: no next battles offered", "No campaign: the battle \"battles/a\" was not selected",
                             "No campaign to end"})
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(),
                                [&](const Platform::LogLine& l) { return l.text == line; }))
            << line;
}

TEST_F(CampaignSystemTest, StartingUnitSlotsFollowTheClassAndTheHero) {
    struct Case {
        const char* name;
        std::vector<UnitClass> classes;
        bool necro;
        std::string path;
        bool named;
    };
    // The table separates three outcomes: a class replaced by the hero's own variant, which
    // touches the Oracle but not the healer of a Necro; an empty class list, which falls back to
    // class 0 and gives a tank; and a class with no unit record, which gives an empty path.
    const std::vector<Case> cases = {
        {"an Oracle of another hero", {UnitClass::Oracle}, false, "units/oracle", true},
        {"a Necro's Oracle", {UnitClass::Oracle}, true, "units/necro-oracle/unit", true},
        {"a Necro's healer", {UnitClass::Healer}, true, "units/healer", true},
        {"no classes to draw from: class 0", {}, false, "units/tank", true},
        {"a class without a unit record", {UnitClass::Mystic}, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One tuple with a count of 1 makes the party exactly two slots, the player and the unit
        // under test.
        SetStartingUnits({ClassCountTuple{1, c.classes}});
        // The marker must be on the hero before Start, since the unit paths are settled while the
        // campaign is created. It comes off again below so that the next case starts with a plain
        // hero.
        if (c.necro) hero->Add<NecroComponent>();
        Platform::ScopedLogCapture log;
        ASSERT_NE(Start(0), nullptr);
        // The Mystic case has no unit to place and still yields two slots. Dropping the empty slot
        // would shift the index of any slot after it.
        ASSERT_EQ(Party().Units.size(), 2u) << "the slot keeps its place";
        EXPECT_EQ(Party().Units[1].UnitPath, c.path);
        EXPECT_EQ(!Party().Units[1].ChatNamePath.empty(), c.named);
        // One error belongs to the class without a record. The empty class list is not an error:
        // it falls back silently.
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), c.path.empty() ? 1 : 0);
        // The log names each slot of the new party in the slot's text form.
        const std::string slot = "Name: " + Party().Units[1].ChatNamePath + ", Unit: " + c.path;
        // For the Mystic slot both parts are empty, so the expected text is "Name: , Unit: ".
        EXPECT_EQ(ToLogText(Party().Units[1]), slot);
        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [&](const Platform::LogLine& line) {
            return line.text == "The run's party: " + slot;
        })) << slot;
        if (c.necro) hero->Remove<NecroComponent>();
        Ecs::STUB()->SendEvent(EndCampaignEvent{}); // each case a run of its own
    }
}

TEST_F(CampaignSystemTest, ChatNamesDoNotRepeatWithinARunAndEachRunDrawsFromTheWholeList) {
    // Four tanks against two tank names and one fallback name: three names for four units, so each
    // stage of running out is reached in a single party.
    SetStartingUnits({ClassCountTuple{4, {UnitClass::Tank}}});
    // The second run fails if the first one removed names from the configured list instead of from
    // a list of its own.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NE(Start(0), nullptr);
        const auto& units = Party().Units;
        ASSERT_EQ(units.size(), 5u);
        // The draws are not scripted here, so the two tank names may come in either order and are
        // compared as a set. The slots after them have a single possible result.
        EXPECT_EQ((std::set<std::string>{units[1].ChatNamePath, units[2].ChatNamePath}),
                  (std::set<std::string>{"chat.tank-a", "chat.tank-b"}));
        EXPECT_EQ(units[3].ChatNamePath, "chat.any") << "the class's names used up, the fallback serves";
        // An exhausted list leaves the name empty; no name is handed out a second time.
        EXPECT_EQ(units[4].ChatNamePath, "") << "no name left at all";
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
    }
}

TEST_F(CampaignSystemTest, OffersDrawDifferentBattlesAndSelectionsUseThemUp) {
    ASSERT_NE(Start(0), nullptr);
    const auto& pools = Campaign()->Get<CampaignLevelsPoolComponent>();
    // A copy, unlike the reference above it, so it still holds the pool as it was before the
    // offers and the selections.
    const auto before = pools.LevelsPool[1].LevelsPool;

    // The offers are random, so the draw is repeated ten times to give a pair with the same battle
    // twice a fair chance to appear.
    for (int i = 0; i < 10; ++i) {
        auto next = Ecs::STUB()->SendEvent(GetNextCampaignLevelsEvent{});
        // Start has already entered the first battle, which puts the run at level 0. The offer is
        // for the level after the current one.
        EXPECT_EQ(next.Level, 1);
        ASSERT_EQ(next.ResultBattleConfigPaths.size(), 2u);
        EXPECT_NE(next.ResultBattleConfigPaths[0], next.ResultBattleConfigPaths[1]);
        for (const auto& path : next.ResultBattleConfigPaths) EXPECT_TRUE(before.count(path)) << path;
    }
    EXPECT_EQ(pools.LevelsPool[1].LevelsPool, before) << "offering changes no pool";

    // Taken twice at most: after the first selection it stays in every pool, after the second it
    // is gone from all. A battle without a count goes after one selection.
    struct Step {
        const char* path;
        bool stillOffered;
    };
    // The order matters: battles/a is taken between the two selections of battles/twice, which
    // shows that the remaining count survives the selection of another battle.
    for (const Step& s : {Step{"battles/twice", true}, Step{"battles/a", false}, Step{"battles/twice", false}}) {
        SCOPED_TRACE(s.path);
        Select(s.path);
        EXPECT_EQ(InSomePool(pools, s.path), s.stillOffered);
        EXPECT_EQ(Campaign()->Get<CampaignSelectedLevelComponent>().SelectedLevelBattlePath, s.path);
    }
    // Start left the level at 0 and three selections raise it to 3, whichever battles they name.
    EXPECT_EQ(Level(), 3);
    // Passed battles form a history in order of selection, so battles/twice appears two times. The
    // first entry comes from Start.
    EXPECT_EQ(pools.PassedLevels, (Paths{"battles/first", "battles/twice", "battles/a", "battles/twice"}));

    // A pool with fewer battles than it offers gives what it has; beyond the last pool there is
    // nothing to offer.
    EXPECT_EQ(CampaignSystem::GetLevelsFromPools(3, pools.LevelsPool), (Paths{"battles/last"}));
    // This takes the run to level 4, so the next offer asks for level 5 while the four pools are
    // numbered 0 to 3. The answer is an empty list and one logged error, not a read past the
    // pools.
    Select("battles/last");
    Platform::ScopedLogCapture log;
    auto next = Ecs::STUB()->SendEvent(GetNextCampaignLevelsEvent{});
    EXPECT_EQ(next.Level, 5);
    EXPECT_TRUE(next.ResultBattleConfigPaths.empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
}

TEST_F(CampaignSystemTest, ConfigurationCopiesBackgroundsAndClones) {
    // Backgrounds keyed 0 and 3: the forest to level 2, the temple from 3; the battle after level 2
    // opens a new location.
    const CampaignLocationLevels forest = Location(0);
    // The position in this list is the level. Levels 1 and 2 have no background entry of their own
    // and take the one keyed 0; level 4 takes the one keyed 3.
    const std::vector<Backgrounds> shown = {Backgrounds::FOREST, Backgrounds::FOREST, Backgrounds::FOREST,
                                            Backgrounds::TEMPLE, Backgrounds::TEMPLE};
    for (int32_t level = 0; level < 5; ++level) {
        EXPECT_EQ(CampaignLocationDefiner::GetBackground(forest, level), shown[level]) << level;
        // True for level 2 alone, where the background changes from level 2 to level 3. The temple
        // at levels 3 and 4 is no change, so the answer there is false.
        EXPECT_EQ(CampaignLocationDefiner::IsNextLevelNewLocation(forest, level), level == 2) << level;
    }
    // A location can be without any background for a level; the result is then an empty optional,
    // not a default picture.
    EXPECT_EQ(CampaignLocationDefiner::GetBackground(Location(1), 0), std::nullopt);

    // A clone of the hero's configuration is its own: changing its pool leaves the hero's alone.
    auto copy = std::static_pointer_cast<CampaignComponent>(HeroCampaign().Clone());
    copy->Locations[0].LevelsPools[0].LevelsPool.insert("battles/extra");
    // The count stays at 1 for the hero. If the clone shared its pools with the original, the
    // inserted battle would raise it to 2.
    EXPECT_EQ(HeroCampaign().Locations[0].LevelsPools[0].LevelsPool.size(), 1u);
    EXPECT_EQ(copy->RandomLocation, HeroCampaign().RandomLocation);

    ASSERT_NE(Start(0), nullptr);
    auto& entity = Campaign()->GetEntity();
    // The offer is put on the campaign entity by hand so that the entity's clone below has one to
    // leave behind.
    auto offer = OstrumEcs::NewComponent<CampaignPossibleBattlesComponent>();
    offer->PossibleBattles = {"battles/a"};
    entity.AddComponent(offer);
    // The source has already passed battles/first through Start, so the empty list in the copy
    // shows a reset and not merely an empty start. The pools themselves are carried over.
    const auto pools = std::static_pointer_cast<CampaignLevelsPoolComponent>(
        entity.Get<CampaignLevelsPoolComponent>()->Clone());
    EXPECT_TRUE(pools->PassedLevels.empty()) << "a cloned pool starts a fresh run";
    EXPECT_EQ(pools->LevelsPool.size(), 4u);
    const EntityPtr clone = entity.Clone();
    EXPECT_FALSE(clone->Has<CampaignPossibleBattlesComponent>());
    EXPECT_TRUE(clone->Has<CampaignLevelsPoolComponent>());
    // The clone is an entity of its own with campaign components, so it is taken out again instead
    // of staying beside the real run.
    Ecs::RemoveEntity(clone);

    using PerLocation = std::map<int32_t, LocationProgress>;
    // The namespace is spelled out because the fixture has a Progress of its own, which an
    // unqualified call would find first.
    EXPECT_EQ(Brevane::Progress().DifficultyProgress, -1);
    EXPECT_EQ(Brevane::Progress(PerLocation{}).DifficultyProgress, -1);
    // The highest first value, 2, sits in the middle entry. An answer taken from the last entry
    // would give 0, and one taken from the second values could give 4.
    EXPECT_EQ(Brevane::Progress(PerLocation{{0, {1, 3}}, {2, {2, 1}}, {4, {0, 4}}}).DifficultyProgress, 2);
}

TEST_F(CampaignSystemTest, ModifiersTakeTheLastEntryAtMostTheDifficultyAndCopyTheConfiguredHeroLists) {
    struct Case {
        const char* name;
        int32_t location;
        int32_t difficulty;
        bool any;
        std::size_t bossBuffs;
        // The buffs allowed for the case. The draw is random, so the test checks membership in
        // this list and the number drawn, not which ones came out.
        Paths pool;
        Paths oneOff;
        Paths skills;
    };
    const Paths five = {"buffs/boss-a", "buffs/boss-b", "buffs/boss-c", "buffs/boss-d", "buffs/boss-e"};
    // Difficulty 5 has no entry of its own and uses the last one below it, with three buffs out of
    // five. Difficulty 0 at location 2 lies below its only entry and gives no modifiers at all,
    // which is different from an entry with empty lists.
    const std::vector<Case> cases = {
        {"below the second threshold", 0, 1, true, 1, {"buffs/boss-a", "buffs/boss-b"}, {"buffs/hero-once"},
         {"skills/opening"}},
        {"beyond the last threshold", 0, 5, true, 3, five, {}, {"skills/opening", "skills/second"}},
        {"below the only threshold", 2, 0, false, 0, {}, {}, {}},
        {"more buffs asked than the pool holds", 2, 2, true, 2, {"buffs/boss-a", "buffs/boss-b"}, {}, {}},
    };
    // Taken before the first draw, so that the configuration can be compared with its earlier
    // state after all the draws.
    const CampaignComponent configured = HeroCampaign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int draw = 0; draw < 5; ++draw) {
            const std::optional<ModsData> mods = CampaignSystem::GetCampaignMods(Location(c.location), c.difficulty);
            ASSERT_EQ(mods.has_value(), c.any);
            if (!mods) continue;
            // The configured count says how many buffs to draw and is not carried into the result:
            // the entry for difficulty 2 asks for 3, yet the drawn data holds 0.
            EXPECT_EQ(mods->ModsCount, 0);
            ASSERT_EQ(mods->BossBuffs.size(), c.bossBuffs);
            // A set drops repeats, so equal sizes mean that no buff was drawn twice.
            EXPECT_EQ(std::set<std::string>(mods->BossBuffs.begin(), mods->BossBuffs.end()).size(), c.bossBuffs)
                << "each buff at most once";
            for (const auto& buff : mods->BossBuffs)
                EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), buff), c.pool.end()) << buff;
            // The hero buffs and skills are copied whole and in order, so unlike the boss buffs
            // they can be compared exactly.
            EXPECT_EQ(mods->OneOffHeroBuffs, c.oneOff);
            EXPECT_EQ(mods->BattleStartSkillsOnHero, c.skills);
        }
    }
    const auto& original = configured.Locations[0].ModsOnDifficulty;
    const auto& now = HeroCampaign().Locations[0].ModsOnDifficulty;
    EXPECT_EQ(now.Find(2)->BossBuffs, original.Find(2)->BossBuffs) << "the configured pool is never drawn from";
    EXPECT_EQ(now.Find(2)->ModsCount, 3);

    // Difficulty 2 meets its threshold exactly and already takes that entry. This goes through the
    // creation of a run, while the loop above calls the drawing function directly.
    ASSERT_NE(Start(0, 2), nullptr);
    // The reference points into the current run and is not to be read after the next Start, which
    // replaces that run.
    const auto& run = *Campaign()->Get<CampaignModsComponent>().ModsData;
    EXPECT_EQ(run.BossBuffs.size(), 3u);
    EXPECT_EQ(run.BattleStartSkillsOnHero, (Paths{"skills/opening", "skills/second"}));
    ASSERT_NE(Start(2, 0), nullptr);
    EXPECT_FALSE(Campaign()->Get<CampaignModsComponent>().ModsData) << "no entry: no modifiers";
}

TEST_F(CampaignSystemTest, TheMenuLocationAnswersIsLeftAndTheLastLocationFollowsTutorialAndKeys) {
    struct Step {
        std::optional<int32_t> location; // none: the tutorial
        bool isLeft;
    };
    // IsLeft compares the new location with the one selected before. Going from 3 to 1 is a move
    // to the left. Location 0 after the tutorial is not, because the tutorial is held as -1.
    for (const Step& s : {Step{1, false}, Step{3, false}, Step{1, true}, Step{std::nullopt, false}, Step{0, false}}) {
        SCOPED_TRACE(s.location ? *s.location : -1);
        if (!s.location) {
            Ecs::STUB()->SendEvent(SelectTutorialLocationEvent{});
        } else {
            auto e = Ecs::STUB()->SendEvent(SelectCampaignLocationEvent(*s.location, false, false, false));
            EXPECT_EQ(e.IsLeft, s.isLeft);
        }
        const auto& selected = CampaignSystem::GetOrCreateSelectedLocationCampaign();
        EXPECT_EQ(selected.LocationNumber, s.location.value_or(-1));
        EXPECT_EQ(selected.IsTutorial, !s.location);
    }
    // Each step selects and then reads the selection, and still one entity holds it: the getter
    // reuses what exists and creates it at most once.
    EXPECT_EQ(Ecs::NodesOf<CampaignSystem::SelectedLocationNode>().size(), 1u);

    // The tutorial is shown until it is passed; then the last location the keys open (three keys
    // open two).
    hero->Get<HeroTutorialProgressComponent>()->Progress = 1;
    // With tutorial progress 1 the tutorial is still open, so the choice goes to it. Progress 2
    // further down counts as passed.
    CampaignSystem::SelectLastLocationForHero();
    EXPECT_TRUE(CampaignSystem::GetOrCreateSelectedLocationCampaign().IsTutorial);
    hero->Get<HeroTutorialProgressComponent>()->Progress = 2;
    auto key = configs->CreateEntity("items/key");
    // The count is set before the key is handed to the user, so the user receives all three at
    // once.
    key->Get<CountComponent>()->Count = 3;
    GiveToUser(key);
    CampaignSystem::SelectLastLocationForHero();
    EXPECT_FALSE(CampaignSystem::GetOrCreateSelectedLocationCampaign().IsTutorial);
    // Two open locations have the indexes 0 and 1, so the last one is 1.
    EXPECT_EQ(CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber, 1);
}

TEST_F(CampaignSystemTest, TheFirstCountdownIsMarkedOnceAndTheEndLeavesNothingOfTheRun) {
    // A countdown outside a run must not create one.
    Ecs::STUB()->SendEvent(BattleCountedDownEvent{});
    EXPECT_EQ(Campaign(), nullptr);

    ASSERT_NE(Start(0), nullptr);
    Ecs::STUB()->SendEvent(BattleCountedDownEvent{});
    // The second countdown finds the mark already there and must leave it in place.
    Ecs::STUB()->SendEvent(BattleCountedDownEvent{});
    EXPECT_TRUE(Campaign()->GetEntity().Has<FirstBattleCountedDownComponent>());

    // The mark is added by hand so that ending the run has something to clear from the hero.
    hero->Add<CampaignHeroComponent>();
    // Holding the pointer keeps the entity object alive after its removal, which lets the test ask
    // it whether it is still registered.
    const EntityPtr campaign = Campaign()->EntityPtr();
    Ecs::STUB()->SendEvent(EndCampaignEvent{});
    EXPECT_EQ(Campaign(), nullptr);
    EXPECT_FALSE(campaign->IsRegistered());
    EXPECT_TRUE(Ecs::NodesOf<CampaignSystem::CampaignHeroNode>().empty());
}

TEST_F(CampaignSystemTest, APartyMemberBuffEndingInARunTakesItsUnitOutOfTheParty) {
    // The first three numbers give tank, tank, healer, so the party holds two units with the same
    // path. That makes it visible which of them is removed.
    Platform::Random::ScriptInts({0, 0, 1, 0, 0, 0, 0, 0});
    ASSERT_NE(Start(0), nullptr);
    ASSERT_EQ(UnitPaths(Party()), (Paths{"player", "units/tank", "units/tank", "units/healer"}));
    // A copy of the name, taken while the slot is still there: after the removal below, index 2
    // holds the healer.
    const std::string second = Party().Units[2].ChatNamePath;

    auto member = Ecs::CreateEntity("member");
    member->Add<UnitComponent>();
    member->Add<BuffGroupComponent>();
    auto buff = configs->CreateEntity("buffs/tank-joins");
    // Using the buff on the member makes that member its target, and ending it later is what
    // changes the party.
    buff->SendEvent(UseBuffEvent(member, std::nullopt));
    EXPECT_EQ(Party().Units.size(), 4u) << "joining changes nothing";
    buff->SendEvent(EndBuffEvent(false, false));
    // One of the two tanks goes although both share the same path. The paths alone cannot tell
    // which, so the chat name is compared next.
    EXPECT_EQ(UnitPaths(Party()), (Paths{"player", "units/tank", "units/healer"}));
    EXPECT_EQ(Party().Units[1].ChatNamePath, second) << "the first tank left";
}

TEST(ClientBossSelectionApiTest, SelectBossCallsEverySubscriberOnceAtOnce) {
    ClientBossSelectionApi api;
    EXPECT_EQ(api.OnBossSelectedCallback.ListenerCount(), 1u) << "one empty handler from the start";
    // Selecting before any listener has been added must work. Listeners added later do not hear of
    // it: battles/a does not appear in the calls below.
    api.SelectBoss("battles/a");
    std::vector<std::string> calls;
    api.OnBossSelectedCallback.AddListener([&](const std::string& path) { calls.push_back("first " + path); });
    api.OnBossSelectedCallback.AddListener([&](const std::string& path) { calls.push_back("second " + path); });
    // Calling through the interface shows that it reaches the same callback as the concrete class.
    IBossSelectionApi& service = api;
    service.SelectBoss("battles/b");
    // The list is read straight after the call, so the listeners must have run before SelectBoss
    // returned, in the order in which they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first battles/b", "second battles/b"}));
}

} // namespace
} // namespace CampaignTest
